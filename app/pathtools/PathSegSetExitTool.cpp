/*
 * Supplies the stop-point half of the press-and-drag tool in PathSegSetTool; it differs from the
 * start-point tool in its prompt, cursor, mark and action, and in reporting its regenerate flag to
 * other tools.
 */
#include "pathtools/PathSegSetExitTool.h"
#include "kestrow/PCursor.h"
#include "kestrow/PStringResManager.h"
#include "rastock/rastock.h"

namespace {
constexpr int kExitPrompt = 1449;  // "Click to enter the stop point"
}  // namespace

PathSegSetExitTool::PathSegSetExitTool(int punchToolCheck, int generateOnBeadEdit, int rightClickMode)
    : PathSegSetTool(rightClickMode),
      cursor_(std::make_unique<PCursor>("PATHSEG_SETEXIT")),
      punchToolCheck_(punchToolCheck),
      generate_(generateOnBeadEdit) {}

PathSegSetExitTool::~PathSegSetExitTool() = default;

// Because the flag is reported, a tool handing over to this one skips its own regeneration and
// leaves it to this call.
void PathSegSetExitTool::afterActivation() {
    PathSegSetTool::afterActivation();
    regenerateUnlessNextDoes(generate_);
}

PString PathSegSetExitTool::getStatusText() { return getStringResManager()->get(kExitPrompt); }

StitchClientBaseAction* PathSegSetExitTool::makePointAction(const StitchClientPathPosition&, const DPoint& point) {
    return GenericStitchClient::createSetExitPointAction(point);
}

// A client that answers the query with non-zero is passed over, even if it set the flag.
int PathSegSetExitTool::acceptsStitchClient(StitchClientBase& client, const StitchClientPath&) {
    int settable = 0;
    StitchClientQuery_StartStopSettable query(settable);
    return client.query(query) != 0 ? 0 : settable;
}
