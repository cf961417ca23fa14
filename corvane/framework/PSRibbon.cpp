/*
 * Turns a list of settings into a strip of views, laid out in rows, with a button that appears
 * when some do not fit. Added settings are collected in bag_; each joins a compatible view or may
 * get a new one, and organize then places the views from left to right and hides those past the
 * last free spot. The button more_ is made in setupWindow, and while it is null organize only
 * sizes the strip, which add uses to hold back layouts until its views are complete.
 */
#include "corvane/PSRibbon.h"
#include "core/platform.h"
#include "corvane/IOutlineWin.h"
#include "corvane/PSButtonView.h"
#include "corvane/PToolWin.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/GContext.h"
#include "kestrow/PSysColorManager.h"
#include <cmath>

namespace {
// The settings a ribbon leaves out while the design's plotter is on.
const PLabel* const kLaserLabels[] = {&gLaserCutPower, &gLaserCutVelocity, &gLaserCutHeight,     &gLaserCutRepeat,
                                      &gLaserCutDelay, &gLaserCutWkArea,   &gLaserSegDoNotSplit, &gLaserPlaceStop};
// At most this many ordinary views; the rest stand behind the invisible setting's view.
constexpr int kMaxViews = 10;
// The one setting that the view standing for the settings left out shows.
struct InvisibleSetting {
    PSetting setting{&gInvisibleSetting, PString()};
};

bool isLaser(const PLabel& label) {
    for (const PLabel* l : kLaserLabels)
        if (*l == label) return true;
    return false;
}

int widthOf(HWND h) {
    RECT r{};
    // A null handle leaves the rectangle zeroed, so its width is 0.
    if (h) GetWindowRect(h, &r);
    return static_cast<int>(r.right - r.left);
}
}  // namespace

PSRibbon::PSRibbon(PWindowObject* parent, int16_t rowHeight, int16_t margin, int16_t gap, uint16_t maxRows,
                   PAppInterface* app)
    : PRibbon(parent, rowHeight, margin, gap, app), maxRows_(maxRows) {
    setStyle(getStyle() & ~(WS_CLIPCHILDREN | WS_BORDER));
    setRows(static_cast<int16_t>(maxRows));
    setSingleRow(1);
    setBackground(PSysColorManager::getFace3D());
}

PSRibbon::~PSRibbon() {
    more_ = nullptr;
    startView_ = stopView_ = sequinShowView_ = nullptr;
}

int PSRibbon::setupWindow() {
    int r = PRibbon::setupWindow();
    more_ = new PSMore(this, nullptr, "-->");
    more_->create();
    // The button keeps its width and takes the row height less a margin above and below.
    more_->size(more_->size(), getRowHeight() - 2 * getMargin());
    more_->hide();
    return r;
}

PSView* PSRibbon::getViewer(const PSetting& setting) {
    if (!setting.getLabel()) return nullptr;
    for (PWindow* w : getViews()) {
        auto* view = dynamic_cast<PSView*>(w);
        // The first compatible view wins, so one view can stand for several settings.
        if (view && view->isCompatible(*setting.getLabel())) return view;
    }
    return nullptr;
}

int PSRibbon::insertView(PSView* view) {
    const PLabel& label = *view->getLabel();
    int index = -1;
    if (!startView_ && view->isCompatible(gStartCmd)) {
        startView_ = view;
        index = 0;
    } else if (!stopView_ && view->isCompatible(gStopCmd)) {
        stopView_ = view;
        // The start, stop and sequin views keep this order at the front, whatever order they
        // arrive in. If stop comes first it goes to 0, and a later start inserted at 0 pushes it
        // to 1. With both present, the sequin view goes to 2.
        index = startView_ ? 1 : 0;
    } else if (!sequinShowView_ && view->isCompatible(gSequinShowSettings)) {
        sequinShowView_ = view;
        index = (startView_ ? 1 : 0) + (stopView_ ? 1 : 0);
    }
    (void)label;
    // Other views, and further ones matching an already filled front place, go to the end.
    if (index < 0)
        internalAdd(view, view->size());
    else
        internalInsert(view, view->size(), index);
    return 0;
}

