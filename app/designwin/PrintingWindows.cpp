/*
 * Keeps one process-wide set of window addresses, so marking a window twice counts once and a
 * single clearing removes it; the pointers are compared, not followed.
 */
#include "designwin/PrintingWindows.h"
#include "core/platform.h"
#include <set>

namespace {
struct Printing {
    std::set<const IDesignWin*> windows;
};
std::set<const IDesignWin*>& printing() { return platform::processState<Printing>().windows; }
}  // namespace

void setWindowPrinting(const IDesignWin* window, int on) {
    if (on)
        printing().insert(window);
    else
        printing().erase(window);
}

int isWindowPrinting(const IDesignWin* window) { return printing().count(window) ? 1 : 0; }
