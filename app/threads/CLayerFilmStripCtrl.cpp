/*
 * Builds and maintains a two-level list of design segments, in which consecutive segments on one
 * needle share a layer and a multi-colour segment goes into a layer marked with needle -1.
 * fillItems makes the whole list from the design; the on... handlers then patch it through
 * removeRow and insertSegmentRow, which merge and split layers so that the grouping still follows
 * design order. The rows_ map ties a segment to its current row and is the way back from a segment
 * to an item. Changing a row means deleting it and creating another, so row and layer pointers
 * held across such a call can be stale and must be looked up again.
 */
#include "threads/CLayerFilmStripCtrl.h"
#include "fosmere/PDesign.h"
#include "kestrow/PStringResManager.h"
#include "tamsic/tamsic.h"
#include "threads/FilmStripDraw.h"
#include "threads/FilmStripSegData.h"

namespace {
// Gives null both for a null row and for an item that is not a segment row, so callers can test
// the result alone.
GenericSegment* layerRowSegment(CFilmStripData* row) {
    return row && row->isSeg() ? static_cast<CFilmStripSegData*>(row)->getSegment() : nullptr;
}

// Strips blanks only, not tabs or line ends. The empty test comes first because back() on an empty
// string is undefined.
std::string trimmedRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}
}  // namespace

CLayerFilmStripCtrl::CLayerFilmStripCtrl(PDesign* design, IDesignWin* window) : CFilmStripCtrl(design, window) {}

CLayerFilmStripCtrl::~CLayerFilmStripCtrl() {
    bulkUpdate_ = 1;
    deleteAllItems();
    // The map holds bare pointers to items that have just been deleted, so it is emptied along
    // with them.
    rows_.clear();
}

const ThreadPalette& CLayerFilmStripCtrl::designPalette() const {
    // The static empty palette gives the returned reference something to bind to when there is no
    // design.
    static const ThreadPalette none;
    return design_ ? design_->getPalette() : none;
}

CFilmStripData* CLayerFilmStripCtrl::rowOf(GenericSegment* segment) const {
    auto it = rows_.find(segment);
    return it == rows_.end() ? nullptr : it->second;
}

CFilmStripData* CLayerFilmStripCtrl::layerOfSegment(GenericSegment* segment) const {
    CFilmStripData* row = rowOf(segment);
    return row ? row->getParent() : nullptr;
}

// One segment has at most one entry: a second registration replaces the first, and a null item
// removes it.
void CLayerFilmStripCtrl::registerSegmentItem(GenericSegment* segment, CFilmStripData* item) {
    if (item)
        rows_[segment] = item;
    else
        rows_.erase(segment);
}

// The item argument is ignored, so the entry goes even if it already points to a newer row. When a
// row is re-made, the old one must therefore be unregistered before the new one is registered.
void CLayerFilmStripCtrl::unregisterSegmentItem(GenericSegment* segment, CFilmStripData*) { rows_.erase(segment); }

// Walks from index in one direction to the nearest segment that has a row, stepping over those
// without one, such as hidden artwork. The segment at index itself is not tested. With step -1
// from index 4, if segment 3 has no row and segment 2 has one, segment 2 is returned.
GenericSegment* CLayerFilmStripCtrl::neighbourWithRow(int index, int step) const {
    if ((step != 1 && step != -1) || !design_) return nullptr;
    for (int i = index + step; i >= 0 && i < design_->numSegs(); i += step) {
        GenericSegment* s = design_->segment(i);
        if (!s) return nullptr;
        if (hasRow(s)) return s;
    }
    return nullptr;
}

