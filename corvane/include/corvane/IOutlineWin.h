// What the GUI base library asks of a design window's outline layer and of
// the link to its control ribbon (the outline window implements both).
#pragma once
#include "corvane/corvane_export.h"

class PSelection;
class PSColorView;

// The link of the outline window's control ribbon: needle picks there reach
// the stored colour view, and a needle chosen elsewhere is shown there.
class CORVANE_API IDozRibbon {
public:
    virtual ~IDozRibbon() = default;
    // Stores the view that hears needle picks (null stops them); answers the
    // link itself.
    virtual IDozRibbon* setColorView(PSColorView* view) = 0;
    // The link's window makes the needle its current one; answers the index.
    virtual int selectNeedle(int needle) = 0;
};

class CORVANE_API IOutlineWin {
public:
    virtual ~IOutlineWin() = default;
    // The current selection; null for none, and null while the selection is
    // in envelope mode unless evenEnvelope is set.
    virtual PSelection* getSelection(int evenEnvelope) = 0;
    // The control ribbon's link; null without a control ribbon.
    virtual IDozRibbon* getRibbonLink() = 0;
};
