#include "threads/CFilmStripCtrl.h"
#include "corvane/IOutlineWin.h"
#include "corvane/PToolWin.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/GDevice.h"
#include "kestrow/PStringResManager.h"
#include "tamsic/tamsic.h"
#include "threads/FilmStripDraw.h"
#include "threads/FilmStripSegData.h"
#include "trevasse/DrawBuffer.h"
#include "win32/controls.h"
#include "win32/framestyles.h"
#include "win32/scrollbar.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

using namespace filmstrip;

namespace {
constexpr const char* kClassName = "FILMSTRIPCTRL";

void registerStripClass() {
    if (GetClassInfo(nullptr, kClassName, nullptr)) return;
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &AfxWndProc;
    wc.lpszClassName = kClassName;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
    if (!RegisterClass(&wc)) throw CResourceException();
}
}  // namespace

CFilmStripCtrl::CFilmStripCtrl(PDesign* design, IDesignWin* window) : design_(design), window_(window) {
    registerStripClass();
    root_ = new CFilmStripRootData;
    root_->setOwner(this);
}

CFilmStripCtrl::~CFilmStripCtrl() {
    bulkUpdate_ = 1;
    deleteAllItems();
    delete root_;
    root_ = nullptr;
    focus_ = anchor_ = pending_ = dragSource_ = dropTarget_ = commandMenuItem_ = settingsPressed_ = nullptr;
    filterMap_ = nullptr;
    if (GetSafeHwnd()) DestroyWindow();
}

int CFilmStripCtrl::createControl(CWnd* parent, const RECT& rect, UINT id, DWORD style) {
    if (!CreateEx(0, kClassName, "", style | WS_VSCROLL, rect, parent, id, nullptr)) return 0;
    // Owned by the strip, the tip goes with it.
    tips_ = CreateWindowEx(0, TOOLTIPS_CLASS, "", WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0, GetSafeHwnd(),
                           nullptr, nullptr, nullptr);
    recreateImageLists(1, 1);
    updateScrollRange();
    return 1;
}

UnifiedDesign* CFilmStripCtrl::getUnifiedDesign() const { return dynamic_cast<UnifiedDesign*>(design_); }

// ---- the tree ----

CFilmStripData* CFilmStripCtrl::createItem(const CString& caption, int kind, CFilmStripData* parent,
                                           CFilmStripData* after) {
    if (!parent) return nullptr;
    CFilmStripData* item = nullptr;
    switch (kind) {
    case 0: return nullptr;
    case 2: item = new CFilmStripSegData; break;
    case 3: item = new CFilmStripSegCmdsData; break;
    case 4: item = new CFilmStripRunData; break;
    case 5: item = new CFilmStripCrossData; break;
    case 6: item = new CFilmStripSatinData; break;
    case 7: item = new CFilmStripComplexData; break;
    case 8:
    case 9: item = new CFilmStripLaserData; break;
    case 10: item = new CFilmStripLaserBitmapData; break;
    case 11: item = new CFilmStripClientData; break;
    case 12: item = new CFilmStripComplexClientData; break;
    case 13: item = new CFilmStripStcData; break;
    case 14: item = new CFilmStripElementData; break;
    default: item = new CFilmStripLayerData; break;
    }
    item->setOwner(this);
    item->setShowDetails(showDetails_);
    item->setShowLayerIcons(showLayerIcons_);
    // The layer above shows the new content in its icon.
    for (CFilmStripData* up = parent; up; up = up->getParent())
        if (up->isLayer()) {
            if (up->getImageIndex() >= 0) {
                releaseLayerIcon(up->getImageIndex());
                up->setImageIndex(-1);
            }
            break;
        }
    if (parent->getFirstChild() && after) {
        item->setParent(after->getParent());
        item->setNext(after->getNext());
        after->setNext(item);
    } else {
        item->setParent(parent);
        item->setNext(parent->getFirstChild());
        parent->setFirstChild(item);
    }
    item->setCaption(caption);
    if (!bulkUpdate_) updateScrollRange();
    return item;
}

