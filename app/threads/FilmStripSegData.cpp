/*
 * Lays out, paints and hit-tests the segment rows and the stitch-client rows beneath them. A row
 * stores no position: its rectangles are worked out from its top-left corner, one from the next,
 * so that drawing, hit testing, searching and measuring agree, and pos->y is handed from row to
 * row. The subclasses add buttons and detail lines. What they show is copied from the settings
 * when a segment or client is set, so after a setting changes the matching refresh or read method
 * must run before the row is painted again.
 */
#include "threads/FilmStripSegData.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/LetteringSegments.h"
#include "jorlane/StitchClient.h"
#include "kestrow/PStringResManager.h"
#include "tamsic/tamsic.h"
#include "threads/CFilmStripCtrl.h"
#include "threads/FilmStripDraw.h"
#include "threads/FilmStripPictures.h"

using namespace filmstrip;

namespace {
CString str(int id) { return CString(getStringResManager()->get(id).str()); }

CString joined(const CString& a, const char* gap, const CString& b) {
    CString s = a;
    s += gap;
    s += b;
    return s;
}

// Compares the labels themselves and not their addresses; a null setting or one without a label
// doesn't match.
bool labelled(const PSetting* s, const PLabel& label) { return s && s->getLabel() && *s->getLabel() == label; }

// The text and chosen index of the client's setting with the label.
const PSetting* clientSetting(const StitchClientBase* client, const PLabel& label) {
    return client ? client->getSetting(label) : nullptr;
}

// The command icons inside a button, greyed for a locked row.
void commandIcon(CDC* dc, const CRect& button, int index, int locked, CImageList& normal, CImageList& grey) {
    CRect inner = button;
    // Two pixels off each side centre a 20-pixel icon in the 24-pixel button.
    inner.InflateRect(-2, -2);
    // An index of -1 leaves the button face blank.
    if (index >= 0) picture(dc, locked ? grey : normal, index, inner.TopLeft());
}

// Returns the code on a hit and 0 on a miss. As 0 is also kHitRow, a plain row hit can't be
// reported through here. The right and bottom edges count as outside.
int hitIn(const CRect& r, CPoint p, int code, CRect* out) {
    if (!r.PtInRect(p)) return 0;
    if (out) *out = r;
    return code;
}
}  // namespace

// Asks the segment for its settings anew at each call and returns the first with the label, or
// null when the segment or the setting is missing.
PSetting* segmentSetting(GenericSegment* segment, const PLabel& label) {
    if (!segment) return nullptr;
    PList<PSetting*> settings;
    segment->getSettingList(settings);
    for (PSetting* s : settings)
        if (labelled(s, label)) return s;
    return nullptr;
}

PSetting* startCommandOf(GenericSegment* segment) { return segmentSetting(segment, gStartCmd); }
PSetting* stopCommandOf(GenericSegment* segment) { return segmentSetting(segment, gStopCmd); }

// ---- the plain segment row ----

CRect CFilmStripSegData::numberRect(int x, int y) const {
    // With details the number comes first, at x + 5. Without them the expand box stands there and
    // pushes the number to x + 23.
    if (showDetails_) return CRect(x + 5, y + 15, x + 40, y + 33);
    const CRect box = expandRect(x, y);
    return CRect(box.right + 5, y + 14, box.right + 40, y + 32);
}

CRect CFilmStripSegData::getThumbnailRect(int x, int y) const {
    const CRect n = numberRect(x, y);
    // With details the picture covers x + 45 to x + 125 and y + 17 to y + 97. Without them it
    // covers x + 63 to x + 95 and y + 7 to y + 39, which leaves 7 pixels above and below in the
    // 46-pixel row.
    const int s = showDetails_ ? 80 : 32, top = showDetails_ ? y + 17 : y + 7;
    return CRect(n.right + 5, top, n.right + 5 + s, top + s);
}

