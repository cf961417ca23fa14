/*
 * Keeps a palette, a current needle and a scroll range in memory, and registers itself as the
 * outline layer's needle bar for its lifetime. Saving copies this state into a window's record and
 * restoring copies it back, so several windows can take turns with one bar.
 */
#include "testing/stubs/PTNeedleBar.h"
#include "althrom/ThreadDB.h"
#include "core/platform.h"
#include "outlinewin/DozWin.h"
#include <string>

PTNeedleBar::PTNeedleBar() { outlineSeams().needleBar = this; }

PTNeedleBar::~PTNeedleBar() {
    // Clears the seam only if it still points here, so a bar registered later is not unhooked.
    if (outlineSeams().needleBar == this) outlineSeams().needleBar = nullptr;
}

void PTNeedleBar::setPalette(const ThreadPalette& palette) {
    platform::record("stubs", "PTNeedleBar.setPalette", [&] { return std::to_string(palette.length()); });
    palette_ = palette;
    // The old needle might lie beyond the new palette, so selection restarts at the first.
    current_ = 0;
}

void PTNeedleBar::selectNeedle(int needle) {
    platform::record("stubs", "PTNeedleBar.selectNeedle", [&] { return std::to_string(needle); });
    // With 4 threads, needles 0 to 3 are accepted; -1 and 4 leave the current one, though the call
    // is already recorded.
    if (needle < 0 || needle >= palette_.length() || needle == current_) return;
    current_ = needle;
}

void PTNeedleBar::saveWindowState(DozWin* window) {
    platform::record("stubs", "PTNeedleBar.saveWindowState", [&] { return window ? window->getTitle().str() : ""; });
    if (!window) return;
    NeedleBarState& state = window->getNeedleBarState();
    state.palette = palette_;
    state.currentNeedle = current_;
    state.firstVisible = firstVisible;
    state.lastVisible = lastVisible;
    state.anchorLeft = anchorLeft;
    // Marks the window's record as filled. Restoring does not test this mark and copies whatever
    // the record holds.
    state.saved = 1;
}

void PTNeedleBar::restoreWindowState(DozWin* window) {
    platform::record("stubs", "PTNeedleBar.restoreWindowState", [&] { return window ? window->getTitle().str() : ""; });
    if (!window) return;
    const NeedleBarState& state = window->getNeedleBarState();
    palette_ = state.palette;
    current_ = state.currentNeedle;
    firstVisible = state.firstVisible;
    lastVisible = state.lastVisible;
    anchorLeft = state.anchorLeft;
}

void PTNeedleBar::showDefaultThreads() {
    platform::record("stubs", "PTNeedleBar.showDefaultThreads");
    ThreadDB::readDefaultThreads(palette_, 0);
    current_ = 0;
    firstVisible = lastVisible = anchorLeft = 0;
}