void CFilmStripCtrl::deleteItem(CFilmStripData* item) {
    if (!item) return;
    for (CFilmStripData* c = item->getFirstChild(); c;) {
        CFilmStripData* next = c->getNext();
        deleteItem(c);
        c = next;
    }
    if (item->getImageIndex() >= 0) {
        if (item->isLayer())
            releaseLayerIcon(item->getImageIndex());
        else
            releaseItemPicture(item->getImageIndex());
        item->setImageIndex(-1);
    }
    if (item->isSeg())
        if (GenericSegment* s = static_cast<CFilmStripSegData*>(item)->getSegment()) unregisterSegmentItem(s, item);
    CFilmStripData* parent = item->getParent();
    if (!parent) return;
    if (parent->getFirstChild() == item)
        parent->setFirstChild(item->getNext());
    else if (CFilmStripData* prev = previousSiblingOf(item))
        prev->setNext(item->getNext());
    for (CFilmStripData* up = parent; up; up = up->getParent())
        if (up->isLayer()) {
            if (up->getImageIndex() >= 0) {
                releaseLayerIcon(up->getImageIndex());
                up->setImageIndex(-1);
            }
            break;
        }
    for (CFilmStripData** ref :
         {&focus_, &anchor_, &pending_, &dragSource_, &dropTarget_, &commandMenuItem_, &settingsPressed_})
        if (*ref == item) *ref = nullptr;
    delete item;
    if (!bulkUpdate_) updateScrollRange();
}

void CFilmStripCtrl::deleteAllItems() {
    const int was = bulkUpdate_;
    bulkUpdate_ = 1;
    while (root_ && root_->getFirstChild()) deleteItem(root_->getFirstChild());
    bulkUpdate_ = was;
}

CFilmStripData* CFilmStripCtrl::lastChildOf(const CFilmStripData* item) {
    CFilmStripData* c = item ? item->getFirstChild() : nullptr;
    while (c && c->getNext()) c = c->getNext();
    return c;
}

CFilmStripData* CFilmStripCtrl::previousSiblingOf(const CFilmStripData* item) {
    if (!item || !item->getParent()) return nullptr;
    CFilmStripData* c = item->getParent()->getFirstChild();
    if (c == item) return nullptr;
    while (c && c->getNext() != item) c = c->getNext();
    return c;
}

CFilmStripData* CFilmStripCtrl::nextItem(const CFilmStripData* item) {
    if (!item) return nullptr;
    if (item->getFirstChild()) return item->getFirstChild();
    for (const CFilmStripData* up = item; up; up = up->getParent())
        if (up->getNext()) return up->getNext();
    return nullptr;
}

CFilmStripData* CFilmStripCtrl::nextVisibleItem(CFilmStripData* item) const {
    if (!item) return nullptr;
    if (item->isExpanded())
        for (CFilmStripData* c = item->getFirstChild(); c; c = c->getNext())
            if (!c->isClient()) return c;
    if (item->isRoot()) return nullptr;
    if (!item->isClient() && item->getNext()) return item->getNext();
    for (CFilmStripData* up = item->getParent(); up; up = up->getParent())
        if (up->getNext()) return up->getNext();
    return nullptr;
}

CFilmStripData* CFilmStripCtrl::previousVisibleItem(CFilmStripData* item) const {
    if (!item || item->isRoot()) return nullptr;
    if (!item->isClient())
        if (CFilmStripData* prev = previousSiblingOf(item)) {
            if (prev->getFirstChild() && prev->isExpanded()) return lastChildOf(prev);
            return prev;
        }
    return item->getParent();
}

CFilmStripData* CFilmStripCtrl::firstSelectedItem() const { return nextSelectedItem(root_); }

CFilmStripData* CFilmStripCtrl::nextSelectedItem(CFilmStripData* item) const {
    for (CFilmStripData* i = nextItem(item); i; i = nextItem(i))
        if (i->isSelected()) return i;
    return nullptr;
}

int CFilmStripCtrl::selectItem(CFilmStripData* item, int withChildren, int toggle) {
    if (!item) return 0;
    const int flag = toggle ? !item->isSelected() : 1;
    item->setSelected(flag);
    if (withChildren)
        for (CFilmStripData* c = item->getFirstChild(); c; c = c->getNext()) c->setSelected(flag);
    return flag;
}

void CFilmStripCtrl::expandAll() {
    for (CFilmStripData* i = root_ ? root_->getFirstChild() : nullptr; i; i = nextItem(i))
        if (i->getFirstChild()) i->setExpanded(1);
    updateScrollRange();
    repaint();
}

