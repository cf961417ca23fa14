#include "pathtools/PathSegTool.h"

PathSegTool::PathSegTool(VorPathUserConsole* console, DesignWinPathWorkspace* workspace, StitchClientFactory* factory,
                         int factoryArg, StitchClientPostProcessFactory* postProcess, int postProcessArg,
                         int rightClick, int arg8, int arg9, int arg10)
    : console_(console),
      workspace_(workspace),
      factory_(factory),
      postProcess_(postProcess),
      factoryArg_(factoryArg),
      postProcessArg_(postProcessArg),
      rightClick_(rightClick),
      arg8_(arg8),
      arg9_(arg9),
      arg10_(arg10) {
    // Every segment it creates starts on a needle of its own.
    settings_.add(new ThreadSetting(&gSegmentColor, ThreadIdentifier{1}));
}

int PathSegTool::getToolType(toolType& type) {
    type = type_;
    return type_;
}

void PathSegTool::getAllSettingList(PList<PSetting*>& list) {
    for (PSetting* s : settings_.getSettings()) list.add(s);
}
