// The stitch layer of a design window as the library sees it.
#pragma once

class PStcSelection;

class IStitchWin {
public:
    virtual ~IStitchWin() = default;
    // Replaces the window's stitch selection; the window owns the selection
    // handed over (also when it does not keep it), null clears it.
    virtual void setStcSelection(PStcSelection* selection) = 0;
};