void CFilmStripCtrl::collapseAll() {
    for (CFilmStripData* i = root_ ? root_->getFirstChild() : nullptr; i; i = nextItem(i))
        if (i->getFirstChild()) i->setExpanded(0);
    updateScrollRange();
    repaint();
}

void CFilmStripCtrl::setExpanded(CFilmStripData* item, int on) {
    if (!hasChildren(item)) return;
    item->setExpanded(on);
    updateScrollRange();
    repaint();
}

void CFilmStripCtrl::setFocusItem(CFilmStripData* item) {
    if (item == focus_) return;
    if (item) item->setFocused(1);
    if (focus_) focus_->setFocused(0);
    focus_ = item;
}

void CFilmStripCtrl::clearSelection() {
    for (CFilmStripData* i = root_; i; i = nextItem(i)) i->setSelected(0);
}

PList<GenericSegment*> CFilmStripCtrl::collectSelectedSegments(int flags) {
    PList<GenericSegment*> out;
    UnifiedDesign* d = getUnifiedDesign();
    auto take = [&](GenericSegment* s) {
        if (!s || out.contains(s)) return;
        if ((flags & 2) && d && d->getFilterMap().isHidden(s)) return;
        if ((flags & 1) && s->isLocked()) return;
        out.add(s);
    };
    for (CFilmStripData* i = firstSelectedItem(); i; i = nextSelectedItem(i)) {
        if (i->isSeg())
            take(static_cast<CFilmStripSegData*>(i)->getSegment());
        else if (i->isLayer())
            for (CFilmStripData* c = i->getFirstChild(); c; c = c->getNext())
                if (c->isSeg()) take(static_cast<CFilmStripSegData*>(c)->getSegment());
    }
    return out;
}

// ---- pictures ----

void CFilmStripCtrl::recreateImageLists(int thumbnails, int layerIcons) {
    if (thumbnails) {
        thumbnails_.DeleteImageList();
        freeThumbnails_.clear();
        thumbnails_.Create(thumbnailSize(), thumbnailSize(), ILC_COLOR32, 0, 32);
    }
    if (layerIcons) {
        layerIcons_.DeleteImageList();
        freeLayerIcons_.clear();
        layerIcons_.Create(32, 32, ILC_COLOR32, 0, 32);
    }
}

void CFilmStripCtrl::releaseLayerIcon(int slot) {
    if (slot >= 0) freeLayerIcons_.push_back(slot);
}

void CFilmStripCtrl::releaseItemPicture(int slot) {
    if (slot >= 0) freeThumbnails_.push_back(slot);
}

int CFilmStripCtrl::addThumbnail(CBitmap& bitmap) {
    if (freeThumbnails_.empty()) return thumbnails_.Add(&bitmap, static_cast<CBitmap*>(nullptr));
    const int slot = freeThumbnails_.back();
    freeThumbnails_.pop_back();
    return thumbnails_.Replace(slot, &bitmap, nullptr) ? slot : -1;
}

int CFilmStripCtrl::addLayerIcon(CBitmap& bitmap) {
    if (freeLayerIcons_.empty()) return layerIcons_.Add(&bitmap, static_cast<CBitmap*>(nullptr));
    const int slot = freeLayerIcons_.back();
    freeLayerIcons_.pop_back();
    return layerIcons_.Replace(slot, &bitmap, nullptr) ? slot : -1;
}

