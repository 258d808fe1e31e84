/*
 * Compares the working files with a remembered state before a save, asks the operator about
 * differences and then makes a backup. Remember sets that state, RememberWritten renews parts of
 * it and Forget empties it; without a state for the same directory no question is asked.
 * ConfirmAndKeepCopy must come before the first write, since its backup is made from the files as
 * it reads them.
 */
#include "window/save_guard.h"

#include "store/message_text.h"
#include "window/backup_texts.h"
#include "window/texts.h"

namespace velmora::window {
namespace texts {

// Puts one indented line per changed file, in the order given, between the lead and the closing
// question.
std::string FilesChangedQuestion(const std::vector<store::ChangedFile>& changes) {
  std::string text = kFilesChangedLead;
  for (const store::ChangedFile& changed : changes) {
    const char* what = kFileModified;
    switch (changed.change) {
      case store::FileChange::kModified:
        what = kFileModified;
        break;
      case store::FileChange::kVanished:
        what = kFileVanished;
        break;
      case store::FileChange::kAppeared:
        what = kFileAppeared;
        break;
      case store::FileChange::kNotAFile:
        what = kFileNotAFile;
        break;
      case store::FileChange::kUnreadable:
        what = kFileUnreadable;
        break;
    }
    text += "\r\n    ";
    text += changed.name;
    text += ": ";
    text += what;
    text += ".";
  }
  text += "\r\n";
  text += kFilesChangedEnd;
  return text;
}

}  // namespace texts

SaveGuard::SaveGuard(MainView& view, store::FailureSink& sink) : view_(view), sink_(sink) {}

void SaveGuard::Remember(const std::string& workDir) {
  remembered_ = store::WorkFilesState::Read(workDir);
  // The remembered state serves only for comparison, so its contents need not stay in memory; the
  // backup is made from a fresh read that still has them.
  remembered_.DropContents();
}

void SaveGuard::RememberWritten(const std::string& workDir,
                                const std::array<bool, store::kWorkFileCount>& written) {
  // Without a state for this directory there is nothing to renew, and taking single files over
  // would mix two directories in one state.
  if (!remembered_.taken() || remembered_.workDir() != workDir) return;
  const store::WorkFilesState now = store::WorkFilesState::Read(workDir);
  for (std::size_t i = 0; i < store::kWorkFileCount; ++i) {
    // With only the first flag set, file 0 takes its new state and the others are still compared
    // with their old one.
    if (written[i]) remembered_.TakeFile(i, now);
  }
  remembered_.DropContents();
}

void SaveGuard::Forget() { remembered_ = store::WorkFilesState(); }

bool SaveGuard::ConfirmAndKeepCopy(const std::string& workDir) {
  store::WorkFilesState now = store::WorkFilesState::Read(workDir);
  if (remembered_.taken() && remembered_.workDir() == workDir) {
    const std::vector<store::ChangedFile> changes = now.ChangesSince(remembered_);
    if (!changes.empty()) {
      // Any result other than Yes ends here, before a backup is made.
      if (view_.ShowMessage(texts::FilesChangedQuestion(changes), MessageIcon::kQuestion,
                            MessageButtons::kYesNo, texts::kMessageTitle) != MessageResult::kYes) {
        return false;
      }
      // The operator may have taken a while: keep the files as they are now.
      now = store::WorkFilesState::Read(workDir);
    }
  }
  std::string entry;
  // Reached also when nothing changed or nothing was remembered, so a save never goes ahead
  // without a backup.
  if (platform::Result kept = store::Backups().Make(now, entry); !kept) {
    sink_.ShowFailure(store::FailureMessage(texts::kBackupFailedPrefix, kept.reason()));
    return false;
  }
  return true;
}

}  // namespace velmora::window
