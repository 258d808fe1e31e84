#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/file_key.h"
#include "window/controls.h"

// The operator at frmMain and frmUpdate, as the end-to-end scenarios see
// them: one implementation per front end, on its real widgets or controls.
// Controls go by their names in the forms; a name is looked up in frmUpdate
// while its steps run, in frmMain otherwise. Texts are UTF-8.
namespace velmora::e2e {

// The five column texts of a list row.
using Row = std::vector<std::string>;

// A message box as the program asked for it.
struct ShownMessage {
  std::string text;
  window::MessageIcon icon;
  window::MessageButtons buttons;
  std::string title;
  bool overMainWindow;  // owned by frmMain
};

// Keys pressed in the control that has the focus.
enum class Key { kTab, kShiftTab, kDown, kEscape, kBackspace, kCtrlV };

class MainWindowDriver {
 public:
  virtual ~MainWindowDriver() = default;

  // frmMain shown and active, working with `key`; replaces the one open.
  virtual void Open(store::FileKey key) = 0;
  virtual bool WindowShown() const = 0;
  // cmdExaminar clicked and the folder chooser answered with `folder`
  // (cancelled for nullopt); the chooser's prompts so far.
  virtual void Choose(std::optional<std::string> folder) = 0;
  virtual std::vector<std::string> FolderPrompts() const = 0;

  // What a label or box holds, what it shows (a password box shows its
  // mask), and the part of a box's text that is selected.
  virtual std::string Text(const char* control) const = 0;
  virtual std::string Shown(const char* box) const = 0;
  virtual std::string SelectedText(const char* box) const = 0;
  // The name of the control with the focus; empty for none or another.
  virtual std::string Focused() const = 0;
  virtual bool Enabled(const char* control) const = 0;

  // The focus given by the program, not by the operator.
  virtual void Focus(const char* control) = 0;
  // A left click in the control.
  virtual void Click(const char* control) = 0;
  // Characters typed into the box, as the keyboard delivers them.
  virtual void Type(const char* box, const std::string& text) = 0;
  virtual void Press(Key key) = 0;
  // Alt with a letter, in the active window; done once the access letter's
  // action has run.
  virtual void PressAlt(char letter) = 0;
  // As Copy in another program would.
  virtual void PutOnClipboard(const std::string& text) = 0;

  // frmMain's list: rows from 1, 0 for no selection.
  virtual void ClickRow(int position) = 0;
  virtual void DoubleClickRow(int position) = 0;
  virtual std::vector<Row> Rows() const = 0;
  virtual int SelectedRow() const = 0;
  // The button `number` (from 1) of the toolbar so named.
  virtual void ClickToolbarButton(const char* toolbar, int number) = 0;
  // frmMain's Grabar, Cancelar, then Editar, Subir, Bajar: enabled or not.
  virtual std::vector<bool> ButtonStates() const = 0;

  // Runs `steps` as soon as frmUpdate is up; arm it before the action that
  // opens the dialog; the steps close it. The flag tells afterwards whether
  // they ran. A dialog the steps leave open is closed with a failure, so
  // that a broken test cannot hang.
  virtual std::shared_ptr<bool> WhenDialogShown(std::function<void()> steps) = 0;
  virtual bool DialogOpen() const = 0;
  virtual std::string DialogCaption() const = 0;
  // The dialog is owned by frmMain, which takes no input meanwhile.
  virtual bool DialogModal() const = 0;
  // Twice the offset of the dialog's centre from frmMain's, in pixels (so
  // that half pixels count), across and down.
  virtual std::pair<int, int> DialogOffCentreTwice() const = 0;
  virtual void CloseDialogWithTheCloseBox() = 0;
  // frmMain takes input: no modal window is over it.
  virtual bool WindowTakesInput() const = 0;

  // The message boxes shown, the next answer to a question (No when none
  // is queued), and a fresh log.
  virtual std::vector<ShownMessage> Messages() const = 0;
  virtual void QueueAnswer(window::MessageResult answer) = 0;
  virtual void ClearMessages() = 0;

  // How often the window asked for the program to end.
  virtual int EndRequests() const = 0;
};

// The driver of the front end the suite is built for.
std::unique_ptr<MainWindowDriver> MakeMainWindowDriver();

}  // namespace velmora::e2e
