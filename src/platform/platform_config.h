// What the platform layer needs from the suite settings.  The settings file
// is parsed elsewhere (the launcher and the session code); they fill this
// plain struct and hand it to the platform services.
#pragma once

#include <filesystem>
#include <map>
#include <optional>

namespace torvane {

// A calendar date.  Months 1-12, days 1-31, four-digit years.
struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
  friend bool operator==(const Date&, const Date&) = default;
};

struct PlatformConfig {
  // DOS drive letters (upper case, 'A' to 'Z') and the host directory each
  // stands for: 'C' -> /srv/shop makes "C:\DATA\X.EST" the file
  // /srv/shop/DATA/X.EST (each component matched without regard to case).
  std::map<char, std::filesystem::path> drives;
  // The drive of a path that names none ("\DATA\X.EST", "X.EST").
  char defaultDrive = 'C';
  // When set, the system date is this date (tests and the demo).
  std::optional<Date> fixedDate;
  // Multiplies the length of "a count to N" pauses: 1 is the normal length,
  // 0 makes every pause return at once (tests).
  double pauseScale = 1.0;
};

}  // namespace torvane
