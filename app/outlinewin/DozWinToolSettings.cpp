#include "outlinewin/DozWin.h"

void DozWin::saveToolSettingLists() {}

void DozWin::restoreToolSettingLists() {}

void DozWin::recordChangedToolSettings() {}
