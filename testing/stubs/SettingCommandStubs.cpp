/*
 * Builds two commands that change no segment and only remember what they were made for. The
 * segment list is taken from the selection at construction, and execute and undo return their
 * running counts, so the first call gives 1.
 */
#include "testing/stubs/SettingCommandStubs.h"
#include "core/platform.h"
#include "fosmere/PSelection.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/OutlineSeams.h"
#include <string>

namespace {
// A null selection gives an empty list, so the command is still made and records 0.
PList<GenericSegment*> segmentsOf(PSelection* selection) {
    return selection ? selection->getSegments() : PList<GenericSegment*>();
}
}  // namespace

PRemoveStrokeColourCmd::PRemoveStrokeColourCmd(DozWin* window, PSelection* selection)
    : PBaseCmd(window), segments(segmentsOf(selection)) {
    // The base and segments are initialised before this body runs, so the length is already final.
    platform::record("stubs", "PRemoveStrokeColourCmd", [&] { return std::to_string(segments.length()); });
}

PChangeBaseCurveTypeCmd::PChangeBaseCurveTypeCmd(DozWin* window, PSelection* selection)
    : PBaseCmd(window), segments(segmentsOf(selection)) {
    platform::record("stubs", "PChangeBaseCurveTypeCmd", [&] { return std::to_string(segments.length()); });
}

void installSettingCommandStubs() {
    outlineSeams().makeRemoveStrokeColourCmd = [](DozWin* w, PSelection* s) -> PCommand* {
        return new PRemoveStrokeColourCmd(w, s);
    };
    outlineSeams().makeChangeBaseCurveTypeCmd = [](DozWin* w, PSelection* s) -> PCommand* {
        return new PChangeBaseCurveTypeCmd(w, s);
    };
}
