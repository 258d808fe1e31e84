// velmora-screenshots WORKDIR OUTDIR: opens frmMain on WORKDIR as the operator
// would (folder chosen, second row clicked), then the edit dialog by Editar,
// and saves what each window shows as OUTDIR/frmMain.png and
// OUTDIR/frmUpdate.png. Used by scripts/screenshots.sh under a virtual X
// server; the key comes from the settings, as in the program.
#include <iostream>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>

#include "gui/application_setup.h"
#include "gui/list_view_widget.h"
#include "gui/main_window.h"
#include "gui/scripted_dialogs.h"
#include "gui/toolbar_setup.h"
#include "store/file_key.h"

namespace {

bool Save(QWidget& window, const QString& path) {
  QTest::qWait(100);  // let the window settle: focus frames, selection colours
  if (window.grab().save(path, "PNG")) return true;
  std::cerr << "No se pudo guardar " << path.toStdString() << '\n';
  return false;
}

// Clicks the row at `position` (from 1) as the operator would.
void ClickRow(velmora::gui::ListViewWidget& list, int position) {
  const QRect row = list.visualItemRect(list.topLevelItem(position - 1));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Uso: velmora-screenshots DIRECTORIO_DE_TRABAJO CARPETA_DE_SALIDA\n";
    return 2;
  }
  QApplication application(argc, argv);
  const velmora::gui::ApplicationSetup setup;
  const QString workDir = QString::fromLocal8Bit(argv[1]);
  const QString outDir = QString::fromLocal8Bit(argv[2]);

  velmora::gui::ScriptedDialogs dialogs;
  dialogs.QueueFolder(workDir);
  velmora::gui::MainWindow window(velmora::store::FileKey::FromSettings(), dialogs);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;

  window.findChild<QPushButton*>(QStringLiteral("cmdExaminar"))->click();
  if (!dialogs.messages().empty()) {
    for (const auto& message : dialogs.messages()) std::cerr << message.text.toStdString() << '\n';
    return 1;
  }
  auto& list = *window.findChild<velmora::gui::ListViewWidget*>(QStringLiteral("ListView"));
  if (list.topLevelItemCount() < 2) return 1;
  ClickRow(list, 2);
  if (!Save(window, outDir + QStringLiteral("/frmMain.png"))) return 1;

  bool dialogSaved = false;
  QTimer::singleShot(0, &window, [&dialogSaved, &outDir] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    dialogSaved = QTest::qWaitForWindowExposed(dialog) &&
                  Save(*dialog, outDir + QStringLiteral("/frmUpdate.png"));
    dialog->close();
  });
  const auto& listBar = *window.findChild<QToolBar*>(QStringLiteral("ToolbarList"));
  qobject_cast<QAbstractButton*>(velmora::gui::ToolbarButton(listBar, 1))->click();
  return dialogSaved ? 0 : 1;
}
