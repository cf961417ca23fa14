/*
 * Runs a tool window that shows a design as two film strips, one of layers and one of elements,
 * under a button bar it paints and hit-tests itself. Commands leave through runCommand, as
 * messages to the design or as entries in the window's command log. Changes come back through
 * update, which passes them on to both strips. Painting, clicks, tips and the bar's height all
 * take their places from buttonRect. The pane listens to the design from the end of create until
 * closing or the destructor, and attached_ keeps it from detaching twice.
 */
#include "mainwin/CSequenceView.h"
#include "core/platform.h"
#include "corrith/corrith.h"
#include "corvane/PCommandLog.h"
#include "corvane/UpdateMsg.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "hestor/PProfile.h"
#include "kestrow/PStringResManager.h"
#include "mainwin/CListElementsDlg.h"
#include "mainwin/CNameElementDlg.h"
#include "outlinewin/UnifiedWindow.h"
#include "threads/CElementFilmStripCtrl.h"
#include "threads/CLayerFilmStripCtrl.h"
#include "threads/ElementCmd.h"
#include "threads/FilmStripDraw.h"
#include "win32/controls.h"
#include "win32/framestyles.h"
#include <algorithm>
#include <string>

using namespace filmstrip;

namespace {
constexpr const char* kPaneSection = "Sequence View";
constexpr const char* kTabClass = "CSequenceViewTabCtrl";
constexpr int kSequenceCaption = 3731, kElementsCaption = 3732;
constexpr UINT kLayerStripId = 32788, kElementStripId = 32789, kTabsId = 32787;

// The bar's buttons in order; 0 is a separator.
constexpr int kPaneButtons[] = {CSequenceView::kExpandAll,
                                CSequenceView::kCollapseAll,
                                0,
                                CSequenceView::kHideArtwork,
                                CSequenceView::kUnlockAll,
                                CSequenceView::kShowAll,
                                0,
                                CSequenceView::kShowDetails,
                                CSequenceView::kShowLayerIcons,
                                0,
                                CSequenceView::kAddToElement,
                                CSequenceView::kDeleteElement,
                                CSequenceView::kRenameElement,
                                CSequenceView::kRemoveFromElement};

void registerTabClass() {
    // The class is registered once; a later pane finds it here, where a second registration under
    // the same name would fail.
    if (GetClassInfo(nullptr, kTabClass, nullptr)) return;
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &AfxWndProc;
    wc.lpszClassName = kTabClass;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // Windows takes a system colour index plus one as a class brush, so that index 0 is not read
    // as no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
    RegisterClass(&wc);
}

PCommandLog* paneLog(UnifiedWindow* w) { return w ? w->getCommandLog() : nullptr; }

// Takes over the command: it goes to the log or, without one, is deleted here. Callers must not
// use it afterwards.
void addCommand(UnifiedWindow* w, PCommand* command) {
    if (PCommandLog* log = paneLog(w)) {
        log->add(command);
        return;
    }
    delete command;
}

// A small figure for each button, drawn in the button's square.
void glyph(CDC* dc, int id, CRect r, bool enabled) {
    const COLORREF ink = enabled ? RGB(0x2E, 0x34, 0x36) : RGB(0xA0, 0xA0, 0xA0);
    CPen pen(PS_SOLID, 2, ink);
    CPen* old = dc->SelectObject(&pen);
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    switch (id) {
    case CSequenceView::kExpandAll:
        line(dc, cx - 5, cy, cx + 5, cy);
        line(dc, cx, cy - 5, cx, cy + 5);
        break;
    case CSequenceView::kCollapseAll: line(dc, cx - 5, cy, cx + 5, cy); break;
    case CSequenceView::kHideArtwork:
        dc->Rectangle(CRect(cx - 6, cy - 5, cx + 6, cy + 5));
        line(dc, cx - 6, cy + 5, cx + 6, cy - 5);
        break;
    case CSequenceView::kUnlockAll:
        dc->Rectangle(CRect(cx - 5, cy - 1, cx + 5, cy + 6));
        line(dc, cx - 3, cy - 1, cx - 3, cy - 6);
        line(dc, cx - 3, cy - 6, cx + 5, cy - 6);
        break;
    case CSequenceView::kShowAll:
        line(dc, cx - 6, cy, cx, cy - 4);
        line(dc, cx, cy - 4, cx + 6, cy);
        line(dc, cx - 6, cy, cx, cy + 4);
        line(dc, cx, cy + 4, cx + 6, cy);
        break;
    case CSequenceView::kShowDetails:
        for (int k = -4; k <= 4; k += 4) line(dc, cx - 6, cy + k, cx + 6, cy + k);
        break;
    case CSequenceView::kShowLayerIcons:
        dc->Rectangle(CRect(cx - 6, cy - 6, cx - 1, cy - 1));
        dc->Rectangle(CRect(cx + 1, cy + 1, cx + 6, cy + 6));
        break;
    default: {
        // The element buttons: a box for the element and a sign.
        dc->Rectangle(CRect(cx - 6, cy - 6, cx + 2, cy + 2));
        if (id == CSequenceView::kAddToElement) {
            line(dc, cx + 2, cy + 5, cx + 7, cy + 5);
            line(dc, cx + 5, cy + 2, cx + 5, cy + 7);
        } else if (id == CSequenceView::kRemoveFromElement) {
            line(dc, cx + 2, cy + 5, cx + 7, cy + 5);
        } else if (id == CSequenceView::kDeleteElement) {
            line(dc, cx + 1, cy + 1, cx + 7, cy + 7);
            line(dc, cx + 7, cy + 1, cx + 1, cy + 7);
        } else {
            // What is left is kRenameElement, shown by a slanting stroke.
            line(dc, cx, cy + 7, cx + 7, cy);
        }
        break;
    }
    }
    // The old pen goes back before the local one is destroyed, because a pen still selected cannot
    // be deleted.
    dc->SelectObject(old);
}
}  // namespace