int PSRibbon::add(PList<PSetting*>& settings, IDesignWin* designWin) {
    PDesign* design = designWin ? designWin->getDesign() : nullptr;
    bool plotter = design && design->isSEITPlotterOn();
    int before = bag_.length();
    bag_.join(settings);
    PSMore* more = more_;
    more_ = nullptr;  // layouts asked for meanwhile only size the ribbon
    bool hasInvisible = false;
    for (PWindow* w : getViews())
        if (auto* v = dynamic_cast<PSView*>(w); v && v->isCompatible(gInvisibleSetting)) hasInvisible = true;
    // The whole bag is walked, so settings from earlier calls are offered to the views again.
    for (PSetting* setting : bag_) {
        if (!setting || !setting->getLabel()) continue;
        const PLabel& label = *setting->getLabel();
        // Checked before the filters below, so a setting that may not open a view of its own still
        // reaches an existing one.
        if (PSView* view = getViewer(*setting)) {
            view->addSetting(setting);
            continue;
        }
        if (!label.isRibbonView()) continue;
        if (plotter && isLaser(label)) continue;
        // The four labels named here get a view even when the limit is reached.
        if (length() >= kMaxViews && label != gSegmentColor && label != gStartCmd && label != gStopCmd &&
            label != gSequinShowSettings) {
            // One such view is enough; further settings over the limit stay in the bag without a
            // view.
            if (hasInvisible) continue;
            // The view is given this setting's address, so it must not be a local of this call.
            PSetting& invisible = platform::processState<InvisibleSetting>().setting;
            PSView* view = PSView::createView(gInvisibleSetting, this, designWin);
            if (!view) {
                more_ = more;
                return -1;
            }
            internalAdd(view, view->size());
            view->setData(invisible);
            view->addSetting(&invisible);
            hasInvisible = true;
            continue;
        }
        PSView* view = PSView::createView(label, this, designWin);
        if (!view) {
            // Each early return has to put the button back, or later layouts would only size the
            // ribbon. The views made so far stay.
            more_ = more;
            return -1;
        }
        insertView(view);
        view->setData(*setting);
        view->addSetting(setting);
    }
    if (bag_.length() > before) refreshAllViews();
    moreAllowed_ = 1;
    IOutlineWin* outline = designWin ? designWin->getOutlineWin() : nullptr;
    // A selection with quick segments keeps the button hidden, even if views are left out.
    if (PSelection* selection = outline ? outline->getSelection(0) : nullptr)
        if (selection->hasQuickSeg()) moreAllowed_ = 0;
    // Restored before organize, which would otherwise skip the layout.
    more_ = more;
    organize();
    return 0;
}

int PSRibbon::clearAndReplaceWith(PList<PSetting*>& settings, IDesignWin* designWin) {
    // An equal list keeps the present views instead of closing and rebuilding them.
    if (settings == bag_) return 0;
    clear();
    return add(settings, designWin);
}

void PSRibbon::clear() {
    bag_.clear();
    while (length() > 0) {
        // Only a view whose window still exists is hidden and closed, but the entry is removed in
        // either case, which is what ends the loop.
        if (PWindow* view = getView(0); view && IsWindow(view->getHWND())) {
            view->hide();
            view->closeWindow();
        }
        removeAt(0);
    }
    // These would otherwise point to removed views, and insertView would take the front places for
    // filled.
    startView_ = stopView_ = sequinShowView_ = nullptr;
    organize();
}

int PSRibbon::updateSettings(PSetting* value, const PList<PSetting*>& settings) {
    // Only the settings change here; their views show the new value after a refresh.
    for (PSetting* s : settings)
        if (s && value) s->setValue(*value);
    return 0;
}

int PSRibbon::refreshView(const PSetting& setting) {
    if (PSView* view = getViewer(setting)) view->refreshView();
    return 0;
}

int PSRibbon::refreshAllViews() {
    if (isUpdating()) return 0;
    for (PWindow* w : getViews()) {
        auto* view = dynamic_cast<PSView*>(w);
        // Font combo views are left out of the general refresh; refreshView still reaches them one
        // at a time.
        if (!view || view->getRuntimeInfo()->getViewKind() == PString("PSFontComboView")) continue;
        view->refreshView();
    }
    return 0;
}

// The height covers maxRows_ rows even when fewer are in use, so the strip does not grow or shrink
// with its contents.
void PSRibbon::sizeRibbon() { size(getClientSize().x, maxRows_ * getRowHeight()); }

