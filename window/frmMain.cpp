#include "window/frmMain.h"

#include <array>
#include <utility>
#include <vector>

#include "store/text.h"
#include "window/account_rules.h"
#include "window/browse_folder.h"
#include "window/frmUpdate.h"
#include "window/frmUpdate_events.h"
#include "window/list_row.h"
#include "window/row_keys.h"
#include "window/select_all.h"
#include "window/texts.h"
#include "window/user_comparison.h"

namespace velmora::window {
namespace {

// Toolbar button numbers.
constexpr int kGrabar = 1;
constexpr int kCancelar = 2;
constexpr int kEditar = 1;
constexpr int kSubir = 2;
constexpr int kBajar = 3;

struct ColumnLayout {
  const char* caption;
  double divisor;  // of the list's width
};

constexpr std::array<ColumnLayout, 5> kColumns{{
    {texts::kColumnType, 10.0},
    {texts::kColumnConnection, 4.0},
    {texts::kColumnServer, 3.5},
    {texts::kColumnAddress, 5.0},
    {texts::kColumnPort, 8.0},
}};

std::string Trimmed(const TextBox& box) { return store::TrimSpaces(box.Text()); }

std::vector<store::ConnectionRow> AllRows(const ListView& list) {
  std::vector<store::ConnectionRow> rows;
  for (int position = 1; position <= list.RowCount(); ++position) {
    rows.push_back(list.Row(position));
  }
  return rows;
}

}  // namespace

frmMain::frmMain(MainView& view, store::FileKey key)
    : view_(view), sink_(view), store_(std::move(key), sink_), guard_(view, sink_) {}

void frmMain::Form_Load() {
  ListView& list = view_.listView();
  for (const ColumnLayout& column : kColumns) {
    list.AddColumn(column.caption, list.Width() / column.divisor);
  }
  for (int index : {kEditar, kSubir, kBajar}) view_.toolbarList().SetButtonEnabled(index, false);
  view_.toolbar().SetButtonEnabled(kGrabar, false);
}

void frmMain::cmdExaminar_Click() {
  const std::string folder = BrowseFolder(view_, texts::kBrowsePrompt);
  if (store::TrimSpaces(folder).empty()) return;
  view_.lblPath().SetText(folder);
  view_.listView().Clear();
  // Until this load has succeeded, a save would write the values of the
  // directory shown before, or half-read ones, into this directory.
  view_.toolbar().SetButtonEnabled(kGrabar, false);
  // The warning must speak of the directory now shown.
  view_.lblMsg().SetText(std::string());
  if (LoadConfiguration()) view_.toolbar().SetButtonEnabled(kGrabar, true);
}

void frmMain::Toolbar_ButtonClick(int index) {
  if (index == kGrabar) {
    Save();
  } else if (index == kCancelar) {
    view_.EndProgram();
  }
}

void frmMain::ToolbarList_ButtonClick(int index) {
  if (index == kEditar) {
    OpenUpdateDialog();
  } else if (index == kSubir) {
    MoveUp();
  } else if (index == kBajar) {
    MoveDown();
  }
}

void frmMain::ListView_ItemClick(int position) {
  view_.toolbarList().SetButtonEnabled(kEditar, true);
  EnableMoveButtons(position);
}

void frmMain::ListView_DblClick() { OpenUpdateDialog(); }

void frmMain::txtUsuario_GotFocus() { SelectWholeText(view_.txtUsuario()); }
void frmMain::txtClave_GotFocus() { SelectWholeText(view_.txtClave()); }
void frmMain::txtUsuarioRAS_GotFocus() { SelectWholeText(view_.txtUsuarioRAS()); }
void frmMain::txtClaveRAS_GotFocus() { SelectWholeText(view_.txtClaveRAS()); }
void frmMain::txtUsuarioMailqor_GotFocus() { SelectWholeText(view_.txtUsuarioMailqor()); }

bool frmMain::LoadConfiguration() {
  const std::string workDir = WorkDir();
  guard_.Forget();
  if (!store_.GetParameters(workDir, parameters_)) return false;
  view_.txtUsuario().SetText(store::TrimSpaces(parameters_.User()));
  view_.txtClave().SetText(store::TrimSpaces(parameters_.Password()));
  view_.txtUsuarioRAS().SetText(store::TrimSpaces(parameters_.RasUser()));
  view_.txtClaveRAS().SetText(store::TrimSpaces(parameters_.RasPassword()));

  if (!store_.GetConfigurations(workDir, connections_, connectionCount_)) return false;
  view_.txtUsuarioMailqor().SetText(store::TrimSpaces(store_.GetMailUser(workDir)));
  if (UsersDiffer(view_.txtUsuario().Text(), view_.txtUsuarioMailqor().Text())) {
    view_.lblMsg().SetText(texts::kUsersDifferWarning);
  }
  FillConnectionRows();
  // As the load leaves them, both record files enciphered anew.
  guard_.Remember(workDir);
  return true;
}

bool frmMain::ValidateData() {
  const std::string user = view_.txtUsuario().Text();
  const std::string password = view_.txtClave().Text();
  const std::string mailUser = view_.txtUsuarioMailqor().Text();
  const std::string rasUser = view_.txtUsuarioRAS().Text();
  const std::string rasPassword = view_.txtClaveRAS().Text();
  const std::optional<AccountProblem> problem =
      FirstAccountProblem({user, password, mailUser, rasUser, rasPassword});
  if (!problem) return true;
  ShowInformation(problem->message);
  BoxOf(problem->box).SetFocus();
  return false;
}

TextBox& frmMain::BoxOf(AccountBox box) {
  switch (box) {
    case AccountBox::kUser:
      break;
    case AccountBox::kPassword:
      return view_.txtClave();
    case AccountBox::kMailUser:
      return view_.txtUsuarioMailqor();
    case AccountBox::kRasUser:
      return view_.txtUsuarioRAS();
    case AccountBox::kRasPassword:
      return view_.txtClaveRAS();
  }
  return view_.txtUsuario();
}

void frmMain::EnableMoveButtons(int position) {
  Toolbar& buttons = view_.toolbarList();
  if (position == 1) {
    buttons.SetButtonEnabled(kSubir, false);
    buttons.SetButtonEnabled(kBajar, true);
  } else if (position == view_.listView().RowCount()) {
    buttons.SetButtonEnabled(kSubir, true);
    buttons.SetButtonEnabled(kBajar, false);
  } else {
    buttons.SetButtonEnabled(kSubir, true);
    buttons.SetButtonEnabled(kBajar, true);
  }
}

void frmMain::MoveUp() { MoveSelected(-1); }
void frmMain::MoveDown() { MoveSelected(+1); }

std::string frmMain::WorkDir() const { return view_.lblPath().Text(); }

void frmMain::FillConnectionRows() {
  ListView& list = view_.listView();
  RowKeys keys;
  for (int slot = 1; slot <= connectionCount_; ++slot) {
    const store::ConnectionRecord& record = connections_[static_cast<std::size_t>(slot - 1)];
    list.AddRow(keys.Next(record.RecordNumber()), ListRowOf(record));
  }
}

void frmMain::Save() {
  if (!ValidateData()) return;
  const std::string mailUser = Trimmed(view_.txtUsuarioMailqor());
  if (UsersDiffer(view_.txtUsuario().Text(), mailUser) &&
      view_.ShowMessage(texts::kUsersDifferQuestion, MessageIcon::kQuestion, MessageButtons::kYesNo,
                        texts::kMessageTitle) != MessageResult::kYes) {
    return;
  }
  const std::string workDir = WorkDir();
  if (!guard_.ConfirmAndKeepCopy(workDir)) return;
  const char* outcome = WriteWorkFiles(workDir, mailUser);
  // One flush of the folder for the names of every file written, before the
  // operator is told how the save went.
  store_.FlushWorkDir(workDir);
  ShowInformation(outcome);
}

const char* frmMain::WriteWorkFiles(const std::string& workDir, const std::string& mailUser) {
  if (!store_.SaveParameters(workDir, parameters_, view_.txtUsuario().Text(),
                             view_.txtClave().Text(), view_.txtUsuarioRAS().Text(),
                             view_.txtClaveRAS().Text())) {
    return texts::kSaveParametersFailed;
  }
  if (!store_.SaveConfigurations(workDir, connections_, connectionCount_,
                                 AllRows(view_.listView()))) {
    // Qorconf.cfg is this save's now: only others' changes are asked about.
    guard_.RememberWritten(workDir, {true, false, false});
    return texts::kSaveConfigurationsFailed;
  }
  const bool saved = store_.SaveMailUser(workDir, mailUser);
  if (saved) {
    guard_.Remember(workDir);
  } else {
    guard_.RememberWritten(workDir, {true, true, false});
  }
  return saved ? texts::kSaveSucceeded : texts::kSaveMailUserFailed;
}

void frmMain::OpenUpdateDialog() {
  ListView& list = view_.listView();
  const std::optional<int> selected = list.SelectedPosition();
  if (!selected) return;
  const std::unique_ptr<UpdateView> dialogView = view_.CreateUpdateView();
  frmUpdate dialog(*dialogView);
  dialog.SetItem(list, *selected);
  AttachEvents(*dialogView, dialog);
  dialogView->ShowModal();
}

void frmMain::MoveSelected(int offset) {
  ListView& list = view_.listView();
  const std::optional<int> selected = list.SelectedPosition();
  if (!selected) return;
  const int from = *selected;
  const int to = from + offset;
  if (to < 1 || to > list.RowCount()) return;
  const store::ConnectionRow moving = list.Row(from);
  list.SetRow(from, list.Row(to));
  list.SetRow(to, moving);
  EnableMoveButtons(to);
  list.Select(to);
}

void frmMain::ShowInformation(const std::string& text) {
  view_.ShowMessage(text, MessageIcon::kInformation, MessageButtons::kOk, texts::kMessageTitle);
}

}  // namespace velmora::window
