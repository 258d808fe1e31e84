#pragma once

#include <QFileDialog>
#include <QString>
#include <memory>
#include <optional>

namespace velmora::gui {

// The folder chooser behind cmdExaminar: folders only, `prompt` as its title,
// modal to `owner`, nothing preselected; it opens at the user's home folder.
// Not yet shown.
std::unique_ptr<QFileDialog> BuildFolderBrowser(QWidget* owner, const QString& prompt);

// Shows the chooser. The chosen folder's path; empty text when the chosen
// item is not a local folder; nullopt when the operator cancelled.
std::optional<QString> RunFolderBrowser(QFileDialog& browser);

}  // namespace velmora::gui
