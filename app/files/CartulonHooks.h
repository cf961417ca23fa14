// The hooks of the open and save dialogs for the design catalogue service:
// none is connected yet, so each answers a fixed value and changes nothing.
// kCartulonUnavailable (positive, not zero) tells a button's handler that
// nothing was chosen or saved.
#pragma once
#include "besko/PString.h"
#include <cstdint>

class UnifiedWindow;

constexpr int32_t kCartulonUnavailable = 0x20090001;

// The open dialog's "Cartulon..." button: the path stays empty.
int32_t chooseCartulonDesign(PString* name, PString* secondText, int* number, PString* path);
// The save dialog's "Cartulon" button: nothing is saved.
int32_t saveToCartulon(UnifiedWindow* window);
// 0: the save dialog does not offer its "Cartulon" button.
int isCartulonAvailable();
// 0: the save dialog's head-mode controls are not hidden.
int isHeadModeHidden();
