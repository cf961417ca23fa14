// Turning new setting values into the one undoable change of the selected
// segments: the ribbon's sheet, the hot keys, styles and the Segment Settings
// command all build it here.
#pragma once
#include "besko/PList.h"

class DozWin;
class PCommand;
class PSetBag;
class PSetting;
class PWindowObject;

// The change that gives the window's selected segments the candidates'
// values where they differ from the current settings of their labels (with
// skipEqual off, wherever a current setting has the label: after a reset
// the values are set again). The targets of a candidate are all current
// settings of its label. A segment colour over a stroke-coloured segment
// also removes the stroke colours, in the same step. Sets *baseCurveChanged
// to 1 (never to 0) when a differing candidate is the lettering base-curve
// type. Null without candidates or when nothing differs; the caller owns
// the command, and keeps its candidates (the command copies them).
PCommand* buildSettingChangeCommand(DozWin* window, const PList<PSetting*>& candidates, const PSetBag& current,
                                    int* baseCurveChanged, bool skipEqual = true);
// The command itself, or a composite of it followed by the removal of the
// selection's stroke colours when a setting is the segment colour and a
// selected segment has a stroke colour (the composite owns the command).
PCommand* addStrokeColourRemoval(PCommand* command, const PList<PSetting*>& settings, DozWin* window);
// Opens the "Segment Settings" sheet (owned by parent) over the shown
// settings of the outline window's selection or tool, and logs what the
// person changed there on the window as one step: the new values, a split
// laser pattern the sheet wrote and a changed lettering base curve. A
// cancelled sheet, or one that changed nothing, logs nothing.
void runSegmentSettingsSheet(PWindowObject* parent, DozWin* window, const PList<PSetting*>& shown);