int CLayerFilmStripCtrl::isMultiColourSegment(GenericSegment* segment) const {
    if (!segment) return 0;
    if (segment->isPathSeg()) {
        // A path segment is judged by the needles of its clients' thread settings. Clients without
        // a setting are skipped, so needles 2, none and 5 count as multi-colour, while 2, none and
        // 2 do not.
        const auto& clients = static_cast<PathSeg*>(segment)->getStitchClients();
        if (clients.length() <= 1) return 0;
        int first = -1;
        for (const auto& c : clients) {
            const PSetting* thread = c ? c->getSetting(gSegmentColor) : nullptr;
            if (!thread) continue;
            const int n = thread->getThreadIdentifier().needle;
            if (first < 0)
                first = n;
            else if (n != first)
                return 1;
        }
        return 0;
    }
    int colour = -1;
    for (const PStitch& s : segment->getStitches()) {
        if (!s.isNormal() && !s.isJump()) continue;
        // Only the low eight bits are compared, so stitch values 0x102 and 0x002 both give 2 and
        // count as one colour. Stitches that are neither normal nor jump were passed over above.
        const int c = s.getColor() & 0xFF;
        if (colour < 0)
            colour = c;
        else if (c != colour)
            return 1;
    }
    return 0;
}

CString CLayerFilmStripCtrl::layerCaption(int needle, const ThreadPalette& palette) const {
    const std::string word = trimmedRight(" " + getStringResManager()->get(147).str());
    // Needles count from 1 and palette entries from 0. With five entries, needle 5 reads entry 4,
    // while needle 6 gets an empty name instead of reading past the end.
    const std::string name = needle >= 1 && needle <= palette.length() ? palette[needle - 1].name.str() : "";
    return filmstrip::format("%s %i: %s", word.c_str(), needle, name.c_str());
}

CFilmStripData* CLayerFilmStripCtrl::createNeedleLayer(int needle, const ThreadPalette& palette,
                                                       CFilmStripData* after) {
    CFilmStripData* layer = createItem(layerCaption(needle, palette), 1, getRootItem(), after);
    if (!layer) return nullptr;
    layer->setNeedle(needle);
    layer->setBackgroundColour(needleColour(palette, needle));
    // A negative image index means the item has no picture yet; refreshPictures releases a picture
    // only when the index is 0 or more.
    layer->setImageIndex(-1);
    return layer;
}

CFilmStripData* CLayerFilmStripCtrl::createMultiColourLayer(CFilmStripData* after) {
    CString caption(" ");
    caption += getStringResManager()->get(3040).c_str();
    CFilmStripData* layer = createItem(caption, 1, getRootItem(), after);
    if (!layer) return nullptr;
    // Needle -1 is the mark by which onPaletteEntryChanged recognises a multi-colour layer and by
    // which remapNeedles passes it over.
    layer->setNeedle(-1);
    layer->setBackgroundColour(0);
    layer->setImageIndex(-1);
    return layer;
}

CFilmStripData* CLayerFilmStripCtrl::createMultiColourSegmentRow(GenericSegment* segment, const ThreadPalette& palette,
                                                                 CFilmStripData* parent, CFilmStripData* after) {
    if (!segment) return nullptr;
    // Path segments have their own row builder; only the other kinds get the plain row below.
    if (segment->isPathSeg()) return createPathSegRow(static_cast<PathSeg*>(segment), palette, parent, after);
    CFilmStripData* row = createItem(CString(getStringResManager()->get(1861).c_str()), 2, parent, after);
    if (!row) return nullptr;
    // The cast relies on createItem returning a CFilmStripSegData for kind 2.
    static_cast<CFilmStripSegData*>(row)->setSegment(segment);
    row->setVisible(isSegmentVisible(segment));
    row->setBackgroundColour(0);
    registerSegmentItem(segment, row);
    return row;
}

CFilmStripData* CLayerFilmStripCtrl::createInMultiColourLayer(GenericSegment* segment, const ThreadPalette& palette,
                                                              CFilmStripData* after) {
    CFilmStripData* layer = createMultiColourLayer(after);
    return layer ? createMultiColourSegmentRow(segment, palette, layer, nullptr) : nullptr;
}

