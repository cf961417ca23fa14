/*
 * Lays out, paints and hit-tests the rows of a film strip, held as a tree of linked rows under a
 * root. Drawing, hit-testing and the search for a row's top walk the tree in the same order and
 * share one running position, which each layer moves down by its row height. They agree on where a
 * row lies only as long as those steps match, so a change to one walk or to the row height
 * concerns the others too. A collapsed layer leaves out its children in each walk and in the
 * height.
 */
#include "threads/FilmStripData.h"
#include "kestrow/GColor.h"
#include "threads/CFilmStripCtrl.h"
#include "threads/FilmStripDraw.h"
#include "threads/FilmStripPictures.h"

using namespace filmstrip;

CFilmStripData::~CFilmStripData() {
    // The links are plain pointers and are only cleared here: destroying a row does not destroy
    // its children or siblings.
    next_ = parent_ = firstChild_ = nullptr;
    owner_ = nullptr;
    caption_.Empty();
}

void CFilmStripData::setShowDetails(int on) {
    showDetails_ = on ? 1 : 0;
    // Passes the setting down to the rows that hang below at this moment, at every depth.
    for (CFilmStripData* c = firstChild_; c; c = c->getNext()) c->setShowDetails(on);
}

void CFilmStripData::setShowLayerIcons(int on) {
    showLayerIcons_ = on ? 1 : 0;
    for (CFilmStripData* c = firstChild_; c; c = c->getNext()) c->setShowLayerIcons(on);
}