// ---- the tab control ----

CSequenceViewTabCtrl::CSequenceViewTabCtrl(UnifiedDesign* design, UnifiedWindow* window)
    : design_(design), window_(window) {
    captions_[0] = CString(getStringResManager()->get(kSequenceCaption).c_str());
    captions_[1] = CString(getStringResManager()->get(kElementsCaption).c_str());
}

CSequenceViewTabCtrl::~CSequenceViewTabCtrl() {
    // The strips go while the window that holds them still exists; destroying the parent first
    // would take their windows away under them.
    elements_.reset();
    layers_.reset();
    if (GetSafeHwnd()) DestroyWindow();
}

int CSequenceViewTabCtrl::create(CWnd* parent, const RECT& rect, UINT id, IFilmStripHost* host) {
    registerTabClass();
    host_ = host;
    if (!CreateEx(0, kTabClass, "", WS_CHILD | WS_VISIBLE, rect, parent, id, nullptr)) return 0;
    // The strips start with no size; layoutPages gives them their place once both exist.
    const RECT none{0, 0, 0, 0};
    auto layers = std::make_unique<CLayerFilmStripCtrl>(design_, window_);
    // A strip whose window cannot be made is dropped and getStrip answers null for it. The loops
    // skip it, and create still succeeds with the other one.
    if (layers->createControl(this, none, kLayerStripId, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP)) {
        layers_ = std::move(layers);
        layers_->setHost(host);
    }
    auto elements = std::make_unique<CElementFilmStripCtrl>(design_, window_);
    if (elements->createControl(this, none, kElementStripId, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP)) {
        elements_ = std::move(elements);
        elements_->setHost(host);
    }
    for (int i = 0; i < 2; ++i)
        if (CFilmStripCtrl* strip = getStrip(i)) {
            // Without a design the strips keep their own palette and filter map.
            if (design_) strip->setThreadPalette(design_->getPalette());
            if (design_) strip->setFilterMap(&design_->getFilterMap());
        }
    layoutPages();
    showCurrentPage();
    return 1;
}

CFilmStripCtrl* CSequenceViewTabCtrl::getStrip(int index) const {
    if (index == 0) return layers_.get();
    if (index == 1) return elements_.get();
    return nullptr;
}