// Rebuilds the list in one pass over the design. Segments on needles 3, 3, multi-colour, 3 give
// three layers: one with two rows, the multi-colour one, and a second layer for needle 3.
void CLayerFilmStripCtrl::fillItems() {
    deleteAllItems();
    rows_.clear();
    bulkUpdate_ = 1;
    // Later insertions use palette_ as it stands, so it is refreshed here before any row is made.
    if (design_) palette_ = design_->getPalette();
    CFilmStripData *layer = nullptr, *previous = nullptr;
    // Starts at a value different from the -1 used for multi-colour segments.
    int lastNeedle = -2;
    for (int i = 0; design_ && i < design_->numSegs(); ++i) {
        GenericSegment* s = design_->segment(i);
        if (!s || (hideArtwork_ && isArtworkOnly(s))) continue;
        if (isMultiColourSegment(s)) {
            previous = createInMultiColourLayer(s, palette_, layer);
            // If the row could not be made, the last good layer is kept as the place after which
            // the next one goes.
            layer = previous ? previous->getParent() : layer;
            // Makes the next single-colour segment open a new layer, even if its needle matches
            // the one before the multi-colour segment.
            lastNeedle = -1;
            continue;
        }
        const int n = s->getVirtualNeedle();
        if (n != lastNeedle) {
            layer = createNeedleLayer(n, palette_, layer);
            // A new layer has no rows yet, so its first row must not be placed after a row of the
            // previous layer.
            previous = nullptr;
        }
        if (CFilmStripData* row = createSegmentRow(s, palette_, layer, previous)) previous = row;
        lastNeedle = n;
    }
    bulkUpdate_ = 0;
    updateScrollRange();
    buildLayerIcons();
}

// Moves the segment's row and all rows after it into a new layer directly behind the given one,
// with the same needle. Rows A, B, C, D split at C leave A, B in the old layer and C, D in the
// new. The row is expected to belong to the given layer, which is not checked.
CFilmStripData* CLayerFilmStripCtrl::splitLayerAt(CFilmStripData* layer, GenericSegment* segment,
                                                  const ThreadPalette& palette) {
    CFilmStripData* row = rowOf(segment);
    if (!layer || !row || !row->isSeg()) return nullptr;
    CFilmStripData* fresh = createNeedleLayer(layer->getNeedle(), palette, layer);
    if (!fresh) return nullptr;
    CFilmStripData* placed = nullptr;
    for (CFilmStripData* r = row; r;) {
        // The next row, the segment and the selection state are read before deleteItem, since the
        // row cannot be used afterwards.
        CFilmStripData* next = r->getNext();
        GenericSegment* s = layerRowSegment(r);
        const int selected = r->isSelected();
        deleteItem(r);
        if (s)
            if (CFilmStripData* n = createSegmentRow(s, palette, fresh, placed)) {
                placed = n;
                if (selected) n->setSelected(1);
            }
        r = next;
    }
    if (layer->isExpanded()) fresh->setExpanded(1);
    buildLayerIcons();
    return fresh;
}

// Appends the rows of second to first in their old order, then deletes second. Each pass deletes
// second's first row, which is what ends the loop, and last moves along so that the next row lands
// behind the one just made. Callers must not use second afterwards.
void CLayerFilmStripCtrl::mergeLayers(CFilmStripData* first, CFilmStripData* second) {
    if (!first || !second) return;
    const int expanded = first->isExpanded();
    CFilmStripData* last = lastChildOf(first);
    while (CFilmStripData* c = second->getFirstChild()) {
        GenericSegment* s = layerRowSegment(c);
        const int selected = c->isSelected();
        deleteItem(c);
        if (!s) continue;
        // The row kind is chosen per segment, because multi-colour layers can be merged too: both
        // carry needle -1 and so match in mergeIfSameNeedle.
        CFilmStripData* n = isMultiColourSegment(s) ? createMultiColourSegmentRow(s, palette_, first, last)
                                                    : createSegmentRow(s, palette_, first, last);
        if (n) {
            last = n;
            if (selected) n->setSelected(1);
        }
    }
    first->setExpanded(expanded);
    deleteItem(second);
    buildLayerIcons();
}

int CLayerFilmStripCtrl::mergeIfSameNeedle(CFilmStripData* first, CFilmStripData* second) {
    if (!first || !second || first->getNeedle() != second->getNeedle()) return 0;
    mergeLayers(first, second);
    return 1;
}

