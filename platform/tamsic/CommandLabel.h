// The setting of the Commands bar's command tool: which machine command a
// new command segment carries. (Kept beside the global labels so that a
// file that does not use it is not rebuilt for it; findGlobalLabel knows
// it.)
#pragma once
#include "tamsic/tamsic.h"

extern const PSettingChoices gCommandData;
extern PComboLabel gCommand;
