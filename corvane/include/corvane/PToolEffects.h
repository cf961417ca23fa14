// What a tool's presets (effects) menu lists, for every window that offers
// one: the tool bar's own menu and the workspace bar's "Presets" submenu
// number their entries alike, so that a choice means the same to the tool's
// handleAssignEffectCommand wherever it was made.
#pragma once
#include "besko/PString.h"
#include "corvane/corvane_export.h"
#include <vector>

class PTool;

// One fitting effect as a presets menu lists it: its command and its text
// (the name, then a tab and the hot key when one is bound to it).
struct EffectMenuItem {
    int command;
    PString text;
};

// The effects of the active design window that a presets menu of the tool
// lists, in their order; assigned gets n, the count from which "No Preset"
// (n + 1) and "Add a New Preset..." (n + 2) are numbered. Answers 0, filling
// nothing, when the tool offers no presets there (no effect support, no
// stitch type, no unified design window).
CORVANE_API int listEffectMenuItems(PTool& tool, std::vector<EffectMenuItem>& items, int& assigned);
// The command of a presets menu's entry by its number (from 1): 0xBB00 | n.
CORVANE_API int effectMenuCommand(int number);