// Places a row by its nearest neighbours that have rows. It joins the preceding layer if the
// needle matches, else the following one, else gets a layer of its own, splitting a layer that
// surrounds it. Putting needle 4 between two rows of one needle 2 layer gives layers 2, 4, 2.
// Returns null if no row was made.
CFilmStripData* CLayerFilmStripCtrl::insertSegmentRow(GenericSegment* segment, int index) {
    if (!segment) return nullptr;
    GenericSegment* prev = neighbourWithRow(index, -1);
    GenericSegment* next = neighbourWithRow(index, +1);
    CFilmStripData* P = layerOfSegment(prev);
    CFilmStripData* N = layerOfSegment(next);
    if (isMultiColourSegment(segment)) {
        if (prev && next && !N) return nullptr;
        if (prev && next && P == N) {
            // The split leaves the front half in N, so creating the new layer after N puts it
            // between the halves.
            splitLayerAt(N, next, palette_);
            return createInMultiColourLayer(segment, palette_, N);
        }
        return createInMultiColourLayer(segment, palette_, P);
    }
    const int n = segment->getVirtualNeedle();
    if (prev && !isMultiColourSegment(prev) && P && n == P->getNeedle())
        return createSegmentRow(segment, palette_, P, rowOf(prev));
    // The segment comes before every row of N, so no row is given for it to follow.
    if (next && !isMultiColourSegment(next) && N && n == N->getNeedle())
        return createSegmentRow(segment, palette_, N, nullptr);
    if (prev && next) {
        if (!N) return nullptr;
        if (P == N) splitLayerAt(P, next, palette_);
    }
    CFilmStripData* layer = createNeedleLayer(n, palette_, P);
    return layer ? createSegmentRow(segment, palette_, layer, nullptr) : nullptr;
}

void CLayerFilmStripCtrl::onSegmentsAdded(const PList<GenericSegment*>& segments) {
    for (GenericSegment* s : segments) {
        if (!s || (hideArtwork_ && isArtworkOnly(s))) continue;
        // The segment must already be in the design, as its index decides the place. Others in the
        // list still waiting for a row are stepped over by the neighbour search, so they can go in
        // one at a time.
        CFilmStripData* row = insertSegmentRow(s, s->getIndex());
        if (row && row->getParent() && row->getParent()->isExpanded()) ensureItemPicture(row);
    }
    buildLayerIcons();
    repaint();
}

void CLayerFilmStripCtrl::onSegmentAdded(GenericSegment* segment) {
    PList<GenericSegment*> one;
    one.add(segment);
    onSegmentsAdded(one);
}

void CLayerFilmStripCtrl::onSegmentsDeleted(const PList<GenericSegment*>& segments) {
    for (GenericSegment* s : segments)
        if (s) removeRow(s);
    buildLayerIcons();
    repaint();
}

// Deletes the row, then its layer if that is now empty, then joins the two layers that have become
// neighbours if their needles match. With layers 2, 4, 2, removing the only row of 4 leaves a
// single layer for needle 2. Repainting is left to the callers.
void CLayerFilmStripCtrl::removeRow(GenericSegment* segment) {
    CFilmStripData* row = rowOf(segment);
    if (!row || !row->getParent()) return;
    // Focus is dropped first so that it does not keep pointing at a deleted row.
    if (row == getFocusItem()) setFocusItem(nullptr);
    CFilmStripData* layer = row->getParent();
    deleteItem(row);
    if (layer->isRoot() || layer->getFirstChild()) return;
    // Both neighbours are fetched while the layer still exists, because its links are gone after
    // deleteItem.
    CFilmStripData* before = previousSiblingOf(layer);
    CFilmStripData* after = layer->getNext();
    deleteItem(layer);
    if (before && after) mergeIfSameNeedle(before, after);
}

void CLayerFilmStripCtrl::onSegmentDeleted(GenericSegment* segment) {
    removeRow(segment);
    repaint();
}

void CLayerFilmStripCtrl::selectSegments(const PList<GenericSegment*>& segments) {
    clearSelection();
    setFocusItem(nullptr);
    for (GenericSegment* s : segments) {
        CFilmStripData* row = s ? rowOf(s) : nullptr;
        if (!row) continue;
        selectItem(row, 1, 0);
        if (row->getParent() && !row->getParent()->isExpanded()) row->getParent()->setExpanded(1);
    }
    // Expanding layers changes how much there is to scroll, so the range is updated before the
    // first segment is brought into view.
    updateScrollRange();
    if (!segments.isEmpty())
        if (CFilmStripData* first = rowOf(segments[0]); first && !isItemInView(first, 1, nullptr)) {
            int above = 0;
            isItemInView(first, 1, &above);
            scrollItemIntoView(first, above);
        }
    repaint();
}

