#pragma once

#include <cstdint>

class QWidget;

namespace velmora::bench {

// Launch time handed over by the measuring script: nanoseconds of the system
// clock, taken just before the program was started. Removes it from argv.
// Returns -1 when argv holds no such argument.
std::int64_t TakeLaunchTime(int& argc, char** argv);

// Once `window` has painted for the first time, prints how long that took
// since `launchedAtNs`; after a short idle spell, prints the peak resident
// memory of the process and ends the event loop. One line on stdout:
//   shown_ms=<milliseconds> peak_kib=<kibibytes>
void ReportWhenShown(QWidget& window, std::int64_t launchedAtNs);

}  // namespace velmora::bench
