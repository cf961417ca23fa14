#include "progsettings/SettingTexts.h"
#include "kestrow/PStringResManager.h"
#include "tamsic/tamsic.h"

namespace {
// A global setting and the string that is its display label.
struct LabelText {
    PLabel* label;
    int stringId;
};
const LabelText kLabelTexts[] = {
    {&gSegmentColor, 1263},  // "Needle number:"
};
}  // namespace

// None of the settings library's choice lists exists yet, so none takes a
// text.
void initSettingChoiceTexts() {}

void initSettingLabels() {
    for (const LabelText& l : kLabelTexts) l.label->setLabel(getStringResManager()->get(l.stringId));
}