CRect CSequenceViewTabCtrl::tabRect(int index) const {
    // Tabs are 88 wide at a step of 90: the first spans 4 to 92, the second 94 to 182. Painting
    // and clicks both use this, so they cannot drift apart.
    return CRect(4 + index * 90, 2, 4 + index * 90 + 88, kTabHeight);
}

void CSequenceViewTabCtrl::layoutPages() {
    if (!GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    CRect page(client.left + 10, client.top + kTabHeight + 10, client.right - 10, client.bottom - 10);
    // In a very small pane the margins would cross over; the page is then made empty and not given
    // a negative size.
    if (page.right < page.left) page.right = page.left;
    if (page.bottom < page.top) page.bottom = page.top;
    for (int i = 0; i < 2; ++i)
        if (CFilmStripCtrl* strip = getStrip(i)) {
            ::MoveWindow(strip->GetSafeHwnd(), page.left, page.top, page.Width(), page.Height(), TRUE);
            strip->updateScrollRange();
        }
}

void CSequenceViewTabCtrl::showCurrentPage() {
    for (int i = 0; i < 2; ++i)
        if (CFilmStripCtrl* strip = getStrip(i)) {
            strip->ShowWindow(i == current_ ? SW_SHOW : SW_HIDE);
            // Only the strip that becomes visible is matched to the design's selection; the other
            // one catches up when its tab is chosen.
            if (i == current_) strip->syncWithDesignSelection();
        }
    if (GetSafeHwnd()) Invalidate(FALSE);
    // The element buttons work only on the second tab, so the bar must be drawn again.
    if (host_) host_->updateToolBar();
}

void CSequenceViewTabCtrl::selectTab(int index) {
    if (index < 0 || index >= 2) return;
    current_ = index;
    showCurrentPage();
}

void CSequenceViewTabCtrl::refreshStrips() {
    for (int i = 0; i < 2; ++i)
        if (CFilmStripCtrl* strip = getStrip(i)) strip->rebuildStrip();
}

BOOL CSequenceViewTabCtrl::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    switch (msg) {
    case WM_PAINT: {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        // The whole background is filled here because WM_ERASEBKGND below does nothing but claim
        // the work is done, which avoids flicker.
        fill(&dc, client, sys(COLOR_BTNFACE));
        CRect frame(client.left + 2, kTabHeight, client.right - 2, client.bottom - 2);
        etched(&dc, frame);
        for (int i = 0; i < 2; ++i) {
            CRect tab = tabRect(i);
            // The tab at the back starts two pixels lower, so the current one stands out.
            if (i != current_) tab.top += 2;
            fill(&dc, tab, sys(i == current_ ? COLOR_WINDOW : COLOR_BTNFACE));
            etched(&dc, tab);
            text(&dc, captions_[i], tab, 14, sys(COLOR_WINDOWTEXT), DT_CENTER | DT_VCENTER);
        }
        break;
    }
    case WM_LBUTTONDOWN: {
        // The halves are read as signed, since mouse positions can be negative.
        const CPoint p(static_cast<int16_t>(LOWORD(lp)), static_cast<int16_t>(HIWORD(lp)));
        for (int i = 0; i < 2; ++i)
            if (tabRect(i).PtInRect(p) && i != current_) selectTab(i);
        break;
    }
    case WM_SIZE: layoutPages(); return CWnd::OnWndMsg(msg, wp, lp, result);
    case WM_ERASEBKGND:
        if (result) *result = 1;
        return TRUE;
    default: return CWnd::OnWndMsg(msg, wp, lp, result);
    }
    if (result) *result = 0;
    return TRUE;
}

// ---- the view ----

CSequenceView::CSequenceView(UnifiedDesign* design, UnifiedWindow* window)
    : PWindow(nullptr, "Sequence"), design_(design), window_(window), tabs_(design, window) {}

CSequenceView::~CSequenceView() {
    // closing may have detached already; attached_ tells.
    if (attached_ && design_) design_->detach(this);
    attached_ = 0;
}

