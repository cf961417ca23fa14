/*
 * Turns each report of the path library into a text from the string table and shows it over the
 * window. The reports go through showString, which looks the id up, and showMessage, which opens
 * the box.
 */
#include "designwin/VorPathUserConsole.h"
#include "corrith/corrith.h"
#include "dialogs/AppMessageBox.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"

namespace {
// The reports' texts in the string table.
enum : int {
    // These numbers must match the string table's ids, which are not consecutive throughout.
    kOutOfMemory = 13,
    kJoinToItself = 1279,
    kJoinedAlready = 1280,
    kSplitDirection = 1281,
    kCannotSlice = 1282,
    kUnknownPathError = 1283,
    kSplitOneAnchor = 1284,
    kJoinTwoAnchors = 1285,
    kNothingSelected = 1286,
    kArcOnePoint = 1287,
    kArcTwoPoints = 1288,
    kAnchorsOnly = 1446,
};
}  // namespace

void VorPathUserConsole::showMessage(const PString& text) { showAppMessageBox(window_, text, 0); }

void VorPathUserConsole::showString(int id) { showMessage(getStringResManager()->get(id)); }

void VorPathUserConsole::reportOutOfMemory() { showString(kOutOfMemory); }

// Maps the library's codes to texts. Code 0 still opens a box, with an empty text; code 6 shares
// the out-of-memory report; 5 and anything above 6 get the unknown-error text.
void VorPathUserConsole::reportPathError(unsigned code) {
    switch (code) {
    case 0: showMessage(PString()); break;
    case 1: showString(kJoinToItself); break;
    case 2: showString(kJoinedAlready); break;
    case 3: showString(kSplitDirection); break;
    case 4: showString(kCannotSlice); break;
    case 6: reportOutOfMemory(); break;
    default: showString(kUnknownPathError); break;
    }
}

void VorPathUserConsole::reportSplitNeedsOneAnchor() { showString(kSplitOneAnchor); }
void VorPathUserConsole::reportJoinNeedsTwoAnchors() { showString(kJoinTwoAnchors); }
void VorPathUserConsole::reportNothingSelected() { showString(kNothingSelected); }
void VorPathUserConsole::reportAnchorsOnly() { showString(kAnchorsOnly); }
void VorPathUserConsole::reportArcNeedsOnePoint() { showString(kArcOnePoint); }
void VorPathUserConsole::reportArcNeedsTwoPoints() { showString(kArcTwoPoints); }
