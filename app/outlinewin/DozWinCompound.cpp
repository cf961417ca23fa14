// The outline layer's combine and break-up rows.
#include "corvane/PTool.h"
#include "designwin/PCanvas.h"
#include "dialogs/LaserAppliqueOrderDlg.h"
#include "outlinewin/CombineKinds.h"
#include "outlinewin/CommandHandOver.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/OutlineSeams.h"

namespace {
namespace compoundrows {

// The one client type each combine kind from 3 on holds.
struct SameTypeKind {
    int clientType;
    int kind;
};
constexpr SameTypeKind kSameTypeKinds[] = {{0, 3}, {8, 4}, {2, 5}, {1, 6}, {24, 7}, {26, 8}, {28, 9}, {29, 10}};

}  // namespace compoundrows
}  // namespace

// Returns 0 when the selection cannot be combined; otherwise the kind follows from how many
// segments are artwork and which client type the rest share. Fewer than two segments, or one that
// is not a PathSeg, gives 0.
int classifyCombineSelection(const PSelection* selection) {
    using namespace compoundrows;
    if (!selection || selection->getSegments().length() < 2) return 0;
    // The -2 marks that no stitched segment has been seen yet, so the first one is not compared
    // with anything.
    int artwork = 0, stitched = 0, type = -2;
    bool oneType = true;
    for (GenericSegment* s : selection->getSegments()) {
        auto* p = dynamic_cast<PathSeg*>(s);
        if (!p) return 0;
        if (p->isArtworkSeg()) {
            ++artwork;
            continue;
        }
        ++stitched;
        // A stitched segment is compared with the one before it, and oneType never returns to
        // true: 8, 8 ends as kind 4, while 8, 2, 2 ends as 0.
        if (type != -2 && type != p->getStitchClientType()) oneType = false;
        type = p->getStitchClientType();
    }
    if (stitched == 0) return 1;
    // One stitched segment with artwork is kind 2 whatever its client type; two stitched ones with
    // artwork fall through to 0.
    if (stitched == 1 && artwork > 0) return 2;
    if (artwork > 0 || !oneType) return 0;
    for (const SameTypeKind& k : kSameTypeKinds)
        if (k.clientType == type) return k.kind;
    return 0;
}

int DozWin::combineSelection(PEvent&) {
    using namespace compoundrows;
    const int kind = classifyCombineSelection(getSelection(0));
    const auto& make = outlineSeams().makeCombineCmd;
    if (kind == 0 || !make) return 0;
    return outlinewin::handOverCommand(*this, make(this, kind));
}

int DozWin::breakupSelection(PEvent& e) {
    using namespace compoundrows;
    PSelection* selection = getSelection(0);
    const auto& make = outlineSeams().makeMultiBreakupCmd;
    if (!selection || selection->getSegments().isEmpty() || !make) return 0;
    // One segment whose break-up code is 0 refuses the command for the whole selection.
    for (GenericSegment* s : selection->getSegments()) {
        auto* p = dynamic_cast<PathSeg*>(s);
        if (!p || p->getBreakupCode(0) == 0) return 0;
    }
    int variant = 2, variantData = 0;
    double variantValue = 0;
    switch (e.getCommandId()) {
    case kCmdBreakup: variant = 2; break;
    case kCmdBreakupApplique: variant = 8; break;
    case kCmdAutoLaserApplique:
    case kCmdBreakupLaserApplique: {
        variant = e.getCommandId() == kCmdAutoLaserApplique ? 15 : 16;
        bool after = false;
        LaserAppliqueOrderDlg dialog(nullptr, &variantValue, &after);
        // Leaving the dialog without OK answers 1, not the 0 of a refused command, and no command
        // is built.
        if (dialog.DoModal() != IDOK) return 1;
        variantData = after ? 1 : 0;
        break;
    }
    default: return 0;
    }
    return outlinewin::handOverCommand(*this, make(this, variant, variantData, variantValue));
}