namespace {
// Where a box lands on a square of side s: its aspect kept, centred with a
// margin of at least 2 pixels (design y grows upwards).
struct SquareFit {
    RECT area;
    double left, right, top, bottom;
    POINT map(double x, double y) const {
        const double fx = (x - left) / (right - left), fy = (top - y) / (top - bottom);
        return POINT{area.left + static_cast<LONG>(std::lround(fx * (area.right - area.left))),
                     area.top + static_cast<LONG>(std::lround(fy * (area.bottom - area.top)))};
    }
};

SquareFit fitBoxToSquare(double x0, double y0, double x1, double y1, int s) {
    double w = x1 - x0, h = y1 - y0;
    int vw = 1, vh = 1;
    if (std::fabs(w) > 1e-9 || std::fabs(h) > 1e-9) {
        w = std::max(w, 0.001);
        h = std::max(h, 0.001);
        const double m = s - 4, kx = m / w, ky = m / h;
        if (ky > kx) {
            vw = static_cast<int>(m);
            vh = std::max(1, static_cast<int>(h * kx));
        } else {
            vw = std::max(1, static_cast<int>(w * ky));
            vh = static_cast<int>(m);
        }
    }
    const int ox = (s - vw) / 2, oy = (s - vh) / 2;
    return SquareFit{RECT{ox, oy, ox + vw, oy + vh}, x0, x0 + std::max(w, 0.001), y0 + std::max(h, 0.001), y0};
}

void fitBoxToSquare(GDevice& device, const SquareFit& fit) {
    device.setDeviceArea(fit.area);
    device.setWindow(fit.left, fit.right, fit.top, fit.bottom);
}

// A segment's stitches stroked into the buffer in their threads' colours,
// each run of sewn stitches of one thread as one line.
void strokeStitches(DrawBuffer& buffer, const GenericSegment& segment, const ThreadPalette& palette, double factor,
                    const SquareFit& fit) {
    const StitchRun stitches = segment.getStitches();
    std::vector<POINT> run;
    int thread = -1;
    auto flush = [&] {
        if (run.size() >= 2) {
            const COLORREF c = thread >= 0 && thread < palette.length() ? palette[thread].colour : RGB(0, 0, 0);
            buffer.strokePolyline(run.data(), static_cast<int>(run.size()), GetRValue(c), GetGValue(c), GetBValue(c),
                                  255);
        }
        run.clear();
    };
    for (size_t i = 1; i < stitches.size(); ++i) {
        const PStitch& a = stitches[i - 1];
        const PStitch& b = stitches[i];
        if (b.isNeedleUp()) {
            flush();
            continue;
        }
        if (b.getDisplayColor() != thread) {
            flush();
            thread = b.getDisplayColor();
        }
        if (run.empty()) run.push_back(fit.map(a.x * factor, a.y * factor));
        run.push_back(fit.map(b.x * factor, b.y * factor));
    }
    flush();
}
}  // namespace

int CFilmStripCtrl::renderPicture(CFilmStripData* item, CBitmap& bitmap) {
    const bool layer = item->isLayer();
    std::vector<GenericSegment*> segments;
    if (item->isSeg()) {
        if (GenericSegment* s = static_cast<CFilmStripSegData*>(item)->getSegment()) segments.push_back(s);
        if (segments.empty()) return 0;
    } else if (layer) {
        for (CFilmStripData* c = item->getFirstChild(); c; c = c->getNext())
            if (c->isSeg())
                if (GenericSegment* s = static_cast<CFilmStripSegData*>(c)->getSegment()) segments.push_back(s);
    } else {
        return 0;
    }
    const int s = layer ? 32 : thumbnailSize();
    HDC screen = GetSafeHwnd() ? ::GetDC(GetSafeHwnd()) : nullptr;
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP picture = CreateCompatibleBitmap(screen ? screen : mem, s, s);
    if (screen) ::ReleaseDC(GetSafeHwnd(), screen);
    if (!picture) {
        DeleteDC(mem);
        return 0;
    }
    HGDIOBJ old = SelectObject(mem, picture);
    RECT all{0, 0, s, s};
    HBRUSH brush = CreateSolidBrush(backgroundColour_);
    FillRect(mem, &all, brush);
    DeleteObject(brush);
    DPoint lo(DBL_MAX, DBL_MAX), hi(-DBL_MAX, -DBL_MAX);
    int has = 0;
    for (GenericSegment* g : segments) {
        DPoint a, b;
        if (g->getMinMaxEx(a, b, 0)) widenMinMax(lo, hi, a, b, has);
    }
    if (has) {
        const SquareFit fit = fitBoxToSquare(lo.x, lo.y, hi.x, hi.y, s);
        if (layer) {
            // A layer's segments are drawn into a clear picture that is then
            // laid over the background.
            if (DrawBuffer* buffer = DrawBuffer::Build(s, s)) {
                buffer->fill(0, 0, 0, 0);
                const double factor = design_ ? design_->getStitchFactor() : 1.0;
                for (GenericSegment* g : segments) strokeStitches(*buffer, *g, palette_, factor, fit);
                buffer->blendToDC(mem, 0, 0);
                DrawBuffer::Destroy(buffer);
            }
        } else {
            GDevice device(mem);
            fitBoxToSquare(device, fit);
            for (GenericSegment* g : segments) g->drawBitmapWithStitches(device, palette_, 0);
        }
    }
    SelectObject(mem, old);
    DeleteDC(mem);
    bitmap.Attach(picture);
    return 1;
}