CRect CFilmStripSegData::expandRect(int x, int y) const {
    if (!showDetails_) return CRect(x + 5, y + 16, x + 18, y + 29);
    // Below the thumbnail, which stands right of the number.
    const int thumbBottom = y + 17 + 80;
    return CRect(x + 5, thumbBottom + 5, x + 18, thumbBottom + 18);
}

CRect CFilmStripSegData::eyeRect(int x, int y) const {
    // With details the eye and the lock stand in a column under the number, at y + 38 and y + 61;
    // without them they follow the thumbnail, at x + 100 and x + 123.
    if (showDetails_) {
        const CRect n = numberRect(x, y);
        return CRect(x + 13, n.bottom + 5, x + 31, n.bottom + 23);
    }
    const CRect t = getThumbnailRect(x, y);
    return CRect(t.right + 5, y + 14, t.right + 23, y + 32);
}

CRect CFilmStripSegData::lockRect(int x, int y) const {
    const CRect e = eyeRect(x, y);
    if (showDetails_) return CRect(e.left, e.bottom + 5, e.left + 18, e.bottom + 23);
    return CRect(e.right + 5, e.top, e.right + 23, e.bottom);
}

CRect CFilmStripSegData::menuRect(int x, int y) const {
    // With details the menu, start and stop buttons form a column at x + 130, with tops at y + 17,
    // y + 46 and y + 75. Without them they form a line at x + 146, x + 175 and x + 204.
    if (showDetails_) {
        const CRect t = getThumbnailRect(x, y);
        return CRect(t.right + 5, t.top, t.right + 29, t.top + 24);
    }
    const CRect l = lockRect(x, y);
    return CRect(l.right + 5, y + 11, l.right + 29, y + 35);
}

CRect CFilmStripSegData::getStartButtonRect(int x, int y) const {
    const CRect m = menuRect(x, y);
    if (showDetails_) return CRect(m.left, m.bottom + 5, m.left + 24, m.bottom + 29);
    return CRect(m.right + 5, m.top, m.right + 29, m.bottom);
}

CRect CFilmStripSegData::getStopButtonRect(int x, int y) const {
    const CRect s = getStartButtonRect(x, y);
    if (showDetails_) return CRect(s.left, s.bottom + 5, s.left + 24, s.bottom + 29);
    return CRect(s.right + 5, s.top, s.right + 29, s.bottom);
}

CRect CFilmStripSegData::captionRect(CRect clip, int x, int y) const {
    if (showDetails_) {
        const CRect m = menuRect(x, y);
        return CRect(m.right + 5, m.top, clip.right, m.top + 30);
    }
    const CRect s = getStopButtonRect(x, y);
    // Starts after the stop button's place even in rows that draw no such button, so the captions
    // line up at x + 233.
    return CRect(s.right + 5, y + 8, clip.right, y + 38);
}

CRect CFilmStripSegData::detailRect(CRect clip, int x, int y, int lineNo) const {
    const CRect c = captionRect(clip, x, y);
    return CRect(c.left, c.bottom + 30 * lineNo, clip.right, c.bottom + 30 * (lineNo + 1));
}

CRect CFilmStripSegData::getHeaderRect(CRect clip, int x, int y) const {
    int bottom = y + 46;
    // With details the row is 120 pixels high when it has children, to make room for the expand
    // box, and 112 when it has none. Without details it is 46 either way.
    if (showDetails_) bottom = firstChild_ ? expandRect(x, y).bottom + 5 : getThumbnailRect(x, y).bottom + 15;
    return CRect(x, y, clip.right, bottom);
}

CRect CFilmStripSegPatternData::getHeaderRect(CRect clip, int x, int y) const {
    // The second detail line ends at y + 107, below the thumbnail, so a childless row needs 122
    // pixels and not 112. With children the plain header of 120 already holds both lines.
    if (showDetails_ && !firstChild_) return CRect(x, y, clip.right, detailRect(clip, x, y, 1).bottom + 15);
    return CFilmStripSegData::getHeaderRect(clip, x, y);
}