// Places views one after another, reading the real window rectangle of the previous one to find
// the next free spot. Rows before the last wrap when full; the last row also reserves room for the
// button. The first view that cannot be placed ends the walk, and it and all later ones are
// hidden.
void PSRibbon::organize() {
    if (!more_) {
        sizeRibbon();
        return;
    }
    setRows(static_cast<int16_t>(maxRows_));
    more_->hide();
    int moreW = widthOf(more_->getHWND());
    int margin = getMargin(), gap = getGap(), row = 0;
    auto y = [&](int r) { return r * getRowHeight() + margin; };
    auto showMore = [&](int x) {
        // The button is moved even when it may not be shown.
        more_->move(x, y(row));
        if (moreAllowed_) more_->show();
    };
    const PList<PWindow*>& views = getViews();
    int stopAt = views.length();
    PWindow* previous = nullptr;
    bool first = true;
    for (int i = 0; i < views.length(); ++i) {
        PWindow* view = views[i];
        if (!view) {
            previous = nullptr;
            continue;
        }
        int avail = getClientSize().x;
        int vw = widthOf(view->getHWND());
        // The previous view's right edge, relative to the ribbon; an empty
        // (zero-width) previous view takes no gap after it.
        int rel = 0;
        bool previousEmpty = true;
        if (previous && previous->getHWND()) {
            RECT r, me;
            GetWindowRect(previous->getHWND(), &r);
            GetWindowRect(getHWND(), &me);
            // Window rectangles are in screen coordinates, so the ribbon's left edge is taken off.
            rel = static_cast<int>(r.right - me.left);
            previousEmpty = std::fabs(static_cast<double>(r.right - r.left)) < 1e-9;
        }
        bool more = false;
        // Tells whether a view follows this one, since the last view needs no room for the button
        // beside it.
        for (int k = i + 1; k < views.length(); ++k) more = more || views[k];
        int x = margin;
        if (row < maxRows_ - 1) {
            if (!first) {
                // With 300 available, a previous edge at 250, a width of 60 and a gap of 4, the
                // end is 314 and the view wraps. If wrapping is off, it stays in the row and runs
                // past the edge.
                int end = rel + vw + (previousEmpty ? 0 : gap);
                if (avail < end && getWrap()) {
                    // A view wider than the whole ribbon would fit no row, so the walk stops here.
                    if (avail < vw) {
                        showMore(avail - margin - moreW);
                        stopAt = i;
                        break;
                    }
                    ++row;
                    x = margin;
                } else {
                    x = rel + (previousEmpty ? 0 : gap);
                }
            }
        } else if (first) {
            // Reached only when there is a single row. A lone view is placed even if it is too
            // wide, as there is nothing further for the button to lead to.
            if (avail < vw + moreW + 2 * gap && more) {
                showMore(margin);
                stopAt = i;
                break;
            }
        } else {
            // With an edge at 200, a width of 60, a button of 24 and gaps of 4, need is 292. At
            // 300 the view goes to 204. At 280 it fits only as the last view, because 280 exceeds
            // 292 - 24 = 268.
            int need = rel + vw + moreW + 2 * gap;
            if (avail > need || (avail > need - moreW && !more)) {
                x = rel + gap;
            } else {
                showMore(avail - margin - moreW);
                stopAt = i;
                break;
            }
        }
        // Moved at once, because the next round reads this window's rectangle.
        view->move(x, y(row));
        previous = view;
        first = false;
    }
    for (int i = 0; i < views.length(); ++i)
        if (PWindow* view = views[i]) {
            // stopAt is still the list length when everything fitted, so then no view is hidden.
            if (i < stopAt)
                view->show();
            else
                view->hide();
        }
    // Records the rows really used, after the maximum set at the start.
    setRows(static_cast<int16_t>(row + 1));
    sizeRibbon();
}

int PSRibbon::processEvent(PEvent& e) {
    int r = PRibbon::processEvent(e);
    // System settings can change the row height, so the views get new heights before they are laid
    // out again.
    if (e.getMessage() == WM_SETTINGCHANGE) {
        for (PWindow* w : getViews())
            if (auto* view = dynamic_cast<PSView*>(w)) view->size(view->size(), getRowHeight() - 2 * getMargin());
        organize();
    } else if (e.getMessage() == WM_MOUSEMOVE) {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
    }
    return r;
}

int PSRibbon::paintEvent(PEvent& e) {
    GContext* gc = e.getContext();
    if (!gc) return 1;
    GPoint s = getClientSize();
    int w = s.x, h = s.y;
    HDC dc = gc->getHDC();
    // The strip is a bar of the frame: its face colour behind the views.
    fillSolidRect(dc, RECT{0, 0, w, h}, hasBackground() ? getBackground() : PSysColorManager::getFace3D());
    HPEN shadow = CreatePen(PS_SOLID, 1, PSysColorManager::getShadow3D());
    HPEN light = CreatePen(PS_SOLID, 1, PSysColorManager::getHighlight3D());
    auto line = [&](HPEN pen, int x0, int y0, int x1, int y1) {
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, x0, y0, nullptr);
        LineTo(dc, x1, y1);
        // The old pen goes back after each line, because a pen must not be deleted while it is
        // selected.
        SelectObject(dc, old);
    };
    line(shadow, 0, 0, w, 0);
    line(light, 0, 1, w - 1, 1);
    line(shadow, 0, h - 1, w - 1, h - 1);
    // Dividers are drawn for unused rows too, matching the full height from sizeRibbon. With a row
    // height of 28, the first pair is dark at 27 and light at 28.
    int n = std::max<int>(getRows(), maxRows_);
    for (int i = 1; i < n; ++i) {
        line(shadow, 1, i * getRowHeight() - 1, w - 1, i * getRowHeight() - 1);
        line(light, 1, i * getRowHeight(), w - 1, i * getRowHeight());
    }
    DeleteObject(shadow);
    DeleteObject(light);
    return 1;
}

int PSRibbon::resizeEvent(PEvent&) {
    // The layout depends on the client width, so a new size means placing the views again.
    organize();
    return 1;
}