// Puts saved state onto the row that now stands for the segment, found again through rows_ because
// the old one was deleted. Only states that were on are applied. selectionFirst decides whether
// selection is set before or after focus: recreateSegmentRow asks for after, onSegmentReplaced for
// before.
void CLayerFilmStripCtrl::restoreRow(GenericSegment* segment, int selected, int focused, int expanded,
                                     int parentExpanded, int selectionFirst) {
    CFilmStripData* row = rowOf(segment);
    if (!row) return;
    if (selectionFirst && selected) selectItem(row, 1, 0);
    if (focused) setFocusItem(row);
    if (!selectionFirst && selected) selectItem(row, 1, 0);
    if (expanded) row->setExpanded(1);
    if (parentExpanded && row->getParent()) row->getParent()->setExpanded(1);
}

// Removes and reinserts the row, so a segment whose needle changed moves to the right layer. If
// the middle of three needle 2 rows becomes needle 5, the insertion splits the layer into 2, 5, 2.
// State is read before removeRow, which may also delete the parent layer.
void CLayerFilmStripCtrl::recreateSegmentRow(GenericSegment* segment) {
    CFilmStripData* row = rowOf(segment);
    if (!row) return;
    const int selected = row->isSelected(), focused = row->isFocused(), expanded = row->isExpanded();
    const int parentExpanded = row->getParent() ? row->getParent()->isExpanded() : 0;
    removeRow(segment);
    insertSegmentRow(segment, segment->getIndex());
    restoreRow(segment, selected, focused, expanded, parentExpanded, 0);
}

CFilmStripData* CLayerFilmStripCtrl::recreateRowKeepingState(CFilmStripData* row) {
    GenericSegment* s = layerRowSegment(row);
    if (!s) return row;
    recreateSegmentRow(s);
    buildLayerIcons();
    // The row passed in no longer exists at this point, so callers must go on with the returned
    // one.
    return rowOf(s);
}

void CLayerFilmStripCtrl::onSegmentChanged(GenericSegment* segment) {
    recreateSegmentRow(segment);
    buildLayerIcons();
    repaint();
}

void CLayerFilmStripCtrl::onSegmentsChanged(const PList<GenericSegment*>& segments) {
    for (GenericSegment* s : segments)
        if (s) recreateSegmentRow(s);
    buildLayerIcons();
    repaint();
}

void CLayerFilmStripCtrl::onSegmentReplaced(GenericSegment* segment) {
    CFilmStripData* row = rowOf(segment);
    if (row) {
        const int selected = row->isSelected(), focused = row->isFocused(), expanded = row->isExpanded();
        const int parentExpanded = row->getParent() ? row->getParent()->isExpanded() : 0;
        removeRow(segment);
        // A segment that has become artwork only while artwork is hidden stays out of the list;
        // restoreRow then finds no row and does nothing.
        if (!(hideArtwork_ && isArtworkOnly(segment))) insertSegmentRow(segment, segment->getIndex());
        restoreRow(segment, selected, focused, expanded, parentExpanded, 1);
    } else if (segment && !(hideArtwork_ && isArtworkOnly(segment))) {
        // A segment without a row is simply put in.
        insertSegmentRow(segment, segment->getIndex());
    }
    buildLayerIcons();
    repaint();
}

void CLayerFilmStripCtrl::onSegmentsReplaced(const PList<GenericSegment*>& segments) {
    for (GenericSegment* s : segments)
        if (s) onSegmentReplaced(s);
}

void CLayerFilmStripCtrl::refreshPictures(const PList<GenericSegment*>& segments) {
    for (GenericSegment* s : segments)
        if (CFilmStripData* row = s ? rowOf(s) : nullptr) {
            // The old picture is released before its index is overwritten, as the index is the
            // only handle to it here.
            if (row->getImageIndex() >= 0) releaseItemPicture(row->getImageIndex());
            row->setImageIndex(-1);
            ensureItemPicture(row);
        }
    repaint();
}