CRect CFilmStripSegData::getFullRect(CRect clip, int x, int y) const {
    CRect r = getHeaderRect(clip, x, y);
    // The bottom is the running position: a sub-row starts where the one before it ended. A row
    // without details and with two plain clients gives 46 + 40 + 40 = 126.
    if (expanded_)
        for (CFilmStripData* c = firstChild_; c; c = c->getNext())
            if (c->isClient()) r.bottom = static_cast<CFilmStripClientData*>(c)->getRowRect(clip, x, r.bottom).bottom;
    // Room for the line that draw puts between this row and its next sibling; findItemTop adds the
    // same pixel.
    if (next_) r.bottom += 1;
    return r;
}

int CFilmStripSegData::getHeight(int) {
    // The clip sets nothing but the right edges, so an empty one gives the true height. Whether
    // children count is decided by expanded_, not by the argument.
    const CRect r = getFullRect(CRect(0, 0, 0, 0), 0, 0);
    return r.Height();
}

int CFilmStripSegData::isLocked() const { return segment_ && segment_->isLocked() ? 1 : 0; }

void CFilmStripSegData::setSegment(GenericSegment* segment) {
    segment_ = segment;
    // Setting null drops the segment and leaves the menu flag as it was.
    if (!segment) return;
    if (segment->isTextSeg()) {
        const auto* text = static_cast<const PGTextBase*>(segment);
        // Text taken from a quick name or quick text gets no settings menu.
        if (text->getFromQuickName() || text->getFromQuickText()) {
            hasMenuButton_ = 0;
            return;
        }
    }
    if (!segment->isPathSeg()) {
        hasMenuButton_ = 1;
        return;
    }
    const auto* path = static_cast<const PathSeg*>(segment);
    // Without stitch clients there is no type to judge by, so the menu flag keeps its value.
    if (path->getStitchClients().isEmpty()) return;
    const int type = path->getStitchClientType();
    hasMenuButton_ = type == 11 || type == 12 ? 0 : 1;
}

