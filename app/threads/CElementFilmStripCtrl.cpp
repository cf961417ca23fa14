#include "threads/CElementFilmStripCtrl.h"
#include "fosmere/PDesign.h"
#include "threads/FilmStripSegData.h"

namespace {
GenericSegment* elementRowSegment(CFilmStripData* row) {
    return row && row->isSeg() ? static_cast<CFilmStripSegData*>(row)->getSegment() : nullptr;
}
}  // namespace

CElementFilmStripCtrl::CElementFilmStripCtrl(PDesign* design, IDesignWin* window) : CFilmStripCtrl(design, window) {}

CElementFilmStripCtrl::~CElementFilmStripCtrl() {
    bulkUpdate_ = 1;
    deleteAllItems();
    rows_.clear();
}

void CElementFilmStripCtrl::registerSegmentItem(GenericSegment* segment, CFilmStripData* item) {
    rows_.emplace(segment, item);
}

void CElementFilmStripCtrl::unregisterSegmentItem(GenericSegment* segment, CFilmStripData* item) {
    auto [from, to] = rows_.equal_range(segment);
    for (auto it = from; it != to;) it = !item || it->second == item ? rows_.erase(it) : std::next(it);
}

std::vector<CFilmStripData*> CElementFilmStripCtrl::rowsOf(GenericSegment* segment) const {
    std::vector<CFilmStripData*> out;
    auto [from, to] = rows_.equal_range(segment);
    for (auto it = from; it != to; ++it) out.push_back(it->second);
    return out;
}

CFilmStripData* CElementFilmStripCtrl::findElementRow(const Element& element) const {
    for (CFilmStripData* r = getRootItem()->getFirstChild(); r && r->isElement(); r = r->getNext())
        if (static_cast<CFilmStripElementData*>(r)->getElement() == element) return r;
    return nullptr;
}

CFilmStripData* CElementFilmStripCtrl::createElementRow(const Element& element, CFilmStripData* after) {
    CFilmStripData* row = createItem(CString(element.getName().str()), 14, getRootItem(), after);
    if (!row) return nullptr;
    static_cast<CFilmStripElementData*>(row)->setElement(element);
    row->setBackgroundColour(backgroundColour_);
    row->setImageIndex(-1);
    return row;
}

CFilmStripData* CElementFilmStripCtrl::insertElementRowSorted(const Element& element) {
    CFilmStripData* after = nullptr;
    for (CFilmStripData* r = getRootItem()->getFirstChild(); r && r->isElement(); r = r->getNext()) {
        if (element < static_cast<CFilmStripElementData*>(r)->getElement()) break;
        after = r;
    }
    return createElementRow(element, after);
}

CFilmStripData* CElementFilmStripCtrl::insertSegmentRowByIndex(GenericSegment* segment, const ThreadPalette& palette,
                                                               CFilmStripData* elementRow) {
    if (!segment || !elementRow) return nullptr;
    CFilmStripData* after = nullptr;
    for (CFilmStripData* c = elementRow->getFirstChild(); c && c->isSeg(); c = c->getNext()) {
        GenericSegment* s = elementRowSegment(c);
        if (s && s->getIndex() > segment->getIndex()) break;
        after = c;
    }
    return createSegmentRow(segment, palette, elementRow, after);
}

void CElementFilmStripCtrl::fillItems() {
    deleteAllItems();
    rows_.clear();
    auto* d = getUnifiedDesign();
    if (!d) return;
    palette_ = d->getPalette();
    CFilmStripData* previous = nullptr;
    for (const Element& e : d->getElements(hideArtwork_))
        if (CFilmStripData* row = createElementRow(e, previous)) previous = row;
    for (int i = 0; i < d->numSegs(); ++i) {
        GenericSegment* s = d->segment(i);
        if (!s || (hideArtwork_ && isArtworkOnly(s))) continue;
        for (const Element& e : s->getAllElements())
            if (CFilmStripData* row = findElementRow(e)) createSegmentRow(s, palette_, row, lastChildOf(row));
    }
    buildLayerIcons();
}

int CElementFilmStripCtrl::selectItem(CFilmStripData* item, int withChildren, int toggle) {
    if (!item) return 0;
    const int flag = toggle && item->isSelected() ? 0 : 1;
    item->setSelected(flag);
    if (GenericSegment* s = elementRowSegment(item))
        for (CFilmStripData* other : rowsOf(s)) other->setSelected(flag);
    if (withChildren)
        for (CFilmStripData* c = item->getFirstChild(); c; c = c->getNext()) c->setSelected(flag);
    return flag;
}

