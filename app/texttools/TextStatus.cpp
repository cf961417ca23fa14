/*
 * Formats lengths and directions for the status line, and shows its messages from the string
 * resources. The prompt stages live in one state object for the whole process, so every caller
 * sees the same values.
 */
#include "texttools/TextStatus.h"
#include "besko/PQuantity.h"
#include "core/platform.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include <array>
#include <cmath>

namespace textstatus {

namespace {
struct PromptStages {
    std::array<int, 4> stage{};
};
}  // namespace

PString lengthText(double mm) {
    IConsoleApp* app = getConsoleApp();
    PProfileUserContext* user = app ? app->getUserContext() : nullptr;
    PUnitPreferences* units = user ? user->getUnitPreferences() : nullptr;
    if (!units || units->isMetric()) return PMillimeter(mm).getString(1, 1);
    return PInch(mm / 25.4).getString(1, 2);
}

int wholeDegrees(const DPoint& a, const DPoint& b) {
    // A hair over the truncation, so that a line drawn right to left reads
    // 180 and not 179.
    return static_cast<int>(atan3(b.y - a.y, b.x - a.x) * 180.0 / M_PI + 1e-9) % 360;
}

PString format(int id, const PString& argument) { return getStringResManager()->getFormatMsg(id, argument); }

void show(int id, int field) { statusln(getStringResManager()->get(id).c_str(), field); }

// Returns a reference, so callers change the stage by assigning to it. A family outside 0 to 3
// makes at() throw; a negative one becomes a huge index and throws too.
int& promptStage(int family) { return platform::processState<PromptStages>().stage.at(static_cast<size_t>(family)); }

}  // namespace textstatus
