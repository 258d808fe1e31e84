/*
 * Lets the operator pick a folder from a tree filled on demand or by typing its path. The text
 * field holds the choice that counts: selecting a row copies its path there, each change of the
 * text evaluates chosenFolder() again, and that result enables Aceptar, lets accept() close the
 * dialog and is what RunFolderBrowser returns. Tree items carry their path and a not-yet-listed
 * flag as item data, and expanding an item lists its subfolders.
 */
#include "gui/folder_browser.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/window_frame.h"

namespace velmora::gui {
namespace {

constexpr int kPathRole = Qt::UserRole;
// Children not listed yet.
constexpr int kUnlistedRole = Qt::UserRole + 1;

// Only the current user's "~" is expanded: with home /home/u, "~/docs" loses its "~" through
// mid(1) and becomes /home/u/docs. A form like "~other" stays as typed and later fails the
// absolute-path test.
QString ExpandedPath(QString typed) {
  typed = typed.trimmed();
  if (typed == QLatin1String("~")) return QDir::homePath();
  if (typed.startsWith(QLatin1String("~/"))) typed = QDir::homePath() + typed.mid(1);
  return typed;
}

}  // namespace

QStringList FolderBrowser::DefaultRoots() { return {QDir::homePath(), QDir::rootPath()}; }

FolderBrowser::FolderBrowser(QWidget* owner, const QString& prompt, const QStringList& roots)
    : QDialog(owner),
      prompt_(new QLabel(prompt, this)),
      tree_(new QTreeWidget(this)),
      path_(new QLineEdit(this)),
      buttons_(new QDialogButtonBox(this)) {
  setWindowTitle(prompt);
  setWindowModality(Qt::WindowModal);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  resize(340, 400);
  CentreOnOwnerOnceFramed(*this);

  prompt_->setObjectName(QStringLiteral("prompt"));
  prompt_->setWordWrap(true);
  tree_->setObjectName(QStringLiteral("folders"));
  tree_->setAccessibleName(prompt.trimmed());
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  tree_->setUniformRowHeights(true);
  path_->setObjectName(QStringLiteral("path"));
  auto* pathLabel = new QLabel(QStringLiteral("&Carpeta:"), this);
  pathLabel->setBuddy(path_);
  buttons_->setObjectName(QStringLiteral("buttons"));
  // Texts of our own rather than Qt's translations, which follow the
  // machine's language.
  QPushButton* aceptar =
      buttons_->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  buttons_->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  aceptar->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt_);
  layout->addWidget(tree_, 1);
  layout->addWidget(pathLabel);
  layout->addWidget(path_);
  layout->addWidget(buttons_);

  for (const QString& root : roots) {
    QString caption = QDir::toNativeSeparators(root);
    if (root == QDir::homePath()) caption = QStringLiteral("Carpeta personal (%1)").arg(caption);
    if (root == QDir::rootPath()) caption = QStringLiteral("Sistema de archivos (%1)").arg(caption);
    AddRoot(root, caption);
  }

  connect(tree_, &QTreeWidget::itemExpanded, this,
          [this](QTreeWidgetItem* item) { FillChildren(*item); });
  // The selection, not the current item: the tree makes its first row
  // current when it takes the focus, which chooses nothing.
  connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] {
    const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
    if (!selected.isEmpty()) {
      path_->setText(QDir::toNativeSeparators(selected.front()->data(0, kPathRole).toString()));
    }
  });
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    if (item != nullptr && item->childCount() == 0) accept();
  });
  connect(path_, &QLineEdit::textChanged, this, [this] { UpdateAceptar(); });
  connect(buttons_, &QDialogButtonBox::accepted, this, &FolderBrowser::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &FolderBrowser::reject);

  // Must come after the connect calls: the itemExpanded it sets off is what lists the first root's
  // folders.
  if (tree_->topLevelItemCount() > 0) tree_->topLevelItem(0)->setExpanded(true);
  tree_->setCurrentItem(nullptr);
  tree_->clearSelection();
  tree_->setFocus();
  // The field is still empty, so no textChanged has come to disable Aceptar; this call sets its
  // first state.
  UpdateAceptar();
}

void FolderBrowser::AddRoot(const QString& path, const QString& caption) {
  auto* item = new QTreeWidgetItem(tree_, {caption});  // the tree owns it
  item->setData(0, kPathRole, QDir::cleanPath(path));
  item->setData(0, kUnlistedRole, true);
  item->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
  // The item has no children until it is opened; without a forced indicator the tree would show no
  // arrow to open it with.
  item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

void FolderBrowser::FillChildren(QTreeWidgetItem& item) {
  // Each item is listed once. Opening it again returns here, so its children are not added twice,
  // and folders made on disk since then do not appear.
  if (!item.data(0, kUnlistedRole).toBool()) return;
  item.setData(0, kUnlistedRole, false);
  // Folders only, hidden ones left out as a file manager does; a hidden
  // folder can still be typed into the field.
  const QDir folder(item.data(0, kPathRole).toString());
  const QFileInfoList children = folder.entryInfoList(
      QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
  const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
  for (const QFileInfo& child : children) {
    auto* childItem = new QTreeWidgetItem(&item, {child.fileName()});  // the parent owns it
    childItem->setData(0, kPathRole, child.absoluteFilePath());
    childItem->setData(0, kUnlistedRole, true);
    childItem->setIcon(0, icon);
    childItem->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  }
  if (children.isEmpty()) {
    // With nothing inside, the arrow forced on earlier is withdrawn.
    item.setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
  }
}

QString FolderBrowser::chosenFolder() const {
  const QString typed = ExpandedPath(path_->text());
  if (typed.isEmpty()) return {};
  const QFileInfo info(typed);
  // A relative path is refused because it would depend on the process's working directory; a path
  // to a file is refused too.
  if (!info.isAbsolute() || !info.isDir()) return {};
  // cleanPath resolves dots and doubled slashes as text: /usr/../tmp/ gives /tmp.
  return QDir::toNativeSeparators(QDir::cleanPath(info.absoluteFilePath()));
}

void FolderBrowser::UpdateAceptar() {
  const QList<QAbstractButton*> buttons = buttons_->buttons();
  for (QAbstractButton* button : buttons) {
    if (buttons_->buttonRole(button) == QDialogButtonBox::AcceptRole) {
      button->setEnabled(!chosenFolder().isEmpty());
    }
  }
}

// A double click on a row calls this directly, whatever the state of the button, so the folder is
// tested again here. The disk may also have changed since the button was enabled.
void FolderBrowser::accept() {
  if (chosenFolder().isEmpty()) return;
  QDialog::accept();
}

std::unique_ptr<FolderBrowser> BuildFolderBrowser(QWidget* owner, const QString& prompt) {
  return std::make_unique<FolderBrowser>(owner, prompt);
}

// The path is read from the field after the dialog has closed, so the browser must outlive exec().
std::optional<QString> RunFolderBrowser(FolderBrowser& browser) {
  if (browser.exec() != QDialog::Accepted) return std::nullopt;
  return browser.chosenFolder();
}

}  // namespace velmora::gui
