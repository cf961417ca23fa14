// A picture of the selected segments, white on black, over the selection's
// extent and a margin as a device shows it. Inverted onto the device it
// shows the selection moved without redrawing the canvas; inverted twice at
// one place it leaves the device as it was.
#pragma once
#include "besko/geometry.h"
#include "kestrow/GBitmap.h"
#include "kestrow/GDevice.h"

class DozWin;
class PSelection;

class SelectionPicture {
public:
    // Draws the selection (with the segments' drawing flag) into a new
    // picture; margin in design units. A picture too large to hold (a large
    // selection at a high zoom) covers only what the canvas shows. 0 when
    // none can be made, the picture then empty.
    int build(DozWin* window, PSelection* selection, GDevice& device, double margin, int drawFlag);
    // Inverts the picture onto the device, moved by the offset in design
    // units from where the selection stood when it was built.
    void invert(GDevice& device, const DPoint& from, const DVector& offset) const;
    int isValid() const { return image_.isValid(); }
    void clear() { image_ = GBitmap(); }

private:
    GBitmap image_;
    GPoint at_;  // its device top-left with the selection unmoved
};
