/*
 * Keeps one percentage and label in shared state and shows them as text in status field 0. Both
 * showing calls end in the same path: store the new values, record the step, then build the line
 * from what is stored.
 */
#include "ostrane/PercentDone.h"
#include "core/platform.h"
#include "ostrane/ostrane.h"
#include <string>

namespace {
struct PercentDisplay {
    int percent = -1;
    std::string label;
};
PercentDisplay& percentDisplay() { return platform::processState<PercentDisplay>(); }
void showPercentText() {
    const PercentDisplay& d = percentDisplay();
    std::string text = d.label.empty() ? "" : d.label + " ";
    statusln((text + std::to_string(d.percent) + "%").c_str(), 0);
}
}  // namespace

int isValidStatusLine() { return 1; }

void showPercentDone(int percent, const char* text) {
    PercentDisplay& d = percentDisplay();
    d.percent = percent;
    if (text && *text) d.label = text;
    platform::record("ostrane", "showPercentDone", [&] { return std::to_string(percent) + ":" + d.label; });
    showPercentText();
}

void showPercentDone(int percent) { showPercentDone(percent, nullptr); }

void clearPercentDone() {
    // The label goes as well, so the next pass does not start under the old one.
    percentDisplay() = PercentDisplay();
    platform::record("ostrane", "clearPercentDone", "");
    clearStatusLine(0);
}

int getPercentDone() { return percentDisplay().percent; }