int CElementFilmStripCtrl::isAnyElementSelected() {
    for (CFilmStripData* r = getRootItem()->getFirstChild(); r && r->isElement(); r = r->getNext())
        if (r->isSelected()) return 1;
    return 0;
}

int CElementFilmStripCtrl::isSingleElementSelected() {
    int n = 0;
    for (CFilmStripData* r = getRootItem()->getFirstChild(); r && r->isElement(); r = r->getNext())
        n += r->isSelected();
    return n == 1 ? 1 : 0;
}

void CElementFilmStripCtrl::getSelectedElements(std::list<Element>& elements) {
    for (CFilmStripData* r = getRootItem()->getFirstChild(); r && r->isElement(); r = r->getNext())
        if (r->isSelected()) elements.push_back(static_cast<CFilmStripElementData*>(r)->getElement());
}

void CElementFilmStripCtrl::addElement(const Element& element) {
    auto* d = getUnifiedDesign();
    CFilmStripData* row = insertElementRowSorted(element);
    if (!row || !d) return;
    for (int i = 0; i < d->numSegs(); ++i) {
        GenericSegment* s = d->segment(i);
        if (!s || (hideArtwork_ && isArtworkOnly(s)) || !s->hasElement(element)) continue;
        createSegmentRow(s, palette_, row, lastChildOf(row));
    }
    row->setExpanded(1);
    selectItem(row, 1, 0);
    setFocusItem(row);
}

void CElementFilmStripCtrl::onElementsDeleted(const std::list<Element>& elements) {
    for (const Element& e : elements)
        if (CFilmStripData* row = findElementRow(e)) deleteItem(row);
    repaint();
}

void CElementFilmStripCtrl::onElementsAdded(const std::list<Element>& elements) {
    for (const Element& e : elements) addElement(e);
    syncWithDesignSelection();
    updateScrollRange();
    repaint();
}

void CElementFilmStripCtrl::onElementReplaced(const Element& oldElement, const Element& newElement) {
    if (CFilmStripData* row = findElementRow(oldElement)) deleteItem(row);
    addElement(newElement);
    syncWithDesignSelection();
    updateScrollRange();
    repaint();
}

void CElementFilmStripCtrl::onSegmentsLeftElement(const Element& element, const PList<GenericSegment*>& segments) {
    CFilmStripData* row = findElementRow(element);
    if (!row) return;
    for (CFilmStripData* c = row->getFirstChild(); c;) {
        CFilmStripData* next = c->getNext();
        if (segments.contains(elementRowSegment(c))) deleteItem(c);
        c = next;
    }
    if (!row->getFirstChild()) deleteItem(row);
    buildLayerIcons();
    repaint();
}

void CElementFilmStripCtrl::onSegmentsAdded(const PList<GenericSegment*>& segments) {
    for (GenericSegment* s : segments) {
        if (!s || (hideArtwork_ && isArtworkOnly(s))) continue;
        for (const Element& e : s->getAllElements()) {
            CFilmStripData* row = findElementRow(e);
            if (!row) row = insertElementRowSorted(e);
            CFilmStripData* added = insertSegmentRowByIndex(s, palette_, row);
            if (added && row->isExpanded()) ensureItemPicture(added);
        }
    }
    buildLayerIcons();
    repaint();
}

void CElementFilmStripCtrl::onSegmentAdded(GenericSegment* segment) {
    PList<GenericSegment*> one;
    one.add(segment);
    onSegmentsAdded(one);
}

void CElementFilmStripCtrl::onSegmentsDeleted(const PList<GenericSegment*>& segments) {
    for (GenericSegment* s : segments)
        if (s) onSegmentDeleted(s);
}

void CElementFilmStripCtrl::onSegmentDeleted(GenericSegment* segment) {
    for (CFilmStripData* row : rowsOf(segment)) {
        CFilmStripData* element = row->getParent();
        if (!element || !element->isElement()) continue;
        if (row == getFocusItem()) setFocusItem(nullptr);
        deleteItem(row);
        if (!element->getFirstChild()) deleteItem(element);
    }
    buildLayerIcons();
    repaint();
}

