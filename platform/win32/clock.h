// The layer's only time source: tick count, message times, timers and Sleep.
// Fake in tests (time moves only when told), real for benchmarks and
// cross-thread work.
#pragma once
#include <cstdint>

namespace platform::clock {
void setFake(bool fake);
bool isFake();
// Moves fake time forward, posting WM_TIMER for each timer that falls due,
// in due order, re-arming periodic ones.
void advance(uint32_t ms);
// The tick count starts here (it wraps at 2^32).
void setTickStart(uint32_t ticks);
uint64_t nowMs();
} // namespace platform::clock
