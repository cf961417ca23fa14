/*
 * Builds a punch tool around its embedded entry host and clears that host whenever the window
 * changes.
 */
#include "pathtools/PathSegEntryWrapper.h"

PathSegEntryWrapper::PathSegEntryWrapper(PathUserConsole* console, PathUserWorkspace* workspace,
                                         StitchClientFactory* clientFactory, SimplePathEntryFactoryBase* shapeFactory,
                                         StitchClientPostProcessFactory* postProcess, int fallbackStitchType,
                                         int option)
    : console_(console),
      workspace_(workspace),
      tool_(console, workspace, clientFactory, shapeFactory, postProcess, fallbackStitchType, option) {}

// The host's shape is reset before the base takes the new window; the host itself is not told
// about the window.
void PathSegEntryWrapper::setActiveWindow(PWindowObject* w) {
    tool_.cleanup(0);
    PunchTool::setActiveWindow(w);
}
