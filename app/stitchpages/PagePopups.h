// The option popups the pages' buttons open, one small function each. Each
// is handed what its popup edits (the page's own copies, null when the page
// has none), the page's mixed and output lists and the sheet's units; the
// popup writes what it changed into those lists itself. Each answers 1 for
// OK, 0 otherwise.
#pragma once
#include "tamsic/tamsic.h"
#include <array>

class PWindowObject;

// What every popup is given besides its settings.
struct PopupContext {
    PWindowObject* parent = nullptr;
    int readOnly = 0;
    int styleMode = 0;
    PList<PSetting*>* mixed = nullptr;
    PList<PSetting*>* changed = nullptr;
    int measureUnits = 0;
    int embroideryUnits = 0;
};

// The short-stitch popup: the style index (by reference, -1 when mixed), the
// percentages, the absolute values and the eight style settings. 1 OK.
int runShortStitchPopup(const PopupContext& c, int& styleIndex, const std::array<PSetting*, 15>& percentages,
                        const std::array<PSetting*, 15>& absolutes, const std::array<PSetting*, 8>& style);
// The fur zig-zag popup: wave-jag style, range and random range.
int runFurZigZagPopup(const PopupContext& c, PSetting* style, PSetting* range, PSetting* randomRange);
// The corner popup of the steil page: the auto corner style index (by
// reference) and the ten corner settings in the page's order. 1 OK.
int runCornerPopup(const PopupContext& c, int& cornerIndex, const std::array<PSetting*, 10>& corner);
// The underlay popups, their settings in the underlay page's order.
int runContourPopup(const PopupContext& c, int insetBAllowed, const std::array<PSetting*, 5>& settings);
int runParallelPopup(const PopupContext& c, const std::array<PSetting*, 4>& settings);
int runZigZagPopup(const PopupContext& c, const std::array<PSetting*, 3>& settings);
int runPerpendicularPopup(const PopupContext& c, int zigZag, int lattice, const std::array<PSetting*, 5>& settings);
int runLatticePopup(const PopupContext& c, const std::array<PSetting*, 3>& settings);