int CFilmStripCtrl::ensureItemPicture(CFilmStripData* item) {
    if (!item) return -1;
    if (item->getImageIndex() >= 0) return item->getImageIndex();
    if (!item->isSeg() && !item->isLayer()) return -1;
    CBitmap bitmap;
    int slot = -1;
    if (renderPicture(item, bitmap)) slot = item->isLayer() ? addLayerIcon(bitmap) : addThumbnail(bitmap);
    item->setImageIndex(slot);
    return slot;
}

void CFilmStripCtrl::releaseAllThumbnails() {
    for (CFilmStripData* i = root_; i; i = nextItem(i))
        if (!i->isLayer()) i->setImageIndex(-1);
    if (thumbnails_.GetSafeHandle()) thumbnails_.Remove(-1);
    freeThumbnails_.clear();
    repaint();
}

void CFilmStripCtrl::releaseAllLayerIcons() {
    for (CFilmStripData* i = root_; i; i = nextItem(i))
        if (i->isLayer()) i->setImageIndex(-1);
    if (layerIcons_.GetSafeHandle()) layerIcons_.Remove(-1);
    freeLayerIcons_.clear();
    repaint();
}

void CFilmStripCtrl::dropItemThumbnails() {
    for (CFilmStripData* i = root_ ? root_->getFirstChild() : nullptr; i; i = nextItem(i))
        if (!i->isLayer() && i->getImageIndex() >= 0) {
            releaseItemPicture(i->getImageIndex());
            i->setImageIndex(-1);
        }
    repaint();
}

void CFilmStripCtrl::dropLayerIcons() {
    for (CFilmStripData* i = root_ ? root_->getFirstChild() : nullptr; i; i = nextItem(i))
        if (i->isLayer() && i->getImageIndex() >= 0) {
            releaseLayerIcon(i->getImageIndex());
            i->setImageIndex(-1);
        }
    repaint();
}

void CFilmStripCtrl::buildLayerIcons() {
    if (!showLayerIcons_) return;
    for (CFilmStripData* i = root_; i; i = nextItem(i))
        if (i->isLayer() && i->getImageIndex() < 0) ensureItemPicture(i);
}

void CFilmStripCtrl::rebuildStrip() {
    releaseAllThumbnails();
    releaseAllLayerIcons();
    recreateImageLists(1, 1);
    fillItems();
}

void CFilmStripCtrl::changeBackgroundColour(COLORREF c) {
    backgroundColour_ = c;
    releaseAllThumbnails();
    releaseAllLayerIcons();
    recreateImageLists(1, 1);
    buildLayerIcons();
    repaint();
}

void CFilmStripCtrl::setShowDetails(int on) {
    showDetails_ = on ? 1 : 0;
    root_->setShowDetails(showDetails_);
    releaseAllThumbnails();
    recreateImageLists(1, 0);
    updateScrollRange();
}

void CFilmStripCtrl::setShowLayerIcons(int on) {
    showLayerIcons_ = on ? 1 : 0;
    root_->setShowLayerIcons(showLayerIcons_);
    releaseAllLayerIcons();
    recreateImageLists(0, 1);
    updateScrollRange();
}

void CFilmStripCtrl::syncWithDesignSelection() {
    if (!window_) return;
    IOutlineWin* outline = window_->getOutlineWin();
    PSelection* selection = outline ? outline->getSelection(0) : nullptr;
    if (!selection) return;
    PList<GenericSegment*> copy = selection->getSegments();
    selectSegments(copy);
}

// ---- layout and scrolling ----

namespace {
CRect stripClient(const CWnd& w) {
    CRect r;
    if (w.GetSafeHwnd()) w.GetClientRect(&r);
    return r;
}
}  // namespace

int CFilmStripCtrl::contentHeight() { return root_ ? root_->getHeight(1) : 0; }

int CFilmStripCtrl::getScrollPos() const { return scrollPos_; }

