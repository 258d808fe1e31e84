#include "gui/window_frame.h"

#include <optional>

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace velmora::gui {

void FixWindowFrame(QWidget& window, Qt::WindowType kind) {
  const QSize client = window.size();
  window.setWindowFlags(kind | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  window.setFixedSize(client);
}

namespace {

// The frame a window manager has put around `window`, once it is known: Qt
// reports none before the window is mapped and framed, and for a moment
// while it is being framed a frame as big as the window's distance from
// the screen's corner.
std::optional<QMargins> KnownFrame(const QWidget& window) {
  const QWindow* native = window.windowHandle();
  if (native == nullptr) return std::nullopt;
  const QMargins margins = native->frameMargins();
  constexpr int kLargestFrame = 64;
  for (const int side : {margins.left(), margins.top(), margins.right(), margins.bottom()}) {
    if (side < 0 || side > kLargestFrame) return std::nullopt;
  }
  if (margins.isNull()) return std::nullopt;
  return margins;
}

// Centres a window as it shows, taking its owner's frame for its own, then
// looks every few milliseconds for its real frame and centres it with that:
// a dialog on its owner's frame, a window without an owner on the screen.
class FrameCentring final : public QObject {
 public:
  explicit FrameCentring(QWidget& window) : QObject(&window), window_(window), poll_(this) {
    window.installEventFilter(this);
    poll_.setInterval(kPollMilliseconds);
    connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Show) {
      polls_ = 0;
      Place(OwnerFrame().value_or(QMargins()));
      poll_.start();
    } else if (watched == &window_ && event->type() == QEvent::Hide) {
      poll_.stop();
    }
    return false;
  }

 private:
  // Two seconds for the window manager to frame the window.
  static constexpr int kPollMilliseconds = 20;
  static constexpr int kMostPolls = 100;

  const QWidget* Owner() const {
    const QWidget* parent = window_.parentWidget();
    return parent == nullptr ? nullptr : parent->window();
  }

  std::optional<QMargins> OwnerFrame() const {
    const QWidget* owner = Owner();
    return owner == nullptr ? std::nullopt : KnownFrame(*owner);
  }

  // What the window is centred on.
  std::optional<QRect> Area() const {
    if (const QWidget* owner = Owner()) {
      return owner->geometry().marginsAdded(OwnerFrame().value_or(QMargins()));
    }
    const QScreen* screen = window_.screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return std::nullopt;
    return screen->availableGeometry();
  }

  void Poll() {
    const std::optional<QMargins> frame = KnownFrame(window_);
    Place(frame.value_or(OwnerFrame().value_or(QMargins())));
    if (frame || ++polls_ >= kMostPolls) poll_.stop();
  }

  void Place(const QMargins& frame) {
    const std::optional<QRect> area = Area();
    if (!area) return;
    QRect framed(QPoint(), window_.size().grownBy(frame));
    framed.moveCenter(area->center());
    const QPoint client = framed.topLeft() + QPoint(frame.left(), frame.top());
    if (client != window_.geometry().topLeft()) window_.setGeometry(QRect(client, window_.size()));
  }

  QWidget& window_;
  QTimer poll_;
  int polls_ = 0;
};

}  // namespace

void CentreOnOwnerOnceFramed(QWidget& dialog) {
  new FrameCentring(dialog);  // the dialog owns it
}

void CenterOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // The frame is not known before the first showing; until it is, the
  // client area is what is centred.
  QRect client(QPoint(), window.size());
  client.moveCenter(screen->availableGeometry().center());
  window.setGeometry(client);
  new FrameCentring(window);  // the window owns it
}

}  // namespace velmora::gui
