#include "seltools/PCmdTool.h"

PCmdTool::PCmdTool() { settings_.add(new ThreadSetting(&gSegmentColor, ThreadIdentifier{1})); }

void PCmdTool::getAllSettingList(PList<PSetting*>& list) {
    for (PSetting* s : settings_.getSettings()) list.add(s);
}
