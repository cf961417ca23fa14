/*
 * Offers symbols in a drop list with pictures, each loaded from a .pcx file named after the symbol
 * in the workstation's symbol folder.
 */
#include "corvane/PSymbolCombo.h"
#include "corrith/corrith.h"
#include "corvane/PictureFiles.h"
#include "kestrow/PPicture.h"
#include <algorithm>

namespace {
constexpr int kDefaultSide = 25;  // pixels
}  // namespace

PSymbolCombo::PSymbolCombo(PWindowObject* parent, int id, int x, int y, int w, int h, uint16_t style, int kind,
                           int keepStrings, PAppInterface* app)
    : PPictureCombo(parent, id, x, y, w, h, style, kind, keepStrings, app) {
    addDefaultPicture(kDefaultSide, kDefaultSide);
}

PSymbolCombo::PSymbolCombo(PWindowObject* parent, int id, uint16_t style, PAppInterface* app)
    : PPictureCombo(parent, id, style, app) {
    addDefaultPicture(kDefaultSide, kDefaultSide);
    setupWindow();
}

PSymbolCombo::~PSymbolCombo() {
    // Ends a running load before the base class part of the combo is destroyed.
    if (isLoading()) KillWorkerThread();
}

PString PSymbolCombo::GetSymbolFileName(const PString& name) const {
    PProfileWorkstationContext* ws = appWorkstation();
    return pictures::withBackslash(ws ? ws->getSymbolPath() : PString()) + name + ".pcx";
}

HBITMAP PSymbolCombo::GetSymbolBitmap(const PString& name) {
    if (stopRequested()) return nullptr;
    PPicture picture;
    // A file that cannot be loaded gives null; no picture is drawn in its place.
    if (!picture.load(GetSymbolFileName(name))) return nullptr;
    return picture.makeBitmap();
}

// Rows are at least 28 pixels high: a cell of 25 gives 28, a cell of 40 gives 40. The item index
// is ignored, so rows do not differ.
int PSymbolCombo::CalcItemHeight(int) { return std::max(28, cellHeight()); }