COLORREF textColourOn(COLORREF fill) {
    // The sum of the three channels stands for brightness: yellow gives 255 + 255 + 0 = 510 and
    // takes black text, blue gives 255 and takes white.
    return GetRValue(fill) + GetGValue(fill) + GetBValue(fill) >= 380 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

COLORREF elementRowColour() { return GColor::LightGrey.getColorRef(); }

// ---- root ----

void CFilmStripRootData::draw(CDC* dc, CRect clip, CPoint* pos, CImageList* layerIcons, CImageList* thumbnails) {
    for (CFilmStripData* c = firstChild_; c; c = c->getNext())
        if (c->isLayer()) c->draw(dc, clip, pos, layerIcons, thumbnails);
}

int CFilmStripRootData::hitTest(CRect clip, CPoint point, CPoint* pos, CFilmStripData** hitItem, CRect* hitRect,
                                int* hitPart) {
    // A layer that is missed leaves pos below its rows, which is where the next layer has to be
    // tested.
    for (CFilmStripData* c = firstChild_; c; c = c->getNext())
        if (c->isLayer() && c->hitTest(clip, point, pos, hitItem, hitRect, hitPart)) return 1;
    return 0;
}

int CFilmStripRootData::findItemTop(CFilmStripData* target, CRect clip, CPoint* pos, int* top) {
    for (CFilmStripData* c = firstChild_; c; c = c->getNext())
        if (c->findItemTop(target, clip, pos, top)) return 1;
    return 0;
}

int CFilmStripRootData::getHeight(int withChildren) {
    // The root has no row of its own, so it has no height without its children.
    if (!withChildren) return 0;
    int h = 0;
    for (CFilmStripData* c = firstChild_; c; c = c->getNext()) h += c->getHeight(1);
    return h;
}

// ---- layer rows ----

CRect CFilmStripLayerData::expandRect(int x, int y) const {
    // The other marks are placed from this box, each 5 pixels after the one before. From x = 0
    // with icons, the box spans 5 to 18, the icon 23 to 55, the eye 60 to 78 and the lock 83 to
    // 101, and the caption starts at 106. Without icons the eye moves up to 23 and the caption to
    // 69.
    return CRect(x + 5, y + (showLayerIcons_ ? 13 : 3), x + 18, y + (showLayerIcons_ ? 26 : 16));
}

CRect CFilmStripLayerData::getIconRect(int x, int y) const {
    const CRect box = expandRect(x, y);
    return CRect(box.right + 5, y + 4, box.right + 37, y + 36);
}

CRect CFilmStripLayerData::eyeRect(int x, int y) const {
    if (showLayerIcons_) {
        const CRect icon = getIconRect(x, y);
        return CRect(icon.right + 5, y + 11, icon.right + 23, y + 29);
    }
    const CRect box = expandRect(x, y);
    return CRect(box.right + 5, y + 1, box.right + 23, y + 19);
}

CRect CFilmStripLayerData::lockRect(int x, int y) const {
    const CRect eye = eyeRect(x, y);
    return CRect(eye.right + 5, eye.top, eye.right + 23, eye.bottom);
}

void CFilmStripLayerData::drawRow(CDC* dc, CRect clip, CPoint* pos, COLORREF fillColour, CImageList* layerIcons) {
    const int x = pos->x, y = pos->y, h = rowHeight();
    if (overlaps(clip, y, y + h)) {
        Pictures& p = pictures();
        const CRect row(x, y, clip.right, y + h);
        fill(dc, row, selected_ ? sys(COLOR_HIGHLIGHT) : fillColour);
        line(dc, x, y, clip.right, y);
        icon(dc, expanded_ ? p.expanded : p.collapsed, expandRect(x, y));
        if (showLayerIcons_) {
            // The picture is asked for only when the row is actually painted. If the index is
            // still negative afterwards, just the frame is drawn.
            if (iconIndex_ < 0 && owner_) owner_->ensureItemPicture(this);
            CRect r = getIconRect(x, y);
            if (iconIndex_ >= 0 && layerIcons) picture(dc, *layerIcons, iconIndex_, r.TopLeft());
            r.InflateRect(2, 2);
            etched(dc, r);
        }
        // The marks say what all, none or some of the segments are.
        int visible = 0, hidden = 0, locked = 0, unlocked = 0;
        // These are flags and not counts, so the walk can stop once all four are set, which spares
        // long layers with mixed states.
        for (CFilmStripData* c = firstChild_; c && !(visible && hidden && locked && unlocked); c = c->getNext()) {
            if (!c->isSeg()) continue;
            (c->isVisible() ? visible : hidden) = 1;
            (c->isLocked() ? locked : unlocked) = 1;
        }
        icon(dc, hidden && visible ? p.eyePale : hidden ? p.cross : p.eye, eyeRect(x, y));
        // With no segments none of the flags is set, and the row shows the plain eye and the
        // closed lock.
        icon(dc, locked && unlocked ? p.lockPale : unlocked ? p.lockOpen : p.lockClosed, lockRect(x, y));
        // The caption's colour is chosen against the fill really painted, which is the highlight
        // when the row is selected.
        const COLORREF shown = selected_ ? sys(COLOR_HIGHLIGHT) : fillColour;
        const CRect lock = lockRect(x, y);
        const int captionTop = showLayerIcons_ ? y + 10 : y;
        text(dc, getCaption(), CRect(lock.right + 5, captionTop, clip.right, captionTop + 20), 15, textColourOn(shown),
             DT_LEFT | DT_VCENTER);
        if (focused_) {
            CRect f = row;
            f.InflateRect(-2, -2);
            focus(dc, f);
        }
    }
    // Moves on even when the row lay outside the clip and was not painted; otherwise the rows
    // below would be drawn too high.
    pos->y += h;
}

void CFilmStripLayerData::drawChildren(CDC* dc, CRect clip, CPoint* pos, CImageList* layerIcons,
                                       CImageList* thumbnails) {
    if (expanded_)
        for (CFilmStripData* c = firstChild_; c; c = c->getNext())
            if (c->isSeg()) c->draw(dc, clip, pos, layerIcons, thumbnails);
    // Each layer row draws only its top edge, so the last layer closes the strip. If its rows end
    // at 100, the line goes to 99, the last pixel line they cover, and pos stays there.
    if (!next_) {
        pos->y -= 1;
        line(dc, pos->x, pos->y, clip.right, pos->y);
    }
}

void CFilmStripLayerData::draw(CDC* dc, CRect clip, CPoint* pos, CImageList* layerIcons, CImageList* thumbnails) {
    drawRow(dc, clip, pos, backgroundColour_, layerIcons);
    drawChildren(dc, clip, pos, layerIcons, thumbnails);
}

int CFilmStripLayerData::hitTest(CRect clip, CPoint point, CPoint* pos, CFilmStripData** hitItem, CRect* hitRect,
                                 int* hitPart) {
    if (!hitItem) return 0;
    const int x = pos->x, y = pos->y, h = rowHeight();
    struct Part {
        CRect r;
        int code;
    } parts[] = {{expandRect(x, y), kHitExpand}, {eyeRect(x, y), kHitEye}, {lockRect(x, y), kHitLock}};
    // The marks are tried before the row as a whole, which would otherwise claim their clicks.
    for (const Part& part : parts)
        if (part.r.PtInRect(point)) {
            *hitItem = this;
            if (hitRect) *hitRect = part.r;
            if (hitPart) *hitPart = part.code;
            return 1;
        }
    // Only the height is compared, so x does not matter here. Both ends count: a point exactly at
    // y + h goes to this row and not to the one below, which is tested later.
    if (point.y >= y && point.y <= y + h) {
        *hitItem = this;
        if (hitRect) *hitRect = CRect(clip.left, y, clip.right, y + h);
        if (hitPart) *hitPart = kHitRow;
        return 1;
    }
    pos->y += h;
    if (expanded_)
        for (CFilmStripData* c = firstChild_; c; c = c->getNext())
            if (c->hitTest(clip, point, pos, hitItem, hitRect, hitPart)) return 1;
    return 0;
}

int CFilmStripLayerData::findItemTop(CFilmStripData* target, CRect clip, CPoint* pos, int* top) {
    if (target == this) {
        if (top) *top = pos->y;
        return 1;
    }
    pos->y += rowHeight();
    // Children of a collapsed layer take up no space, so a search for one of them gives 0 until
    // the layer is expanded.
    if (expanded_)
        for (CFilmStripData* c = firstChild_; c; c = c->getNext())
            if (c->findItemTop(target, clip, pos, top)) return 1;
    return 0;
}

int CFilmStripLayerData::getHeight(int withChildren) {
    int h = rowHeight();
    // Counts children under the same condition as drawing does, so a collapsed layer is just one
    // row high.
    if (expanded_ && withChildren)
        for (CFilmStripData* c = firstChild_; c; c = c->getNext()) h += c->getHeight(1);
    return h;
}

// ---- element rows ----

void CFilmStripElementData::draw(CDC* dc, CRect clip, CPoint* pos, CImageList* layerIcons, CImageList* thumbnails) {
    // Uses the common element colour in place of the row's own background; the rest is painted as
    // for a layer.
    drawRow(dc, clip, pos, elementRowColour(), layerIcons);
    drawChildren(dc, clip, pos, layerIcons, thumbnails);
}

CString CFilmStripElementData::getCaption() const { return CString(element_.getName().str()); }

void CFilmStripElementData::setCaption(const CString& caption) {
    caption_ = caption;
    // The element's name is what getCaption returns, so setting caption_ alone would not change
    // the text shown.
    element_.setName(PString(caption.GetString()));
}
