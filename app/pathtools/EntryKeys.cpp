/*
 * Turns a pressed key into a call on the entry engine. standard fills the key sets and apply tests
 * them in a fixed order, so a key held by two sets acts for the first. A set left empty matches
 * nothing, which is how curves 0 turns the curve keys off.
 */
#include "pathtools/EntryKeys.h"
#include "designwin/DesignWinPathWorkspace.h"
#include "kestrow/PEvent.h"
#include "kestrow/PInputEvent.h"
#include "pathtools/SPEntryTool.h"

namespace {
constexpr int kEnter = 13, kF2 = 113;
}  // namespace

EntryKeys EntryKeys::standard(int curves) {
    EntryKeys k;
    if (curves) {
        k.bezier = {'B'};
        k.arc = {'A'};
        k.circle = {'R'};
        k.freehand = {'F'};
        k.enhanced = {'U'};
    }
    k.finish = {kEnter};
    k.close = {'H'};
    k.constraint = {kF2};
    return k;
}

EntryKeys::Outcome EntryKeys::apply(SPEntryTool& engine, PathUserWorkspace* workspace, PEvent& e, int key,
                                    int rightClick, int& complete) const {
    PKeyboardEvent held(e);
    if (bezier.count(key)) {
        engine.setMode(SPEntryTool::Bezier, e, complete);
    } else if (arc.count(key)) {
        engine.setMode(SPEntryTool::Arc, e, complete);
    } else if (circle.count(key)) {
        engine.setMode(SPEntryTool::Finish, e, complete);
        engine.setMode(SPEntryTool::Circle, e, complete);
    } else if (freehand.count(key)) {
        engine.setMode(SPEntryTool::Freehand, e, complete);
    } else if (enhanced.count(key)) {
        const int ctrl = held.isControlKeyDown() ? 1 : 0;
        // Exactly one variant is on: U gives ctrl 0 and plain 1, Ctrl+U the reverse, both set
        // before the mode.
        engine.setEnhancedCurveContinue(0);
        engine.setEnhancedCurveCtrlVariant(ctrl);
        engine.setEnhancedCurvePlainVariant(ctrl ? 0 : 1);
        engine.setMode(SPEntryTool::Enhanced, e, complete);
    } else if (finish.count(key)) {
        if (rightClick) return FinishByKey;
        engine.setMode(SPEntryTool::Finish, e, complete);
    } else if (key == 'T' && rightClick) {
        engine.setMode(SPEntryTool::Finish, e, complete);
    } else if (close.count(key)) {
        engine.setMode(SPEntryTool::Close, e, complete);
        if (workspace) workspace->refreshWindow(e);
    } else if (constraint.count(key)) {
        const int now = engine.getConstraint();
        // Each key toggles its own value: F2 takes 0 or 2 to 1 and 1 to 0, while Shift+F2 takes 0
        // or 1 to 2 and 2 to 0.
        engine.setConstraint(held.isShiftKeyDown() ? (now == 2 ? 0 : 2) : (now == 1 ? 0 : 1), e);
    } else {
        return Unknown;
    }
    return Taken;
}
