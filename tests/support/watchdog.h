// Ends the test process when a call that must return at once blocks instead: the test then
// fails at once rather than at the runner's timeout.
#pragma once

#include <unistd.h>

namespace lp::test {

class Watchdog {
 public:
  explicit Watchdog(unsigned seconds) { alarm(seconds); }
  ~Watchdog() { alarm(0); }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
};

}  // namespace lp::test
