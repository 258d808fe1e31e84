#pragma once

// What the window logic needs of its controls, and nothing more. The Qt
// widgets of gui/ serve these interfaces in the program; window/memory/controls.h
// serves them in memory for the tests. Texts are UTF-8. Positions of list rows
// and toolbar button numbers count from 1.
//
// Events: a control keeps one handler per event, set through its Set...Handler
// (or SetKeyPressFilter) call, and calls it from its own (native) event, on
// the thread of the window, with the argument documented there. Setting a
// handler replaces the one before; with none set (or an empty function) the
// event goes nowhere, and without a KeyPress filter every typed character
// goes in. The handlers of each form are set in one place, AttachEvents
// (frmMain_events.h, frmUpdate_events.h), so a front end only has to
// implement these calls.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "store/connections.h"

namespace velmora::window {

using store::ConnectionRow;

enum class MessageIcon { kNone, kInformation, kQuestion };
enum class MessageButtons { kOk, kYesNo };
enum class MessageResult { kOk, kYes, kNo };

// A single-line text box.
class TextBox {
 public:
  // Receives a character typed into the box (a code point; 8 is backspace)
  // and returns the one to let in, or 0 to discard it.
  using KeyPressFilter = std::function<int(int keyAscii)>;

  virtual ~TextBox() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  // start and length in characters (code points) of Text().
  virtual void SetSelection(int start, int length) = 0;
  // Moves the input focus here; the GotFocus handler runs before this returns.
  virtual void SetFocus() = 0;

  // GotFocus: called each time the box receives the input focus, whether the
  // operator moved it here (click, Tab) or SetFocus did.
  virtual void SetGotFocusHandler(std::function<void()> handler) = 0;
  // KeyPress: called for each character the operator types, before it reaches
  // the text; pasted text and SetText do not pass through it.
  virtual void SetKeyPressFilter(KeyPressFilter filter) = 0;
};

// A push button.
class CommandButton {
 public:
  virtual ~CommandButton() = default;
  // Click: called when the operator presses the (enabled) button.
  virtual void SetClickHandler(std::function<void()> handler) = 0;
};

class Label {
 public:
  virtual ~Label() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
};

// A toolbar; its buttons are addressed by number from 1.
class Toolbar {
 public:
  virtual ~Toolbar() = default;
  virtual int ButtonCount() const = 0;
  virtual bool ButtonEnabled(int index) const = 0;
  virtual void SetButtonEnabled(int index, bool enabled) = 0;
  // ButtonClick: called with the button's number when the operator presses
  // an enabled button; a disabled button delivers nothing.
  virtual void SetButtonClickHandler(std::function<void(int index)> handler) = 0;
};

// A report list of connection rows. Each row has a key, a text (first column)
// and sub-items 1 to 4; one row at most is selected. Rows keep the order in
// which they were added.
class ListView {
 public:
  virtual ~ListView() = default;
  // Width of the list in twips (15 to a pixel).
  virtual double Width() const = 0;
  // Appends a column; width in twips.
  virtual void AddColumn(const std::string& caption, double width) = 0;
  virtual void Clear() = 0;  // removes every row
  virtual void AddRow(const std::string& key, const ConnectionRow& row) = 0;
  virtual int RowCount() const = 0;
  virtual ConnectionRow Row(int position) const = 0;
  virtual void SetRow(int position, const ConnectionRow& row) = 0;
  virtual std::string Key(int position) const = 0;
  virtual std::optional<int> SelectedPosition() const = 0;
  // Selects the row at `position`; raises no ItemClick.
  virtual void Select(int position) = 0;

  // ItemClick: called with the row's position once the operator has selected
  // a row (a click on it, or moving the selection with the keyboard).
  virtual void SetItemClickHandler(std::function<void(int position)> handler) = 0;
  // DblClick: called when the operator double-clicks the list; the handler
  // reads SelectedPosition() for the row.
  virtual void SetDblClickHandler(std::function<void()> handler) = 0;
};

// Options of the folder browser that a caller may add.
inline constexpr unsigned kBrowseReturnOnlyFsDirs = 0x0001;

// The controls of the edit dialog, built afresh for every showing.
class UpdateView {
 public:
  virtual ~UpdateView() = default;
  virtual TextBox& txtServer() = 0;
  virtual TextBox& txtAddress() = 0;
  virtual TextBox& txtPort() = 0;
  virtual Toolbar& toolbar() = 0;
  // Shows the dialog modally over the main window, centred on it; calls the
  // Load handler first, then puts the focus in txtServer. Returns once the
  // dialog has closed. A view is shown once.
  virtual void ShowModal() = 0;
  // Closes the dialog; ShowModal then returns. Calls no handler.
  virtual void Close() = 0;

  // Load: called by ShowModal before the dialog appears.
  virtual void SetLoadHandler(std::function<void()> handler) = 0;
  // Close: called when the operator closes the dialog through its frame (the
  // close box, Escape), before it closes; not called for Close().
  virtual void SetCloseHandler(std::function<void()> handler) = 0;
};

// The controls and services of the main window.
class MainView {
 public:
  virtual ~MainView() = default;
  virtual Label& lblPath() = 0;
  virtual Label& lblMsg() = 0;
  virtual TextBox& txtUsuario() = 0;
  virtual TextBox& txtClave() = 0;
  virtual TextBox& txtUsuarioRAS() = 0;
  virtual TextBox& txtClaveRAS() = 0;
  virtual TextBox& txtUsuarioMailqor() = 0;
  virtual CommandButton& cmdExaminar() = 0;
  virtual Toolbar& toolbar() = 0;      // 1 Grabar, 2 Cancelar
  virtual Toolbar& toolbarList() = 0;  // 1 Editar, 2 Subir, 3 Bajar
  virtual ListView& listView() = 0;

  // A modal message box; returns the button pressed.
  virtual MessageResult ShowMessage(const std::string& text, MessageIcon icon,
                                    MessageButtons buttons, const std::string& title) = 0;
  // The folder browser, modal to the main window, with `prompt` as its title,
  // nothing preselected. nullopt when the operator cancelled; an empty text
  // when the chosen item has no file-system path.
  virtual std::optional<std::string> ShowFolderBrowser(const std::string& prompt,
                                                       unsigned flags) = 0;
  // Builds the edit dialog's controls, not yet shown.
  virtual std::unique_ptr<UpdateView> CreateUpdateView() = 0;
  // Ends the program at once, writing nothing.
  virtual void EndProgram() = 0;
};

}  // namespace velmora::window
