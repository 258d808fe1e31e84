#include "store/backup_entry_name.h"

#include <chrono>
#include <cstdio>

namespace velmora::store {

bool IsBackupEntryName(const std::string& name) {
  return name.size() >= 25 && name[0] >= '0' && name[0] <= '9' && name[4] == '-' &&
         name[10] == 'T' && name[24] == 'Z';
}

std::string BackupTimestampName() {
  using namespace std::chrono;
  const auto now = floor<microseconds>(system_clock::now());
  const auto day = floor<days>(now);
  const year_month_day date{day};
  const hh_mm_ss<microseconds> time{now - day};
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d%02d%02d.%06lldZ",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
                static_cast<long long>(time.subseconds().count()));
  return text;
}

}  // namespace velmora::store