int CSequenceView::create(PWindowObject* parent, const PString& title, DWORD style, const RECT& r) {
    // makeHandle reads host_ and rect_, so both are set before the window is made.
    host_ = parent ? parent->getHWND() : nullptr;
    rect_ = r;
    setCaption(title);
    // A tool window beside the design window, which owns it (not a child of
    // the window library's parent).
    setStyle(((style & 0xFB33FFFFu) | 0x044C0000u) & ~WS_CHILD);
    setExStyle(getExStyle() | WS_EX_TOOLWINDOW);
    if (!PWindowObject::create()) return 0;
    CRect client;
    ::GetClientRect(getHWND(), &client);
    // The bar's height depends on the client width, because buttons wrap, so it can be asked only
    // once the window exists.
    client.top = toolBarHeight();
    if (!tabs_.create(CWnd::FromHandle(getHWND()), client, kTabsId, this)) return 0;
    tips_ = CreateWindowEx(0, TOOLTIPS_CLASS, "", WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0, getHWND(),
                           nullptr, nullptr, nullptr);
    placeToolTips();
    updateToolBar();
    // Attached last: messages reach the strips only after they exist, and a create that fails
    // earlier leaves nothing to detach.
    if (design_) {
        design_->attach(this);
        attached_ = 1;
    }
    return 1;
}

HWND CSequenceView::makeHandle(HWND) {
    if (!registerWindow()) return nullptr;
    // The window is made hidden whatever the style says. As WS_CHILD was removed in create, host_
    // acts as its owner and not as its parent.
    return CreateWindowEx(getExStyle(), getClassName(), getTitle().c_str(), getStyle() & ~WS_VISIBLE, rect_.left,
                          rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top, host_, nullptr, nullptr, this);
}

template <class F>
void CSequenceView::eachStrip(F f) {
    // A strip that was not made is skipped, so the callbacks may rely on a real one.
    for (int i = 0; i < 2; ++i)
        if (CFilmStripCtrl* strip = tabs_.getStrip(i)) f(*strip);
}

void CSequenceView::selectTab(int index) { tabs_.selectTab(index); }

void CSequenceView::setBackgroundColour(COLORREF colour) {
    eachStrip([&](CFilmStripCtrl& s) { s.setBackgroundColour(colour); });
}

void CSequenceView::refreshTabs() { tabs_.refreshStrips(); }

void CSequenceView::writeProfileFlag(const char* key, int value) {
    IConsoleApp* console = getConsoleApp();
    // Only the low byte is stored, which is enough for flags of 0 and 1. Without a console or
    // profile nothing is written and the pane works on.
    if (PProfile* p = console ? console->getStateProfile() : nullptr) p->setIntVal(kPaneSection, key, value & 0xFF);
}

void CSequenceView::setShowDetails(int on) {
    // Any non-zero value becomes 1, so the stored number, the strips and the button's checked
    // state agree.
    details_ = on ? 1 : 0;
    writeProfileFlag("Show Details On", details_);
    eachStrip([&](CFilmStripCtrl& s) { s.setShowDetails(details_); });
    updateToolBar();
}

void CSequenceView::setShowLayerIcons(int on) {
    layerIcons_ = on ? 1 : 0;
    writeProfileFlag("Show Layer Icons On", layerIcons_);
    eachStrip([&](CFilmStripCtrl& s) { s.setShowLayerIcons(layerIcons_); });
    updateToolBar();
}

void CSequenceView::destroyWindow() {
    if (getHWND()) ::DestroyWindow(getHWND());
}

PList<GenericSegment*> CSequenceView::collectSelectedSegments(int flags) {
    // Asks the visible strip alone, so the answer can differ between the tabs; with no strip the
    // list is empty.
    CFilmStripCtrl* strip = tabs_.getStrip(getCurrentTab());
    return strip ? strip->collectSelectedSegments(flags) : PList<GenericSegment*>();
}

void CSequenceView::updateToolBar() {
    if (getHWND()) {
        // Only the bar is redrawn. The width is simply larger than any pane, as Windows clips it
        // to the client area.
        RECT bar{0, 0, 32767, toolBarHeight()};
        ::InvalidateRect(getHWND(), &bar, FALSE);
    }
}

