#include "gui/window_frame.h"

#include <QGuiApplication>
#include <QScreen>

namespace velmora::gui {

void FixWindowFrame(QWidget& window, Qt::WindowType kind) {
  const QSize client = window.size();
  window.setWindowFlags(kind | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  window.setFixedSize(client);
}

void CenterOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // The frame is not known before the first showing; centre the client area,
  // which the frame then surrounds.
  QRect client(QPoint(), window.size());
  client.moveCenter(screen->availableGeometry().center());
  window.setGeometry(client);
}

}  // namespace velmora::gui