void CLayerFilmStripCtrl::refreshCommandDetails(const PList<GenericSegment*>& segments) {
    for (GenericSegment* s : segments)
        if (s) refreshRowDetails(rowOf(s), 1);
    repaint();
}

void CLayerFilmStripCtrl::refreshVisibility() {
    for (int i = 0; design_ && i < design_->numSegs(); ++i)
        if (CFilmStripData* row = rowOf(design_->segment(i))) row->setVisible(isSegmentVisible(design_->segment(i)));
    repaint();
}

// Walks the design in order and touches only artwork segments whose row state disagrees with the
// setting, so calling it twice with the same value neither adds nor removes rows a second time.
void CLayerFilmStripCtrl::setHideArtwork(int on) {
    hideArtwork_ = on ? 1 : 0;
    for (int i = 0; design_ && i < design_->numSegs(); ++i) {
        GenericSegment* s = design_->segment(i);
        if (!isArtworkOnly(s)) continue;
        if (hideArtwork_ && hasRow(s))
            removeRow(s);
        else if (!hideArtwork_ && !hasRow(s))
            insertSegmentRow(s, i);
    }
    buildLayerIcons();
    repaint();
}

void CLayerFilmStripCtrl::onPaletteEntryChanged(int needle) {
    // The palette is refreshed even when the needle is out of range and nothing else is done.
    if (design_) palette_ = design_->getPalette();
    if (needle < 1 || needle > palette_.length()) return;
    // Every layer of the needle shows the thread's new name the way every
    // other layer does, its leading blank included.
    const CString caption = layerCaption(needle, palette_);
    for (CFilmStripData* layer = getRootItem()->getFirstChild(); layer;) {
        // Re-making rows can delete the layer being walked, so the walk continues from the layer
        // that holds the last re-made row.
        CFilmStripData* resume = layer;
        const bool ofNeedle = layer->getNeedle() == needle, multi = layer->getNeedle() == -1;
        if (ofNeedle) {
            layer->setCaption(caption);
            layer->setBackgroundColour(needleColour(palette_, needle));
        }
        // Multi-colour layers are included because a segment inside one may use the changed
        // needle.
        if (ofNeedle || multi) {
            // Segments are collected first because re-making a row changes the child list this
            // loop reads.
            std::vector<GenericSegment*> segments;
            for (CFilmStripData* c = layer->getFirstChild(); c; c = c->getNext())
                if (GenericSegment* s = layerRowSegment(c)) segments.push_back(s);
            for (GenericSegment* s : segments) {
                if (CFilmStripData* row = recreateRowKeepingState(rowOf(s)); row && row->getParent())
                    resume = row->getParent();
            }
        }
        layer = resume ? resume->getNext() : nullptr;
    }
    // Rows re-made may have joined a layer the walk had passed.
    for (CFilmStripData* layer = getRootItem()->getFirstChild(); layer; layer = layer->getNext())
        if (layer->getNeedle() == needle) {
            layer->setCaption(caption);
            layer->setBackgroundColour(needleColour(palette_, needle));
        }
    repaint();
}

// Map positions and values count from 0, needles from 1. With the map 2, 0, -1, needle 1 becomes
// 3, needle 2 becomes 1 and needle 3 stays. Each layer is mapped once from its old number, so
// swaps do not chain. Rows and layer order are left as they are.
void CLayerFilmStripCtrl::remapNeedles(const std::vector<int>& map) {
    if (design_) palette_ = design_->getPalette();
    for (CFilmStripData* layer = getRootItem()->getFirstChild(); layer; layer = layer->getNext()) {
        const int n = layer->getNeedle();
        // A needle beyond the map, or one the map sends nowhere, keeps its
        // number and colour.
        if (n <= 0 || n > static_cast<int>(map.size()) || map[static_cast<size_t>(n - 1)] < 0) continue;
        const int to = map[static_cast<size_t>(n - 1)] + 1;
        layer->setNeedle(to);
        layer->setBackgroundColour(needleColour(palette_, to));
        layer->setCaption(layerCaption(to, palette_));
    }
    dropLayerIcons();
    repaint();
}
