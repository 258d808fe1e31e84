#pragma once

#include <memory>
#include <optional>

#include <QDialog>
#include <QString>
#include <QStringList>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmora::gui {

// The folder chooser behind cmdExaminar: a modal dialog titled with the
// prompt, the prompt above a tree of folders only, a field where a path may
// be typed (hidden folders too), and "Aceptar" / "Cancelar". Every text in it
// is the program's own, so it reads in Spanish whatever the machine's
// language. Nothing is selected when it opens; the first root is open.
class FolderBrowser final : public QDialog {
  Q_OBJECT

 public:
  // The home folder and the file-system root.
  static QStringList DefaultRoots();

  FolderBrowser(QWidget* owner, const QString& prompt, const QStringList& roots = DefaultRoots());

  // The folder that Aceptar would choose: the path in the field, when it
  // names an existing folder (absolute, or starting with "~/"); else empty.
  QString chosenFolder() const;

  // Aceptar: only with a folder chosen.
  void accept() override;

 private:
  void AddRoot(const QString& path, const QString& caption);
  void FillChildren(QTreeWidgetItem& item);
  void UpdateAceptar();

  QLabel* prompt_;
  QTreeWidget* tree_;
  QLineEdit* path_;
  QDialogButtonBox* buttons_;
};

std::unique_ptr<FolderBrowser> BuildFolderBrowser(QWidget* owner, const QString& prompt);

// Shows the chooser. The chosen folder's path; nullopt when the operator
// cancelled.
std::optional<QString> RunFolderBrowser(FolderBrowser& browser);

}  // namespace velmora::gui
