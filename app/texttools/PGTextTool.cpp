#include "texttools/PGTextTool.h"

PGTextTool::PGTextTool(int verticalLine) : vertical_(verticalLine) {
    settings_.add(new ThreadSetting(&gSegmentColor, ThreadIdentifier{1}));
}

int PGTextTool::getToolType(toolType& type) {
    type = type_;
    return type_;
}

void PGTextTool::getAllSettingList(PList<PSetting*>& list) {
    for (PSetting* s : settings_.getSettings()) list.add(s);
}