CRect CSequenceView::buttonRect(int id) const {
    // The buttons run left to right and wrap onto another row where the
    // pane is too narrow for them all.
    RECT client{0, 0, 32767, 0};
    // Before the window exists the width counts as 32767, which puts all the buttons in one row.
    if (getHWND()) ::GetClientRect(getHWND(), &client);
    const int width = std::max<int>(client.right - client.left, kButtonSize + 4);
    int x = 2, y = 2;
    for (int c : kPaneButtons) {
        if (c == 0) {
            x += 4;
            continue;
        }
        // Wraps only if the row already holds something; without the test on x, a narrow pane
        // would start a new row in front of its very first button.
        if (x + kButtonSize > width && x > 2) {
            x = 2;
            y += kButtonSize + 2;
        }
        if (c == id) return CRect(x, y, x + kButtonSize, y + kButtonSize);
        x += kButtonSize + 1;
    }
    // An id that is not on the bar gets an empty rectangle, in which no click can fall.
    return CRect();
}

int CSequenceView::toolBarHeight() const {
    int bottom = 0;
    for (int c : kPaneButtons)
        if (c) bottom = std::max<int>(bottom, buttonRect(c).bottom);
    return bottom + 2;
}

// The string resource that holds each button's tip; 0 for an id not on the bar.
int CSequenceView::toolTipTextId(int id) {
    switch (id) {
    case kExpandAll: return 2740;
    case kCollapseAll: return 2739;
    case kHideArtwork: return 2746;
    case kUnlockAll: return 3035;
    case kShowAll: return 3066;
    case kShowDetails: return 3151;
    case kShowLayerIcons: return 3162;
    case kAddToElement: return 3723;
    case kDeleteElement: return 3724;
    case kRenameElement: return 3725;
    case kRemoveFromElement: return 3726;
    default: return 0;
    }
}

