// The recorded-call log switched on or off for a scope, as the running
// program (off) or the test main (on) has it; the previous setting returns
// when the scope ends.
#pragma once
#include "core/platform.h"

class ScopedRecording {
public:
    explicit ScopedRecording(bool on) : was_(platform::isRecording()) { platform::setRecording(on); }
    ~ScopedRecording() { platform::setRecording(was_); }
    ScopedRecording(const ScopedRecording&) = delete;
    ScopedRecording& operator=(const ScopedRecording&) = delete;

private:
    bool was_;
};
