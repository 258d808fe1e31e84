#pragma once

#include <cstddef>
#include <string>

#include "file_descriptor.h"

namespace qor {

// The new content of a file, written beside it and moved over it in one
// step, so that a crash, a kill or a full disk at any moment leaves either
// the old file or the new one, never a torn one.
// A copy kept on purpose, since the library ships alone: it must stay in step
// with the program's own replacement in platform/file_system*.cpp.
//
// On Linux the new content lives in an unnamed file until Commit() gives it
// a name, so a kill before then leaves nothing behind. Where the folder
// cannot hold unnamed files it goes to a hidden ".qor-XXXXXX" file of the
// owner's only; such files left by an earlier kill are removed by the next
// Open() in that folder.
//
// Open(), Write() as often as needed, then Commit(). Anything short of a
// successful Commit() discards the new content and leaves the destination
// as it was.
class ReplacementFile {
 public:
  // Whose permission bits the new file may take over from a regular file
  // already at the destination.
  enum class KeptBits {
    kAnyOwners,  // whoever's it is: a shared file stays as readable as it was
    kOwnOnly,    // only from the caller's own file; for plaintext, which must
                 // never take the bits of a file someone else put there
  };

  ReplacementFile() = default;
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Starts the replacement of `destination`. Fails when its folder is missing
  // or unwritable, or when the destination exists and is neither a regular
  // file nor a symbolic link. The new file gets the existing regular file's
  // permission bits as `kept` allows, else owner-only read and write (0600);
  // a link is replaced, its target never looked at. (Windows: the new file
  // takes the replaced one's security, `kept` aside.)
  bool Open(const std::string& destination, KeptBits kept);
  bool Write(const unsigned char* data, std::size_t size);

  // What a power cut after Commit() may find at the destination.
  enum class Survival {
    kOldOrNew,  // the old file or the whole new one: the content is flushed
                // to disk before the move gives it the name
    kAnything,  // a file its caller deletes soon: nothing is flushed, and a
                // cut may leave it cut short or empty
  };
  // Moves the new content over the destination. The folder is not flushed:
  // a caller that needs the move itself to survive a power cut flushes the
  // folder, once for all the files it replaces there. (Windows, where a
  // folder cannot be flushed: the move of kOldOrNew content to a new name is
  // written through.)
  bool Commit(Survival survival);

 private:
  void Discard();
  bool Publish();

  std::string destination_;
  std::string folder_;
  std::string temporaryPath_;  // empty while the new content has no name
  FileDescriptor file_;
  bool unnamed_ = false;
};

}  // namespace qor