// Runs in create and again at each layout, because a new width can move buttons to another row.
void CSequenceView::placeToolTips() {
    if (!tips_ || !getHWND()) return;
    for (int id : kPaneButtons) {
        if (!id) continue;
        std::string text = getStringResManager()->get(toolTipTextId(id)).str();
        TOOLINFO ti{};
        ti.cbSize = sizeof ti;
        // The tip window watches the pane's mouse messages itself, so processEvent need not relay
        // them.
        ti.uFlags = TTF_SUBCLASS;
        ti.hwnd = getHWND();
        // The pane's handle and this number together identify the tool, so each button must keep
        // its own id.
        ti.uId = static_cast<UINT_PTR>(id);
        ti.rect = buttonRect(id);
        ti.lpszText = text.data();
        // Added again, a tool takes its new place.
        ::SendMessage(tips_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

// Answers whether a button is enabled and, if checked is not null, whether it looks pressed.
// paintToolBar and runCommand both ask here, so a button that looks disabled also does nothing.
// The element commands need the second tab as well as their own selection.
int CSequenceView::commandState(int id, int* checked) {
    if (checked) *checked = 0;
    const int elementsTab = getCurrentTab() == 1;
    CElementFilmStripCtrl* elements = tabs_.getElementStrip();
    switch (id) {
    case kExpandAll:
    case kCollapseAll:
    case kUnlockAll:
    case kShowAll: return 1;
    case kHideArtwork:
        if (checked) *checked = artworkHidden_;
        return 1;
    case kShowDetails:
        if (checked) *checked = details_;
        return 1;
    case kShowLayerIcons:
        if (checked) *checked = layerIcons_;
        return 1;
    case kAddToElement: {
        // Adding depends on what is selected in the design window, while the other element
        // commands depend on the strip's own selection.
        PSelection* selection = window_ ? window_->getSelection(0) : nullptr;
        return elementsTab && elements && selection && selection->getNumSegments() > 0;
    }
    case kDeleteElement: return elementsTab && elements && elements->isAnyElementSelected();
    case kRenameElement: return elementsTab && elements && elements->isSingleElementSelected();
    case kRemoveFromElement: return elementsTab && elements && elements->getFirstSelectedItem();
    default: return 0;
    }
}

void CSequenceView::runCommand(int id) {
    // Clicks arrive for disabled buttons too; they end here.
    if (!commandState(id, nullptr)) return;
    CElementFilmStripCtrl* elements = tabs_.getElementStrip();
    CWnd* owner = CWnd::FromHandle(getHWND());
    switch (id) {
    case kExpandAll: eachStrip([](CFilmStripCtrl& s) { s.expandAll(); }); break;
    case kCollapseAll: eachStrip([](CFilmStripCtrl& s) { s.collapseAll(); }); break;
    case kHideArtwork:
        // The flag changes when the design tells it back.
        if (design_) design_->notify(UnifiedUpdateMsg(UUM_ArtworkHidden, artworkHidden_ ? 0 : 1));
        break;
    case kUnlockAll: {
        if (!design_) break;
        design_->unlockSegments();
        // Collected after the unlocking, so the list reflects the segments' new state.
        PList<GenericSegment*> shown = collectSelectedSegments(2);
        design_->notify(UnifiedUpdateMsg(UUM_SelectAndRefresh, shown));
        break;
    }
    case kShowAll: {
        if (!design_) break;
        PList<GenericSegment*> unlocked = collectSelectedSegments(1);
        design_->notify(UnifiedUpdateMsg(UUM_ShowAll, unlocked));
        break;
    }
    case kShowDetails: setShowDetails(!details_); break;
    case kShowLayerIcons: setShowLayerIcons(!layerIcons_); break;
    case kAddToElement:
    case kRemoveFromElement: {
        PSelection* selection = window_ ? window_->getSelection(0) : nullptr;
        // The button for removing is enabled by the strip's selection, but the segments come from
        // the window's, which may be empty.
        if (!selection || selection->getNumSegments() == 0) break;
        // Taken before the dialog runs, so the command gets the segments that were selected when
        // the button was pressed.
        const PList<GenericSegment*> segments = selection->getSegments();
        Element chosen;
        const int adding = id == kAddToElement;
        CListElementsDlg dialog(owner, selection, design_,
                                adding ? CListElementsDlg::kAdding : CListElementsDlg::kRemoving, &chosen);
        // The log is tested before the command is built, so nothing is created that has nowhere to
        // go. The dialog fills chosen through the pointer it was given.
        if (dialog.DoModal() != IDOK || !paneLog(window_)) break;
        if (adding)
            addCommand(window_, new AddToElementCmd(window_, segments, chosen));
        else
            addCommand(window_, new RemoveFromElementCmd(window_, segments, chosen));
        break;
    }
    case kDeleteElement: {
        std::list<Element> chosen;
        if (elements) elements->getSelectedElements(chosen);
        if (!chosen.empty() && paneLog(window_)) addCommand(window_, new DeleteElementsCmd(window_, chosen));
        break;
    }
    case kRenameElement: {
        std::list<Element> chosen;
        if (elements) elements->getSelectedElements(chosen);
        // front is used below, so the list must hold exactly one element, whatever the button's
        // state promised.
        if (chosen.size() != 1) break;
        Element named;
        // The dialog starts from the old name and puts the new element in named; the command needs
        // both.
        CNameElementDlg dialog(owner, design_, CString(chosen.front().getName().str()), &named);
        if (dialog.DoModal() == IDOK && paneLog(window_))
            addCommand(window_, new RenameElementCmd(window_, chosen.front(), named));
        break;
    }
    default: break;
    }
    // These two can change what is selected in the element strip, and with it which buttons are
    // enabled.
    if (id == kDeleteElement || id == kRemoveFromElement) updateToolBar();
}

// Translates each design message into the matching call on both strips, the hidden one included,
// so that it is up to date when its tab is chosen. Other kinds of message and unknown ids are
// ignored.
void CSequenceView::update(PSubject*, const PUpdateMessage& message) {
    auto* m = dynamic_cast<const UnifiedUpdateMsg*>(&message);
    if (!m) return;
    const int id = m->getMessageId();
    // Wraps the message's single segment in a list for calls that take lists; with no segment the
    // list is empty, which selects nothing.
    auto one = [&] {
        PList<GenericSegment*> l;
        if (m->getSegment()) l.add(m->getSegment());
        return l;
    };
    switch (id) {
    case UUM_SelectionChanged: eachStrip([&](CFilmStripCtrl& s) { s.selectSegments(m->getSegments()); }); break;
    case UUM_SelectSegment: eachStrip([&](CFilmStripCtrl& s) { s.selectSegments(one()); }); break;
    case UUM_SegmentsAdded: eachStrip([&](CFilmStripCtrl& s) { s.onSegmentsAdded(m->getSegments()); }); break;
    case UUM_SegmentInserted: eachStrip([&](CFilmStripCtrl& s) { s.onSegmentAdded(m->getSegment()); }); break;
    case UUM_SegmentsDeleted: eachStrip([&](CFilmStripCtrl& s) { s.onSegmentsDeleted(m->getSegments()); }); break;
    case UUM_SegmentRemoved: eachStrip([&](CFilmStripCtrl& s) { s.onSegmentDeleted(m->getSegment()); }); break;
    case UUM_SegmentChanged: eachStrip([&](CFilmStripCtrl& s) { s.onSegmentChanged(m->getSegment()); }); break;
    case UUM_StitchClientsChanged: eachStrip([&](CFilmStripCtrl& s) { s.onSegmentReplaced(m->getSegment()); }); break;
    case UUM_SegmentColours: eachStrip([&](CFilmStripCtrl& s) { s.onSegmentsReplaced(m->getSegments()); }); break;
    case UUM_SegmentsChanged: eachStrip([&](CFilmStripCtrl& s) { s.refreshPictures(m->getSegments()); }); break;
    case UUM_ArtworkHidden:
        // runCommand only asks for the change; the flag is set here, so the button also follows a
        // change made elsewhere.
        artworkHidden_ = m->getFlag() ? 1 : 0;
        eachStrip([&](CFilmStripCtrl& s) { s.setHideArtwork(artworkHidden_); });
        break;
    case UUM_BackgroundColour:
        eachStrip([&](CFilmStripCtrl& s) { s.changeBackgroundColour(m->getColour().getColorRef()); });
        break;
    // The strips get the message's number plus one: entry 0 is passed as 1.
    case UUM_PaletteEntry: eachStrip([&](CFilmStripCtrl& s) { s.onPaletteEntryChanged(m->getFlag() + 1); }); break;
    case UUM_PaletteMerged: eachStrip([&](CFilmStripCtrl& s) { s.remapNeedles(m->getMergeMap()); }); break;
    case UUM_SettingsChanged: eachStrip([&](CFilmStripCtrl& s) { s.refreshCommandDetails(m->getSegments()); }); break;
    case UUM_VisibilityChanged: eachStrip([](CFilmStripCtrl& s) { s.refreshVisibility(); }); break;
    case UUM_PaletteLength:
        if (design_) eachStrip([&](CFilmStripCtrl& s) { s.setThreadPalette(design_->getPalette()); });
        break;
    case UUM_ElementAdded:
        // A new element is reported as replacing itself, so the strips use the same path as for a
        // rename.
        eachStrip([&](CFilmStripCtrl& s) { s.onElementReplaced(m->getElement(), m->getElement()); });
        break;
    case UUM_ElementRestored:
        if (!m->getElements().empty()) eachStrip([&](CFilmStripCtrl& s) { s.onElementsAdded(m->getElements()); });
        break;
    case UUM_ElementRenamed:
        // The list carries the old element and getElement the new one; the test also keeps front
        // from being called on an empty list.
        if (m->getElements().size() == 1)
            eachStrip([&](CFilmStripCtrl& s) { s.onElementReplaced(m->getElements().front(), m->getElement()); });
        break;
    case UUM_ElementsDeleted:
        if (!m->getElements().empty()) eachStrip([&](CFilmStripCtrl& s) { s.onElementsDeleted(m->getElements()); });
        break;
    case UUM_ElementSegments:
        eachStrip([&](CFilmStripCtrl& s) { s.onSegmentsLeftElement(m->getElement(), m->getSegments()); });
        break;
    default: return;
    }
    // These messages can change what commandState answers, so the bar is redrawn; the others leave
    // it alone.
    if (id == UUM_SelectionChanged || id == UUM_SelectSegment || id == UUM_SegmentsDeleted ||
        id == UUM_SegmentRemoved || id == UUM_ArtworkHidden)
        updateToolBar();
}

void CSequenceView::layout() {
    // A size message can arrive before the tab control has its window; create places it later.
    if (!getHWND() || !tabs_.GetSafeHwnd()) return;
    CRect client;
    ::GetClientRect(getHWND(), &client);
    const int bar = toolBarHeight();
    ::MoveWindow(tabs_.GetSafeHwnd(), 0, bar, client.Width(), std::max(0, int(client.Height()) - bar), TRUE);
    tabs_.layoutPages();
    // The bar may have wrapped differently, so the tips must move with the buttons.
    placeToolTips();
}

void CSequenceView::paintToolBar(HDC hdc) {
    CDC* dc = CDC::FromHandle(hdc);
    CRect client;
    ::GetClientRect(getHWND(), &client);
    fill(dc, CRect(0, 0, client.right, toolBarHeight()), sys(COLOR_BTNFACE));
    for (int id : kPaneButtons) {
        if (!id) continue;
        int checked = 0;
        // The state is worked out anew at each paint and kept nowhere, so a redraw is all that
        // updateToolBar has to ask for.
        const int enabled = commandState(id, &checked);
        const CRect r = buttonRect(id);
        if (checked) pushButton(dc, r, 1);
        glyph(dc, id, r, enabled != 0);
    }
}

// Runs on WM_DESTROY, while the window still exists and its rectangle can be read for the profile.
// Detaching here keeps later design messages from reaching a pane whose windows are gone.
void CSequenceView::closing() {
    if (getConsoleApp() && getHWND()) {
        RECT r{};
        ::GetWindowRect(getHWND(), &r);
        IConsoleApp* console = getConsoleApp();
        if (PProfile* p = console->getStateProfile()) {
            p->setIntVal(kPaneSection, "Left", r.left);
            p->setIntVal(kPaneSection, "Top", r.top);
            p->setIntVal(kPaneSection, "Right", r.right);
            p->setIntVal(kPaneSection, "Bottom", r.bottom);
            p->setIntVal(kPaneSection, "Show Details On", details_);
            p->setIntVal(kPaneSection, "Show Layer Icons On", layerIcons_);
        }
    }
    if (attached_ && design_) design_->detach(this);
    attached_ = 0;
    tips_ = nullptr;  // destroyed with the pane, which owns it
    // Brings the design window forward, so that the focus does not pass to another program when
    // the pane goes.
    if (window_ && window_->getHWND()) ::SetForegroundWindow(window_->getHWND());
}

int CSequenceView::processEvent(PEvent& e) {
    const UINT msg = e.getMessage();
    const WPARAM wp = e.getWParam();
    const LPARAM lp = e.getLParam();
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(getHWND(), &ps);
        // Only the bar is painted here; the tab control and the strips are windows of their own.
        paintToolBar(dc);
        EndPaint(getHWND(), &ps);
        return 1;
    }
    case WM_SIZE: layout(); return 0;
    case WM_LBUTTONDOWN: {
        const CPoint p(static_cast<int16_t>(LOWORD(lp)), static_cast<int16_t>(HIWORD(lp)));
        // The buttons do not overlap, so at most one command runs for a click.
        for (int id : kPaneButtons)
            if (id && buttonRect(id).PtInRect(p)) runCommand(id);
        return 1;
    }
    case WM_MOUSEWHEEL:
        // The wheel's turn is the signed high word of wParam; read as unsigned, a turn of -120
        // would become 65416.
        if (CFilmStripCtrl* strip = tabs_.getStrip(getCurrentTab()))
            strip->scrollByWheel(static_cast<int16_t>(HIWORD(wp)));
        return 1;
    case WM_KEYDOWN:
        // GetKeyState is negative while a key is held, so the strip gets these keys only without
        // Ctrl and Alt.
        if ((wp == VK_PRIOR || wp == VK_NEXT || wp == VK_UP || wp == VK_DOWN) && GetKeyState(VK_CONTROL) >= 0 &&
            GetKeyState(VK_MENU) >= 0)
            if (CFilmStripCtrl* strip = tabs_.getStrip(getCurrentTab()))
                strip->handleNavigationKey(static_cast<int>(wp));
        return 1;
    // The clean-up comes first, then the base class gets the message as well.
    case WM_DESTROY: closing(); break;
    default: break;
    }
    return PWindow::processEvent(e);
}
