/*
 * Takes keys from the back end's source and tracks Insert on both paths.
 */
#include "kit/console.h"

namespace torvane::kit {

Key Console::Track(Key key) {
  if (key == ExtendedKey(scan::kInsert)) keyboardFlags_ ^= flags::kInsert;
  return key;
}

Key Console::PollKey() { return Track(keys().Poll()); }

Key Console::WaitKey() { return Track(keys().Wait()); }

}  // namespace torvane::kit
