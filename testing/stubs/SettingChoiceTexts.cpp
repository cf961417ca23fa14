/*
 * Copies a fixed table of texts into the global choice lists, one setStrings call per row.
 */
#include "testing/stubs/SettingChoiceTexts.h"
#include "tamsic/tamsic.h"
#include <initializer_list>

namespace {
struct ListTexts {
    const PSettingChoices* list;
    std::initializer_list<const char*> texts;
};
// Order matters, as texts are added from left to right: gNoYesData gets No first, then Yes.
const ListTexts kTexts[] = {
    {&gNoYesData, {"No", "Yes"}},
    {&gStartCmdData, {"None", "Trim", "Stop", "Frame Out"}},
    {&gStopCmdData, {"None", "Trim", "Stop", "Frame Out"}},
    {&gSequinShowSettingsData, {"Off", "Outline", "Filled"}},
};
}  // namespace

void stubInitSettingChoiceTexts() {
    for (const ListTexts& l : kTexts) {
        PList<PString> texts;
        for (const char* t : l.texts) texts.add(t);
        l.list->setStrings(texts);
    }
}
