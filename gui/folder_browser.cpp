#include "gui/folder_browser.h"

#include <QDir>
#include <QList>
#include <QUrl>

namespace velmora::gui {

std::unique_ptr<QFileDialog> BuildFolderBrowser(QWidget* owner, const QString& prompt) {
  auto browser = std::make_unique<QFileDialog>(owner, prompt, QDir::homePath());
  browser->setFileMode(QFileDialog::Directory);
  browser->setOption(QFileDialog::ShowDirsOnly, true);
  browser->setAcceptMode(QFileDialog::AcceptOpen);
  browser->setWindowModality(Qt::WindowModal);
  return browser;
}

std::optional<QString> RunFolderBrowser(QFileDialog& browser) {
  if (browser.exec() != QDialog::Accepted) return std::nullopt;
  const QList<QUrl> chosen = browser.selectedUrls();
  if (chosen.isEmpty() || !chosen.front().isLocalFile()) return QString();
  return QDir::toNativeSeparators(chosen.front().toLocalFile());
}

}  // namespace velmora::gui
