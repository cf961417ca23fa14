// The layer's only time source: tick count, message times, timers and Sleep.
// Fake in tests (time moves only when told), real for benchmarks and
// cross-thread work.
#pragma once
#include <cstdint>

namespace platform::clock {
void setFake(bool fake);
bool isFake();
// Moves fake time forward. Each timer that falls due gets its WM_TIMER, in
// due order (the older timer first on a tie), and is re-armed for its next
// period; a timer whose WM_TIMER still waits gets no second one. Like
// WM_PAINT, WM_TIMER is retrieved only when no posted message waits.
void advance(uint32_t ms);
// The tick count starts here (it wraps at 2^32).
void setTickStart(uint32_t ticks);
uint64_t nowMs();
}  // namespace platform::clock
