/*
 * Fills factory hooks so that the outline layer and the needle bar can make commands without
 * knowing their classes. Each factory only constructs a command and returns it as a PCommand;
 * running it is left to the caller.
 */
#include "threads/ThreadCommands.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/NeedleBarSeams.h"
#include "outlinewin/OutlineSeams.h"
#include "threads/PChangePaletteCmd.h"
#include "threads/PRemoveNeedlesCmd.h"
#include "threads/PSetThreadCmd.h"
#include "threads/PThreadCmd.h"

void installThreadCommands() {
    // This hook lives in the outline seams, while the other four belong to the needle bar.
    outlineSeams().setThread = [](DozWin* window, GenericSegment* segment, StitchClientBase* client, int needle,
                                  const GColor& colour) -> PCommand* {
        return new PSetThreadCmd(window, segment, client, needle, colour);
    };
    NeedleBarSeams& bar = needleBarSeams();
    bar.makeAddThreadCmd = [](DozWin* window, INeedleBar* needles, const ThreadProperty& thread) -> PCommand* {
        return new PThreadCmd(window, needles, thread);
    };
    // Uses the same class as the add hook; the extra old thread and index select the constructor
    // that replaces instead of appending.
    bar.makeReplaceThreadCmd = [](DozWin* window, INeedleBar* needles, const ThreadProperty& oldThread,
                                  const ThreadProperty& newThread, int index) -> PCommand* {
        return new PThreadCmd(window, needles, oldThread, newThread, index);
    };
    bar.makeRemoveNeedlesCmd = [](DozWin* window, UnifiedDesign* design, const PList<int>& used) -> PCommand* {
        return new PRemoveNeedlesCmd(window, design, used);
    };
    bar.makeChangePaletteCmd = [](DozWin* window, UnifiedDesign* design, const std::vector<int>& mapping,
                                  const ThreadPalette& edited) -> PCommand* {
        return new PChangePaletteCmd(window, design, mapping, edited);
    };
}

// Clears the same five hooks that the install function sets, so a hook added there needs a line
// here too.
void removeThreadCommands() {
    outlineSeams().setThread = nullptr;
    NeedleBarSeams& bar = needleBarSeams();
    bar.makeAddThreadCmd = nullptr;
    bar.makeReplaceThreadCmd = nullptr;
    bar.makeRemoveNeedlesCmd = nullptr;
    bar.makeChangePaletteCmd = nullptr;
}
