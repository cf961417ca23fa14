/*
 * Draws part of a stitch list as connected lines, choosing a pen for each line from the stitch it
 * leads to, and picks a grey that stands out from a background. In colour, the thread colour is
 * carried from line to line and looked up again only at a colour change or after hidden stitches.
 * In grey, only the stitch's kind matters. The device's pen is read before the first change and
 * set again at the end.
 */
#include "designwin/StitchDrawing.h"
#include "kestrow/GDevice.h"
#include "yarrick/PStcDesign.h"
#include <algorithm>

namespace {
constexpr int kSolid = 0, kDashed = 2;
// Flags 13 and 14 are cuts: drawn as a trim is.
bool movesWithoutSewing(int flags) { return flags == PSF_Jump || flags == PSF_Trim || flags == 13 || flags == 14; }
}  // namespace

GColor greyForBackground(const GColor& background) {
    // The HSV value: the largest of the three channels.
    const int v = std::max({background.getRed(), background.getGreen(), background.getBlue()});
    if (v < 153) return GColor::LightGrey;  // below 0.6
    if (v < 204) return GColor::DarkGrey;   // below 0.8
    return GColor::MediumGrey;
}

void drawStitchRun(GDevice& dc, const PStcDesign& stitches, int a, int b, const std::function<bool(int)>& shown,
                   const GColor* grey, double scale) {
    const int n = stitches.getStcNumber();
    // A line needs a stitch after a; otherwise nothing is drawn and the pen is left untouched.
    if (a < 0 || a + 1 >= n) return;
    // A b past the end stops at the last stitch: 10 stitches and b = 20 draw up to index 9.
    b = std::min(b, n - 1);
    GLineBatch lines(dc);
    const GPen kept = dc.getPen();
    const ThreadPalette& palette = stitches.getStcPalette();
    // A colour index outside the palette falls back to the colour of the pen the device came with.
    auto threadColour = [&](const PStitch& s) {
        int i = s.getColor();
        return i >= 0 && i < palette.length() ? GColor(palette[i].colour) : kept.getColor();
    };
    auto at = [&](const PStitch& s) { return DPoint(s.x * scale, s.y * scale); };
    const PStcNode* node = stitches.getStitchNode(a);
    GColor colour = grey ? *grey : threadColour(node->getStitch());
    dc.setPen(GPen(colour, 0, kSolid));
    dc.moveTo(at(node->getStitch()));
    bool afterHidden = false;
    for (int i = a + 1; i <= b; ++i) {
        ++node;  // the list holds its stitches in order
        const PStitch& s = node->getStitch();
        // The position still moves along, so the next shown line starts at the last hidden stitch
        // and does not bridge the gap.
        if (shown && !shown(i)) {
            dc.moveTo(at(s));
            afterHidden = true;
            continue;
        }
        const int flags = s.getFlags();
        if (grey) {
            bool special = movesWithoutSewing(flags) || flags == PSF_ColorChange;
            dc.setPen(special ? GPen(GColor(64, 64, 64), 0, kDashed) : GPen(*grey, 0, kSolid));
            dc.lineTo(at(s));
            continue;
        }
        // A colour change may lie among the hidden stitches, so the carried colour cannot be
        // relied on after them.
        if (afterHidden || flags == PSF_ColorChange) colour = threadColour(s);
        afterHidden = false;
        bool dashed = flags == PSF_ColorChange || movesWithoutSewing(flags);
        dc.setPen(GPen(colour, 0, dashed ? kDashed : kSolid));
        dc.lineTo(at(s));
    }
    dc.setPen(kept);
}
