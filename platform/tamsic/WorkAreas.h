// The laser work areas a laser cut may be sent to, and a laser cut's work
// area as a setting that offers them by name.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include "tamsic/tamsic.h"

// The laser work areas a laser cut may be sent to: the names of the active
// design's work areas, in its order, which the program gives whenever another
// design becomes active (process state: a test reset forgets them).
void setSEITWorkAreaNames(const PList<PString>& names);
PList<PString> getSEITWorkAreaNames();

// A laser cut's work area as a setting. The value is what the segment stores:
// 0 for the design's default work area, k for its k-th work area. Its choices
// are "Default" and the names setSEITWorkAreaNames gave, so choice k is value
// k; a value past them shows as its number. The value keeps its kind (a
// whole number, or a real as older settings hold it).
class WorkAreaSetting : public PSetting {
public:
    // Takes the value of a stored work-area setting.
    explicit WorkAreaSetting(const PSetting& stored) : PSetting(stored) {}
    PSetting* copy() const override { return new WorkAreaSetting(*this); }
    // The chosen work area's name; the number outside the choices.
    PString getString() const override;
    // A choice's name (ignoring case) or a whole number from 0; 1, value
    // unchanged, for anything else.
    int setString(const PString& text) override;
    PList<PString> getPossibleStrings() const override;
    // The value; -1 when it is no whole number from 0.
    int getSelectedInd() const override;
    // Any index from 0; 1, value unchanged, below 0.
    int setSelectedInd(int index) override;
};