void CFilmStripCtrl::clampScroll(int pos) {
    const int page = stripClient(*this).Height(), max = contentHeight() + 3;
    const int top = std::max(0, max - std::max(page, 1) + 1);
    scrollPos_ = std::clamp(pos, 0, page > 0 ? top : max);
    if (GetSafeHwnd()) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        info.nMin = 0;
        info.nMax = max;
        info.nPage = static_cast<UINT>(std::max(page, 0));
        info.nPos = scrollPos_;
        ::SetScrollInfo(GetSafeHwnd(), SB_VERT, &info, TRUE);
    }
}

void CFilmStripCtrl::updateScrollRange() { clampScroll(scrollPos_); }

int CFilmStripCtrl::scrollByWheel(int delta) {
    const int notches = static_cast<int16_t>(delta) / 120;
    clampScroll(scrollPos_ - 20 * notches);
    repaint();
    return 1;
}

int CFilmStripCtrl::itemTop(CFilmStripData* item) {
    if (!item || !root_) return -1;
    CPoint pos(0, 0);
    int top = 0;
    return root_->findItemTop(item, stripClient(*this), &pos, &top) ? top : -1;
}

int CFilmStripCtrl::isItemInView(CFilmStripData* item, int whole, int* above) {
    if (!item) return 0;
    const CRect client = stripClient(*this);
    int top = itemTop(item);
    top = top < 0 ? 0 : top - scrollPos_;
    if (whole) {
        const int bottom = top + item->getHeight(0);
        if (top >= client.top && bottom <= client.bottom) return 1;
        if (above) *above = bottom <= client.top ? 1 : 0;
        return 0;
    }
    if (top >= client.top && top <= client.bottom) return 1;
    if (above) *above = top < client.top ? 1 : 0;
    return 0;
}

void CFilmStripCtrl::scrollItemIntoView(CFilmStripData* item, int alignTop) {
    const int top = itemTop(item);
    if (top < 0) return;
    clampScroll(alignTop ? top : top + item->getHeight(0) - stripClient(*this).Height());
    repaint();
}

CFilmStripData* CFilmStripCtrl::topVisibleItem() { return hitTestPoint(0, 0, nullptr, nullptr); }

CFilmStripData* CFilmStripCtrl::nextItemInView(CFilmStripData* item) {
    for (CFilmStripData* i = nextItem(item); i; i = nextItem(i))
        if (isItemInView(i, 0, nullptr)) return i;
    return nullptr;
}

CFilmStripData* CFilmStripCtrl::hitTestPoint(int x, int y, CRect* rect, int* part) {
    if (!root_) return nullptr;
    CPoint pos(0, -scrollPos_);
    CFilmStripData* item = nullptr;
    CRect r;
    int code = 0;
    if (!root_->hitTest(stripClient(*this), CPoint(x, y), &pos, &item, &r, &code)) return nullptr;
    if (rect) *rect = r;
    if (part) *part = code;
    return item;
}

// ---- painting ----

void CFilmStripCtrl::repaint() {
    if (GetSafeHwnd()) Invalidate(FALSE);
}

void CFilmStripCtrl::paint(CDC* dc) {
    const CRect client = stripClient(*this);
    fill(dc, client, sys(COLOR_WINDOW));
    CPoint pos(client.left, client.top - scrollPos_);
    root_->draw(dc, client, &pos, &layerIcons_, &thumbnails_);
    if (dragging_ && dropTarget_) {
        int y = itemTop(dropTarget_);
        if (y >= 0) {
            y -= scrollPos_;
            if (dropAfter_) y += dropTarget_->getHeight(1);
            y -= 2;
            const CRect mark(0, y, client.right, y + 5);
            fill(dc, mark, RGB(255, 0, 0));
            // The cross hatch of the mark, and its black frame.
            CPen black(PS_SOLID, 1, RGB(0, 0, 0));
            CPen* old = dc->SelectObject(&black);
            for (int x = mark.left; x < mark.right; x += 4) line(dc, x, mark.top, x + 4, mark.bottom - 1);
            dc->MoveTo(mark.left, mark.top);
            dc->LineTo(mark.right - 1, mark.top);
            dc->LineTo(mark.right - 1, mark.bottom - 1);
            dc->LineTo(mark.left, mark.bottom - 1);
            dc->LineTo(mark.left, mark.top);
            dc->SelectObject(old);
        }
    }
}