void CElementFilmStripCtrl::selectSegments(const PList<GenericSegment*>& segments) {
    clearSelection();
    setFocusItem(nullptr);
    for (GenericSegment* s : segments) {
        if (!s) continue;
        const std::vector<CFilmStripData*> rows = rowsOf(s);
        for (CFilmStripData* row : rows) selectItem(row, 1, 0);
        if (!rows.empty() && rows.back()->getParent() && !rows.back()->getParent()->isExpanded())
            rows.back()->getParent()->setExpanded(1);
    }
    updateScrollRange();
    if (!segments.isEmpty() && segments[0]) {
        const std::vector<CFilmStripData*> rows = rowsOf(segments[0]);
        if (!rows.empty() && !isItemInView(rows.front(), 1, nullptr)) {
            int above = 0;
            isItemInView(rows.front(), 1, &above);
            scrollItemIntoView(rows.front(), above);
        }
    }
    repaint();
}

void CElementFilmStripCtrl::changeSegment(GenericSegment* segment, bool replaced) {
    for (CFilmStripData* row : rowsOf(segment)) {
        CFilmStripData* element = row->getParent();
        if (!element) continue;
        const int selected = row->isSelected(), focused = row->isFocused(), expanded = row->isExpanded();
        const int elementExpanded = element->isExpanded();
        deleteItem(row);
        if (replaced && hideArtwork_ && isArtworkOnly(segment)) continue;
        CFilmStripData* fresh = insertSegmentRowByIndex(segment, palette_, element);
        if (!fresh) continue;
        if (element->isExpanded()) ensureItemPicture(fresh);
        if (focused) setFocusItem(fresh);
        if (selected) selectItem(fresh, 1, 0);
        if (expanded) fresh->setExpanded(1);
        if (elementExpanded) element->setExpanded(1);
    }
}

void CElementFilmStripCtrl::onSegmentChanged(GenericSegment* segment) {
    changeSegment(segment, false);
    buildLayerIcons();
    repaint();
}

void CElementFilmStripCtrl::onSegmentReplaced(GenericSegment* segment) {
    changeSegment(segment, true);
    buildLayerIcons();
    repaint();
}

void CElementFilmStripCtrl::onSegmentsReplaced(const PList<GenericSegment*>& segments) {
    for (GenericSegment* s : segments)
        if (s) changeSegment(s, true);
    buildLayerIcons();
    repaint();
}

void CElementFilmStripCtrl::refreshPictures(const PList<GenericSegment*>& segments) {
    for (GenericSegment* s : segments)
        for (CFilmStripData* row : rowsOf(s)) {
            if (row->getImageIndex() >= 0) releaseItemPicture(row->getImageIndex());
            row->setImageIndex(-1);
            ensureItemPicture(row);
        }
    repaint();
}

void CElementFilmStripCtrl::refreshCommandDetails(const PList<GenericSegment*>& segments) {
    for (GenericSegment* s : segments)
        for (CFilmStripData* row : rowsOf(s)) refreshRowDetails(row, 0);
    repaint();
}

void CElementFilmStripCtrl::refreshVisibility() {
    for (auto& [segment, row] : rows_) row->setVisible(isSegmentVisible(segment));
    repaint();
}

void CElementFilmStripCtrl::setHideArtwork(int on) {
    hideArtwork_ = on ? 1 : 0;
    auto* d = getUnifiedDesign();
    for (int i = 0; d && i < d->numSegs(); ++i) {
        GenericSegment* s = d->segment(i);
        if (!isArtworkOnly(s)) continue;
        if (hideArtwork_)
            onSegmentDeleted(s);
        else if (rowsOf(s).empty())
            onSegmentAdded(s);
    }
    buildLayerIcons();
    repaint();
}

void CElementFilmStripCtrl::onPaletteEntryChanged(int) {
    if (design_) palette_ = design_->getPalette();
    dropItemThumbnails();
    dropLayerIcons();
}

void CElementFilmStripCtrl::remapNeedles(const std::vector<int>& map) {
    if (design_) palette_ = design_->getPalette();
    for (CFilmStripData* r = getRootItem()->getFirstChild(); r; r = r->getNext()) {
        const int n = r->getNeedle();
        if (n > 0 && n <= static_cast<int>(map.size()) && map[static_cast<size_t>(n - 1)] >= 0)
            r->setNeedle(map[static_cast<size_t>(n - 1)] + 1);
    }
    dropLayerIcons();
    repaint();
}