void CFilmStripSegData::draw(CDC* dc, CRect clip, CPoint* pos, CImageList* layerIcons, CImageList* thumbnails) {
    const int x = pos->x, y = pos->y;
    const CRect full = getFullRect(clip, x, y);
    // Rows outside the clip skip the painting but still move pos->y below, or the rows after them
    // would be drawn too high.
    const bool paints = overlaps(clip, full.top, full.bottom);
    Pictures& p = pictures();
    const COLORREF ink = sys(selected_ ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    if (paints) {
        // Covers the expanded sub-rows as well. They paint no background themselves and choose
        // their ink by their own selected flag, so that flag has to agree with this one.
        if (selected_) fill(dc, full, sys(COLOR_HIGHLIGHT));
        if (focused_) {
            CRect f = full;
            f.InflateRect(-2, -2);
            focus(dc, f);
        }
        if (segment_)
            text(dc, format("%i", segment_->getIndex() + 1), numberRect(x, y), 15, ink, DT_CENTER | DT_VCENTER);
        CRect eye = eyeRect(x, y), lock = lockRect(x, y);
        icon(dc, visible_ ? p.eye : p.cross, eye);
        // The frame goes 2 pixels outside the icon, so its edge doesn't cover the picture.
        eye.InflateRect(2, 2);
        etched(dc, eye);
        icon(dc, isLocked() ? p.lockClosed : p.lockOpen, lock);
        lock.InflateRect(2, 2);
        etched(dc, lock);
        // Asked for here, inside the clip test, so pictures are requested just for rows that come
        // into view. The index is tested again afterwards, since there may still be none.
        if (pictureIndex_ < 0 && owner_) owner_->ensureItemPicture(this);
        CRect thumb = getThumbnailRect(x, y);
        if (pictureIndex_ >= 0 && thumbnails) picture(dc, *thumbnails, pictureIndex_, thumb.TopLeft());
        thumb.InflateRect(2, 2);
        etched(dc, thumb);
        text(dc, getCaption(), captionRect(clip, x, y), 16, ink, DT_LEFT | DT_VCENTER);
        if (hasMenuButton_) {
            const CRect m = menuRect(x, y);
            pushButton(dc, m, menuPressed_);
            picture(dc, isLocked() ? p.arrowGrey : p.arrow, 0, CPoint(m.left + 2, m.top + 2));
        }
        // Detail lines have their place in the tall layout alone; the 46-pixel row has no room for
        // them.
        if (showDetails_)
            for (int i = 0; i < detailLines(); ++i)
                text(dc, detailText(i), detailRect(clip, x, y, i), 15, ink, DT_LEFT | DT_VCENTER);
        drawButtons(dc, x, y);
    }
    const CRect header = getHeaderRect(clip, x, y);
    if (firstChild_ && paints) icon(dc, expanded_ ? p.expanded : p.collapsed, expandRect(x, y));
    // The children start under the header, not under the full rectangle, which already includes
    // them.
    pos->y = header.bottom;
    if (expanded_)
        for (CFilmStripData* c = firstChild_; c; c = c->getNext()) c->draw(dc, clip, pos, layerIcons, thumbnails);
    if (next_) {
        line(dc, pos->x, pos->y, clip.right, pos->y);
        // The line takes one pixel, the same one getFullRect adds.
        pos->y += 1;
    }
}

int CFilmStripSegData::hitTest(CRect clip, CPoint point, CPoint* pos, CFilmStripData** hitItem, CRect* hitRect,
                               int* hitPart) {
    // Without a place to put the item nothing is tested, and pos->y stays where it was.
    if (!hitItem) return 0;
    const int x = pos->x, y = pos->y;
    const CRect full = getFullRect(clip, x, y);
    if (!full.PtInRect(point)) {
        // The full rectangle includes the children and the dividing line, so the next sibling's
        // test starts at its own top.
        pos->y = full.bottom;
        return 0;
    }
    auto part = [&](int code, const CRect& r) {
        *hitItem = this;
        if (hitRect) *hitRect = r;
        if (hitPart) *hitPart = code;
        return 1;
    };
    CRect r;
    // The subclass's buttons come first; a 0 from hitButtons means none of them was hit.
    if (int code = hitButtons(point, x, y, &r)) return part(code, r);
    if (menuRect(x, y).PtInRect(point) && hasMenuButton_) return part(kHitMenu, menuRect(x, y));
    // A point in the menu's place on a row without that button skips the other parts and ends as a
    // plain row hit.
    if (!menuRect(x, y).PtInRect(point)) {
        if (lockRect(x, y).PtInRect(point)) return part(kHitLock, lockRect(x, y));
        if (eyeRect(x, y).PtInRect(point)) return part(kHitEye, eyeRect(x, y));
        if (expandRect(x, y).PtInRect(point)) return part(kHitExpand, expandRect(x, y));
        if (expanded_ && firstChild_) {
            // Sub-rows start under the header, as in draw, and each miss moves this point past one
            // of them.
            CPoint child(x, getHeaderRect(clip, x, y).bottom);
            for (CFilmStripData* c = firstChild_; c; c = c->getNext()) {
                CFilmStripData* item = nullptr;
                CRect cr;
                int code = 0;
                if (c->hitTest(clip, point, &child, &item, &cr, &code)) {
                    // A button of a sub-row is reported with the sub-row as the item. Anywhere
                    // else on it counts as this segment's row, with the full rectangle, so such a
                    // click picks the whole segment.
                    if (code != kHitRow) {
                        *hitItem = item;
                        if (hitRect) *hitRect = cr;
                        if (hitPart) *hitPart = code;
                        return 1;
                    }
                    return part(kHitRow, full);
                }
            }
        }
    }
    return part(kHitRow, full);
}

int CFilmStripSegData::findItemTop(CFilmStripData* target, CRect clip, CPoint* pos, int* top) {
    if (target == this) {
        if (top) *top = pos->y;
        return 1;
    }
    // From here the steps match getFullRect: header, expanded children, dividing pixel. In a
    // collapsed row the children are passed over, so a hidden target isn't found.
    pos->y = getHeaderRect(clip, pos->x, pos->y).bottom;
    if (expanded_)
        for (CFilmStripData* c = firstChild_; c; c = c->getNext())
            if (c->findItemTop(target, clip, pos, top)) return 1;
    if (next_) pos->y += 1;
    return 0;
}

// ---- command rows ----

void CFilmStripSegCmdsData::readCommands() {
    if (!segment_) return;
    PList<PSetting*> settings;
    segment_->getSettingList(settings);
    for (PSetting* s : settings) {
        if (labelled(s, gStartCmd)) {
            // The chosen index is also the index of the picture in the command icon lists.
            startIcon_ = s->getSelectedInd();
            hasStartCommand_ = 1;
        } else if (labelled(s, gStopCmd)) {
            stopIcon_ = s->getSelectedInd();
            hasStopCommand_ = 1;
        }
    }
}

void CFilmStripSegCmdsData::setSegment(GenericSegment* segment) {
    // Takes the place of the plain row's version and doesn't call it, so the tests on text and
    // path segments don't apply and the menu button is there for any segment.
    segment_ = segment;
    if (!segment) return;
    readCommands();
    hasMenuButton_ = 1;
}

// Meant for a row that already has its segment: copies the chosen commands again and passes the
// request on to the client rows. A command the segment doesn't offer leaves its icon and flag
// untouched.
void CFilmStripSegCmdsData::refreshCommandIcons() {
    if (PSetting* s = startCommandOf(segment_)) {
        startIcon_ = s->getSelectedInd();
        hasStartCommand_ = 1;
    }
    if (PSetting* s = stopCommandOf(segment_)) {
        stopIcon_ = s->getSelectedInd();
        hasStopCommand_ = 1;
    }
    for (CFilmStripData* c = firstChild_; c; c = c->getNext())
        if (c->isClient()) static_cast<CFilmStripClientData*>(c)->refreshClientCommandIcons();
}

void CFilmStripSegCmdsData::refreshClientPatterns() {
    for (CFilmStripData* c = firstChild_; c; c = c->getNext())
        if (c->isComplexClient()) static_cast<CFilmStripComplexClientData*>(c)->readPatternDetails();
}

void CFilmStripSegCmdsData::drawButtons(CDC* dc, int x, int y) {
    Pictures& p = pictures();
    // A button is drawn once its setting has been found in the segment, even if the icon index is
    // -1.
    if (hasStartCommand_) {
        const CRect r = getStartButtonRect(x, y);
        pushButton(dc, r, startPressed_);
        commandIcon(dc, r, startIcon_, isLocked(), p.commands, p.commandsGrey);
    }
    if (hasStopCommand_) {
        const CRect r = getStopButtonRect(x, y);
        pushButton(dc, r, stopPressed_);
        commandIcon(dc, r, stopIcon_, isLocked(), p.commands, p.commandsGrey);
    }
}

int CFilmStripSegCmdsData::hitButtons(CPoint point, int x, int y, CRect* rect) const {
    if (int code = hitIn(getStartButtonRect(x, y), point, kHitStart, rect)) return code;
    return hitIn(getStopButtonRect(x, y), point, kHitStop, rect);
}

void CFilmStripRunData::setSegment(GenericSegment* segment) {
    // Must come first: it stores the segment that refreshRunStyle reads.
    CFilmStripSegCmdsData::setSegment(segment);
    refreshRunStyle();
}

void CFilmStripRunData::refreshRunStyle() {
    // If the segment lacks the setting, the former text stays.
    if (PSetting* s = segmentSetting(segment_, gRunStyle)) runStyle_ = CString(s->getString().str());
}

CString CFilmStripRunData::detailText(int) const { return joined(str(201), "", runStyle_); }

void CFilmStripCrossData::setSegment(GenericSegment* segment) {
    CFilmStripSegCmdsData::setSegment(segment);
    refreshStitchType();
}

void CFilmStripCrossData::refreshStitchType() {
    if (PSetting* s = segmentSetting(segment_, gStitchType)) stitchType_ = CString(s->getString().str());
}

CString CFilmStripCrossData::detailText(int) const { return joined(str(3041), " ", stitchType_); }

CString CFilmStripSegPatternData::detailText(int lineNo) const {
    return lineNo == 0 ? joined(str(1261), " ", fillType_) : joined(str(276), "", pattern_);
}

namespace {
// Fill type and pattern from a setting list: the type setting gives the
// text and the number that picks the pattern's setting.
template <class Find>
void readPattern(Find find, const PLabel& typeLabel, int satin, CString& fillType, CString& pattern) {
    // The lookup is passed in, so that segments and stitch clients share these rules.
    const PSetting* type = find(typeLabel);
    // A missing type setting counts as type 0.
    const int t = type ? type->getSelectedInd() : 0;
    if (type) fillType = CString(type->getString().str());
    // Stays null for types without a pattern setting, and the pattern text is then left alone. For
    // example, type 2 reads gProgrammedPattern for a complex fill but nothing for satin.
    const PLabel* from = nullptr;
    if (t == 1) from = &gCarveTilePattern;
    if (t == 0) from = satin ? &gTatamiPattern : &gFillPattern;
    if (!satin && (t == 2 || t == 3)) from = &gProgrammedPattern;
    if (from)
        if (const PSetting* s = find(*from)) pattern = CString(s->getString().str());
}
}  // namespace

void CFilmStripSatinData::setSegment(GenericSegment* segment) {
    CFilmStripSegCmdsData::setSegment(segment);
    readPatternDetails();
}

void CFilmStripSatinData::readPatternDetails() {
    if (!segment_) return;
    // Satin has its own type setting, and the 1 makes type 0 read the tatami pattern instead of
    // the fill pattern.
    readPattern([this](const PLabel& l) { return segmentSetting(segment_, l); }, gTatamiPatternType, 1, fillType_,
                pattern_);
}

void CFilmStripComplexData::setSegment(GenericSegment* segment) {
    CFilmStripSegCmdsData::setSegment(segment);
    readPatternDetails();
}

void CFilmStripComplexData::readPatternDetails() {
    if (!segment_) return;
    readPattern([this](const PLabel& l) { return segmentSetting(segment_, l); }, gFillPatternType, 0, fillType_,
                pattern_);
}

// ---- laser rows ----

void CFilmStripLaserData::setSegment(GenericSegment* segment) {
    segment_ = segment;
    if (!segment) return;
    // Laser rows read their place-stop choice and none of the start and stop commands.
    refreshPlaceStop();
    hasMenuButton_ = 1;
}

void CFilmStripLaserData::refreshPlaceStop() {
    if (!segment_) return;
    PList<PSetting*> settings;
    segment_->getSettingList(settings);
    for (PSetting* s : settings)
        if (labelled(s, gLaserPlaceStop)) placeStop_ = s->getSelectedInd();
}

void CFilmStripLaserData::drawButtons(CDC* dc, int x, int y) {
    Pictures& p = pictures();
    // The place-stop button takes the start button's place; hitButtons uses the same rectangle, so
    // the two must stay alike.
    const CRect r = getStartButtonRect(x, y);
    pushButton(dc, r, placeStopPressed_);
    commandIcon(dc, r, placeStop_, isLocked(), p.placeStop, p.placeStopGrey);
}

int CFilmStripLaserData::hitButtons(CPoint point, int x, int y, CRect* rect) const {
    return hitIn(getStartButtonRect(x, y), point, kHitPlaceStop, rect);
}

void CFilmStripLaserBitmapData::setSegment(GenericSegment* segment) {
    segment_ = segment;
    if (!segment) return;
    refreshExportMode();
    hasMenuButton_ = 1;
}

void CFilmStripLaserBitmapData::refreshExportMode() {
    // Any choice other than the first, index 0, turns the flag on.
    if (PSetting* s = segmentSetting(segment_, gLaserIsExportRaster)) exportFlag_ = s->getSelectedInd() != 0 ? 1 : 0;
}

CString CFilmStripLaserBitmapData::getCaption() const {
    if (!exportFlag_) return caption_;
    // The addition is made at each reading and caption_ stays bare, so it goes away once the flag
    // is off.
    CString s = joined(caption_, " (", str(4035));
    s += ")";
    return s;
}

// ---- client sub-rows ----

CRect CFilmStripClientData::swatchRect(int x, int y) const {
    // Without details, 121 puts the menu, start and stop buttons at x + 146, x + 175 and x + 204,
    // right under those of the segment row. With details, 80 puts the menu at x + 105.
    const int left = x + (showDetails_ ? 80 : 121);
    return CRect(left, y + 10, left + 20, y + 30);
}

CRect CFilmStripClientData::menuRect(int x, int y) const {
    const CRect s = swatchRect(x, y);
    // From y + 8 to y + 32 the button is centred on y + 20, like the swatch and the connecting
    // line.
    return CRect(s.right + 5, y + 8, s.right + 29, y + 32);
}

CRect CFilmStripClientData::startRect(int x, int y) const {
    const CRect m = menuRect(x, y);
    return CRect(m.right + 5, y + 8, m.right + 29, y + 32);
}

CRect CFilmStripClientData::stopRect(int x, int y) const {
    const CRect s = startRect(x, y);
    return CRect(s.right + 5, s.top, s.right + 29, s.bottom);
}

CRect CFilmStripClientData::captionRect(CRect clip, int x, int y) const {
    return CRect(stopRect(x, y).right + 5, y + 5, clip.right, y + 35);
}

// Every sub-row keeps a 5-pixel margin beneath it, the last one too: the
// rows are drawn, hit and measured by this one rectangle.
CRect CFilmStripClientData::getRowRect(CRect clip, int x, int y) const {
    // The caption ends at y + 35, so a plain sub-row is 40 pixels high.
    return CRect(x, y, clip.right, captionRect(clip, x, y).bottom + 5);
}

CRect CFilmStripComplexClientData::getRowRect(CRect clip, int x, int y) const {
    // Adds 30 pixels for each detail line: two of them make the row 35 + 60 + 5 = 100 pixels high.
    const int bottom = captionRect(clip, x, y).bottom + 30 * detailLines();
    return CRect(x, y, clip.right, bottom + 5);
}

// A sub-row has no lock or visibility of its own and follows its segment row; without a parent it
// counts as unlocked and visible.
int CFilmStripClientData::isLocked() const { return parent_ ? parent_->isLocked() : 0; }
int CFilmStripClientData::isVisible() const { return parent_ ? parent_->isVisible() : 1; }

void CFilmStripClientData::setStitchClient(StitchClientBase* client) {
    stitchClient_ = client;
    // With null the client is dropped, but the icons read earlier stay.
    if (client) refreshClientCommandIcons();
}

void CFilmStripClientData::refreshClientCommandIcons() {
    if (const PSetting* s = clientSetting(stitchClient_, gStartCmd)) startIcon_ = s->getSelectedInd();
    if (const PSetting* s = clientSetting(stitchClient_, gStopCmd)) stopIcon_ = s->getSelectedInd();
}

void CFilmStripComplexClientData::setStitchClient(StitchClientBase* client) {
    // Stores the client first, because readPatternDetails looks its settings up there.
    CFilmStripClientData::setStitchClient(client);
    if (client) readPatternDetails();
}

void CFilmStripComplexClientData::readPatternDetails() {
    const PSetting* type = clientSetting(stitchClient_, gFillPatternType);
    // Unlike in the segment rows, a missing type is not taken as 0: both texts stay as they are.
    if (!type) return;
    readPattern([this](const PLabel& l) { return clientSetting(stitchClient_, l); }, gFillPatternType, 0, fillType_,
                pattern_);
}

CString CFilmStripComplexClientData::detailText(int lineNo) const {
    return lineNo == 0 ? joined(str(1261), " ", fillType_) : joined(str(276), "", pattern_);
}

void CFilmStripClientData::draw(CDC* dc, CRect clip, CPoint* pos, CImageList* layerIcons, CImageList* thumbnails) {
    const int x = pos->x, y = pos->y;
    const CRect row = getRowRect(clip, x, y);
    if (overlaps(clip, row.top, row.bottom)) {
        Pictures& p = pictures();
        const COLORREF ink = sys(selected_ ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
        const CRect swatch = swatchRect(x, y);
        {
            CPen dotted(PS_DOT, 1, ink);
            // The inner block ends the pen's life early, so the former pen must be back in the
            // context before the closing brace.
            CPen* old = dc->SelectObject(&dotted);
            const int middle = y + 20;
            // With a sibling below, the upright runs the full height and joins that row's line; in
            // the last sub-row it stops at the middle and forms a corner. x + 11 is the middle of
            // the segment's expand box.
            line(dc, x + 11, y, x + 11, next_ ? row.bottom : middle);
            line(dc, x + 11, middle, swatch.left - 5, middle);
            dc->SelectObject(old);
        }
        fill(dc, swatch, backgroundColour_);
        text(dc, getCaption(), captionRect(clip, x, y), 15, ink, DT_LEFT | DT_VCENTER);
        const CRect m = menuRect(x, y);
        pushButton(dc, m, menuPressed_);
        picture(dc, isLocked() ? p.arrowGrey : p.arrow, 0, CPoint(m.left + 2, m.top + 2));
        pushButton(dc, startRect(x, y), startPressed_);
        commandIcon(dc, startRect(x, y), startIcon_, isLocked(), p.commands, p.commandsGrey);
        pushButton(dc, stopRect(x, y), stopPressed_);
        commandIcon(dc, stopRect(x, y), stopIcon_, isLocked(), p.commands, p.commandsGrey);
        const CRect caption = captionRect(clip, x, y);
        for (int i = 0; i < detailLines(); ++i)
            text(dc, detailText(i),
                 CRect(caption.left, caption.bottom + 30 * i, clip.right, caption.bottom + 30 * (i + 1)), 15, ink,
                 DT_LEFT | DT_VCENTER);
    }
    // Moved even when nothing was painted, so the next sub-row keeps its place.
    pos->y = row.bottom;
    if (expanded_)
        for (CFilmStripData* c = firstChild_; c; c = c->getNext())
            if (c->isStc()) c->draw(dc, clip, pos, layerIcons, thumbnails);
}

int CFilmStripClientData::hitTest(CRect clip, CPoint point, CPoint* pos, CFilmStripData** hitItem, CRect* hitRect,
                                  int* hitPart) {
    if (!hitItem) return 0;
    const int x = pos->x, y = pos->y;
    CRect r;
    int code = hitIn(menuRect(x, y), point, kHitMenu, &r);
    // Each test runs only if the ones before gave 0, so r keeps the rectangle of the part that was
    // hit.
    if (!code) code = hitIn(startRect(x, y), point, kHitStart, &r);
    if (!code) code = hitIn(stopRect(x, y), point, kHitStop, &r);
    if (code) {
        *hitItem = this;
        if (hitRect) *hitRect = r;
        if (hitPart) *hitPart = code;
        return 1;
    }
    const CRect row = getRowRect(clip, x, y);
    if (!row.PtInRect(point)) {
        pos->y = row.bottom;
        return 0;
    }
    *hitItem = this;
    if (hitRect) *hitRect = row;
    // The segment row that asked turns this code into a hit on itself, while the button codes
    // above pass through with this item.
    if (hitPart) *hitPart = kHitRow;
    return 1;
}

int CFilmStripClientData::findItemTop(CFilmStripData* target, CRect clip, CPoint* pos, int* top) {
    if (target == this) {
        if (top) *top = pos->y;
        return 1;
    }
    // No dividing pixel is added here, since sub-rows follow one another without a line.
    pos->y = getRowRect(clip, pos->x, pos->y).bottom;
    return 0;
}