// ---- keyboard ----

void CFilmStripCtrl::handleNavigationKey(int key) {
    const CRect client = stripClient(*this);
    CFilmStripData* next = nullptr;
    const CFilmStripData* was = focus_;
    if (key == VK_PRIOR || key == VK_NEXT) {
        int y = focus_ ? std::max(itemTop(focus_), 0) - scrollPos_ : 0;
        y += key == VK_NEXT ? client.Height() : -client.Height();
        const int t = client.top - scrollPos_, h = contentHeight();
        if (y < t) y = t;
        if (y > t + h) y = t + h - 1;
        if (y >= t + h) y = t + h - 1;
        next = hitTestPoint(0, y, nullptr, nullptr);
    } else if (key == VK_UP) {
        if (!focus_) return;
        next = previousVisibleItem(focus_);
        while (next && next->isClient()) next = previousVisibleItem(next);
        if (next == root_) return;
    } else if (key == VK_DOWN) {
        if (!focus_) return;
        next = nextVisibleItem(focus_);
    } else {
        return;
    }
    if (!next) return;
    int flags = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        flags = kFilmStripShift;
    else
        clearSelection();
    CFilmStripData* previous = focus_;
    setFocusItem(next);
    applyClickSelection(flags, previous);
    (void)was;
    if (isItemInView(next, 1, nullptr)) return;
    scrollItemIntoView(next, key == VK_PRIOR || key == VK_UP);
}

int CFilmStripCtrl::toolTipTextId(CPoint p) {
    int part = 0;
    if (!hitTestPoint(p.x, p.y, nullptr, &part) || part == kHitRow) return 0;
    static const int texts[] = {0, 3107, 3108, 3109, 3110, 3111, 3112, 1827};
    return part > 0 && part < 8 ? texts[part] : 0;
}

