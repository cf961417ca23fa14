/*
 * Supplies the start-point half of the press-and-drag tool in PathSegSetTool: the cursor, the
 * prompt, the test of a client and the action, while the base does the picking, dragging and
 * command building.
 */
#include "pathtools/PathSegSetEntryTool.h"
#include "kestrow/PCursor.h"
#include "kestrow/PStringResManager.h"
#include "rastock/rastock.h"

namespace {
constexpr int kEntryPrompt = 1448;  // "Click to enter the start point"
}  // namespace

PathSegSetEntryTool::PathSegSetEntryTool(int punchToolCheck, int generateOnBeadEdit, int rightClickMode)
    : PathSegSetTool(rightClickMode),
      cursor_(std::make_unique<PCursor>("PATHSEG_SETENTRY")),
      punchToolCheck_(punchToolCheck),
      generate_(generateOnBeadEdit) {}

PathSegSetEntryTool::~PathSegSetEntryTool() = default;

void PathSegSetEntryTool::afterActivation() {
    PathSegSetTool::afterActivation();
    regenerateUnlessNextDoes(generate_);
}

PString PathSegSetEntryTool::getStatusText() { return getStringResManager()->get(kEntryPrompt); }

// The position on the path is not used; the action is made from the point alone.
StitchClientBaseAction* PathSegSetEntryTool::makePointAction(const StitchClientPathPosition&, const DPoint& point) {
    return GenericStitchClient::createSetEntryPointAction(point);
}

// The query delivers its answer through settable; a non-zero return counts as a refusal whatever
// the flag holds.
int PathSegSetEntryTool::acceptsStitchClient(StitchClientBase& client, const StitchClientPath&) {
    int settable = 0;
    StitchClientQuery_StartStopSettable query(settable);
    return client.query(query) != 0 ? 0 : settable;
}
