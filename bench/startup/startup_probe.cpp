/*
 * Turns a launch time from the command line into one line of measurements. TakeLaunchTime takes
 * the number out of argv, and ReportWhenShown hangs a watcher on the window, which waits for the
 * first paint, times it, idles and then quits. The timers fire only once the caller has entered
 * the event loop.
 */
#include "startup_probe.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace velmora::bench {
namespace {

// Long enough for the window to settle into idling, short against the
// start-up itself.
constexpr int kIdleMilliseconds = 500;

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

long PeakKib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class FirstPaintWatcher final : public QObject {
 public:
  FirstPaintWatcher(QWidget& window, std::int64_t launchedAtNs)
      : QObject(&window), launchedAtNs_(launchedAtNs) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Later repaints find seen_ set and queue no second report.
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // Timed after the paint itself: the window is then on the screen.
      QTimer::singleShot(0, this, [this] { Report(); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void Report() {
    const double shownMs = static_cast<double>(NowNs() - launchedAtNs_) / 1e6;
    // shownMs is fixed before the idle wait, so those 500 ms are not counted in it; the peak is
    // read after them.
    QTimer::singleShot(kIdleMilliseconds, this, [shownMs] {
      std::printf("shown_ms=%.2f peak_kib=%ld\n", shownMs, PeakKib());
      std::fflush(stdout);
      QCoreApplication::exit(0);
    });
  }

  std::int64_t launchedAtNs_;
  bool seen_ = false;
};

}  // namespace

std::int64_t TakeLaunchTime(int& argc, char** argv) {
  if (argc < 2) return -1;
  char* end = nullptr;
  const long long value = std::strtoll(argv[1], &end, 10);
  // Rejects an argument without digits or with anything after them, such as "12x".
  if (end == argv[1] || *end != '\0') return -1;
  // With argv {prog, "123", "--with-text"}, argv[1] becomes "--with-text", argc 2 and argv[2]
  // null.
  for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
  --argc;
  argv[argc] = nullptr;
  return value;
}

void ReportWhenShown(QWidget& window, std::int64_t launchedAtNs) {
  auto watcher = std::make_unique<FirstPaintWatcher>(window, launchedAtNs);
  window.installEventFilter(watcher.get());
  watcher.release();  // the window owns it
}

}  // namespace velmora::bench