void CFilmStripCtrl::placeToolTip(UINT msg, WPARAM wp, LPARAM lp) {
    if (!tips_ || !GetSafeHwnd()) return;
    const CPoint p(static_cast<int16_t>(LOWORD(lp)), static_cast<int16_t>(HIWORD(lp)));
    CRect part;
    const int text = toolTipTextId(p);
    if (text) hitTestPoint(p.x, p.y, &part, nullptr);
    const bool samePlace = part.left == tipRect_.left && part.top == tipRect_.top && part.right == tipRect_.right &&
                           part.bottom == tipRect_.bottom;
    if (text == tipText_ && (!text || samePlace)) return;
    tipText_ = text;
    tipRect_ = part;
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = GetSafeHwnd();
    ti.uId = 1;
    if (!text) {
        ::SendMessage(tips_, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
        return;
    }
    std::string words = getStringResManager()->get(text).str();
    ti.uFlags = TTF_SUBCLASS;
    ti.rect = part;
    ti.lpszText = words.data();
    ::SendMessage(tips_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    // The tip saw this move before the tool was here: it sees it again, and
    // the strip finds the same part then and leaves the tool as it is.
    ::PostMessage(GetSafeHwnd(), msg, wp, lp);
}

// ---- segment rows ----

COLORREF CFilmStripCtrl::needleColour(const ThreadPalette& palette, int needle) {
    return needle >= 1 && needle <= palette.length() ? palette[needle - 1].colour : RGB(0, 0, 0);
}

int CFilmStripCtrl::isSegmentVisible(const GenericSegment* segment) const {
    if (!segment) return 0;
    const UnifiedDesign* d = getUnifiedDesign();
    return d ? !d->getFilterMap().isHidden(segment) : segment->isVisible();
}

int CFilmStripCtrl::isArtworkOnly(const GenericSegment* segment) {
    if (!segment || !segment->isPathSeg()) return 0;
    int clients = 0;
    for (const auto& c : static_cast<const PathSeg*>(segment)->getStitchClients()) {
        if (!c) continue;
        if (c->getClientType() != 9) return 0;
        ++clients;
    }
    return clients ? 1 : 0;
}

int CFilmStripCtrl::rowKindForPathSeg(const PathSeg* segment) {
    if (!segment || segment->getStitchClients().isEmpty()) return 2;
    const int type = segment->getStitchClientType();
    switch (type) {
    case 0:
    case 4:
    case 20: return 6;
    case 1: return 7;
    case 8: return 4;
    case 17:
    case 18: return 5;
    case 24: return 8;
    case 26: return 9;
    case 27: return 10;
    default: break;
    }
    if ((type >= 9 && type <= 12) || (type >= 28 && type <= 30) || type > 31 || type < 0) return 2;
    return 3;
}

namespace {
void bindRow(CFilmStripCtrl& strip, CFilmStripData* row, GenericSegment* segment, const CString& caption,
             const ThreadPalette& palette) {
    static_cast<CFilmStripSegData*>(row)->setSegment(segment);
    row->setCaption(caption);
    row->setVisible(strip.isSegmentVisible(segment));
    row->setBackgroundColour(CFilmStripCtrl::needleColour(palette, segment->getVirtualNeedle()));
    strip.registerSegmentItem(segment, row);
}

CString clientName(int type) {
    return CString(PathSegStitchClientTypes::getClientName(static_cast<StitchClientType>(type)).str());
}
}  // namespace

CFilmStripData* CFilmStripCtrl::createSegmentRow(GenericSegment* segment, const ThreadPalette& palette,
                                                 CFilmStripData* parent, CFilmStripData* after) {
    if (!segment) return nullptr;
    if (segment->isPathSeg()) return createPathSegRow(static_cast<PathSeg*>(segment), palette, parent, after);
    CFilmStripData* row = createItem("", segment->isCmdSeg() ? 3 : 2, parent, after);
    if (!row) return nullptr;
    bindRow(*this, row, segment, CString(segment->getSegmentName().str()), palette);
    return row;
}

CFilmStripData* CFilmStripCtrl::createPathSegRow(PathSeg* segment, const ThreadPalette& palette, CFilmStripData* parent,
                                                 CFilmStripData* after) {
    const auto& clients = segment->getStitchClients();
    const bool one = clients.length() == 1;
    const int kind = one ? rowKindForPathSeg(segment) : 3;
    CFilmStripData* row = createItem("", kind, parent, after);
    if (!row) return nullptr;
    const CString caption = one ? clientName(clients[0] ? clients[0]->getClientType() : -1)
                                : CString(getStringResManager()->get(1861).str());
    bindRow(*this, row, segment, caption, palette);
    if (!one) {
        CFilmStripData* previous = nullptr;
        for (const auto& c : clients)
            if (c)
                if (CFilmStripData* sub = createClientRow(c.get(), palette, row, previous)) previous = sub;
    }
    return row;
}

CFilmStripData* CFilmStripCtrl::createClientRow(StitchClientBase* client, const ThreadPalette& palette,
                                                CFilmStripData* parent, CFilmStripData* after) {
    if (!client) return nullptr;
    const int type = client->getClientType();
    CFilmStripData* row = createItem(clientName(type), type == 1 ? 12 : 11, parent, after);
    if (!row) return nullptr;
    row->setStitchClient(client);
    const PSetting* thread = client->getSetting(gSegmentColor);
    row->setBackgroundColour(needleColour(palette, thread ? thread->getThreadIdentifier().needle : 0));
    row->setImageIndex(-1);
    return row;
}

void CFilmStripCtrl::refreshRowDetails(CFilmStripData* row, int withLaser) {
    if (!row) return;
    if (row->isRun()) {
        static_cast<CFilmStripRunData*>(row)->refreshCommandIcons();
        static_cast<CFilmStripRunData*>(row)->refreshRunStyle();
    } else if (row->isCross()) {
        static_cast<CFilmStripCrossData*>(row)->refreshCommandIcons();
        static_cast<CFilmStripCrossData*>(row)->refreshStitchType();
    } else if (row->isSegPattern()) {
        static_cast<CFilmStripSegPatternData*>(row)->refreshCommandIcons();
        static_cast<CFilmStripSegPatternData*>(row)->readPatternDetails();
    } else if (row->isSegCmds()) {
        static_cast<CFilmStripSegCmdsData*>(row)->refreshCommandIcons();
        static_cast<CFilmStripSegCmdsData*>(row)->refreshClientPatterns();
    } else if (withLaser && row->isLaser()) {
        static_cast<CFilmStripLaserData*>(row)->refreshPlaceStop();
    } else if (withLaser && row->isLaserBitmap()) {
        static_cast<CFilmStripLaserBitmapData*>(row)->refreshExportMode();
    }
}
