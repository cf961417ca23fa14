/*
 * Keeps one unowned status line pointer in per-process state; getStatusBar returns null until
 * setStatusBar stores one.
 */
#include "kestrow/IStatusBar.h"
#include "core/platform.h"

namespace {
struct Registered {
    IStatusBar* bar = nullptr;
};
}  // namespace

IStatusBar* getStatusBar() { return platform::processState<Registered>().bar; }

void setStatusBar(IStatusBar* bar) { platform::processState<Registered>().bar = bar; }
