/*
 * Shows one thread chart as a row of clickable swatches and edits the custom chart through a
 * context menu. The palette and the swatch rectangles are parallel lists: a paint works out the
 * visible range from one fixed end, lays the swatches out and stores their rectangles, and the
 * mouse handlers look a click up in those. Scrolling shifts the range and may switch the fixed
 * end, and the next paint recomputes the other end. A right click stores its thread before the
 * menu opens, and the commands act on that index. Edits, deletions and clearing reach the palette
 * only after the database has saved them.
 */
#include "threads/PThreadBar.h"
#include "althrom/ThreadDB.h"
#include "dialogs/AppMessageBox.h"
#include "kestrow/GContext.h"
#include "kestrow/PMenu.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PSysColorManager.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/FramePainters.h"
#include "outlinewin/PTNeedleBar.h"
#include "threads/PTChartDialog.h"
#include "threads/PThreadBarButtons.h"
#include "win32/menu.h"
#include <algorithm>
#include <string>

namespace {

constexpr int kThreadBarStrSaveError = 719;  // "Error saving the file."
constexpr int kThreadBarStrWarning = 1107;   // "Warning!"
constexpr int kStrChartTitle = 1169;         // "Thread Chart Dialog"
constexpr int kThreadBarStrEmptyDatabase = 1171;
constexpr int kStrAddQuestion = 1172;  // "... needle number %1?"
constexpr int kStrAddTitle = 1173;     // "Add Thread to Design"
constexpr int kStrChartUnreadable = 9941;
constexpr int kCustomBrand = 1;
constexpr int kFirstShippedBrand = 2;

constexpr UINT S = MF_SEPARATOR;
const MenuTemplateItem kThreadMenu[] = {
    {0, PThreadBar::kCmdDelete, "&Delete", nullptr, 0},
    {0, PThreadBar::kCmdClear, "&Clear...", nullptr, 0},
    {S, 0, nullptr, nullptr, 0},
    {0, PThreadBar::kCmdProperties, "&Properties...", nullptr, 0},
};
// The 4 is the number of entries in kThreadMenu and must follow any change there. The popup has to
// stay first in the bar, because the right click takes submenu 0.
const MenuTemplateItem kMenuBar[] = {{MF_POPUP, 0, "Thread", kThreadMenu, 4}};

// Registers the menu during static initialisation, so that the right click can load it by name.
const bool kThreadBarResources = [] {
    platform::resources::addMenuTemplate("THREADMENU", MenuTemplate{kMenuBar, 1});
    return true;
}();

PString threadBarText(int id) { return getStringResManager()->get(id); }

RECT threadBarToRect(const GRect& r) {
    return RECT{static_cast<LONG>(r.left), static_cast<LONG>(r.top), static_cast<LONG>(r.right),
                static_cast<LONG>(r.bottom)};
}

}  // namespace

PThreadBar::PThreadBar(PFrame* frame, int bottomOffset, PAppInterface* app)
    : PSChild(frame, PString(), app), frame_(frame), bottomOffset_(bottomOffset) {
    (void)kThreadBarResources;
    setStyle(WS_CHILD | WS_VISIBLE);
    setBackground(PSysColorManager::getFace3D());
    setInitialRect(0, 0, 400, kHeight);
}

PThreadBar::~PThreadBar() {
    needleBar_ = nullptr;
    frame_ = nullptr;
    leftButton_ = nullptr;
    rightButton_ = nullptr;
    plusButton_ = nullptr;
}

int PThreadBar::setupWindow() {
    const int ok = PSChild::setupWindow();
    setJustification(PSChild::kBottom | PSChild::kStretch, 0);
    setBOffset(bottomOffset_);
    PAppInterface* app = getApp();
    // Creates a child through the application when there is one, else directly; a failure leaves
    // the button's pointer null, which the paint and resize handlers test for.
    auto make = [app](PWindowObject* w) { return app ? app->makeWindow(w) != nullptr : w->create() != 0; };
    plusButton_ = new PPlusButton(this, 0, 0, kButtonSize, kButtonSize, app);
    if (!make(plusButton_)) plusButton_ = nullptr;
    leftButton_ = new PLeftScrollButton(this, 0, 0, kButtonSize, kButtonSize, app);
    if (!make(leftButton_)) leftButton_ = nullptr;
    rightButton_ = new PRightScrollButton(this, 0, 0, kButtonSize, kButtonSize, app);
    if (!make(rightButton_)) rightButton_ = nullptr;
    // The chart used last; the first shipped one on a first start.
    brand_ = ThreadDB::stringToBrand(ThreadDB::getRecentUsedDB());
    if (brand_ == 0) brand_ = kFirstShippedBrand;
    readChart();
    resetNeedleRects(palette_, swatchRects_);
    // Sizing comes after the buttons are made, since resizeEvent places nothing while either arrow
    // is missing.
    size(400, kHeight);
    placeInParent();
    return ok;
}

void PThreadBar::readChart() {
    // Only result 2 is reported to the user; the other results pass silently.
    if (ThreadDB::readData(brand_, palette_) == 2) {
        PMessageBox(this).execute(
            appTitle(), getStringResManager()->getFormatMsg(kStrChartUnreadable, ThreadDB::brandToString(brand_),
                                                            ThreadDB::getChartError()));
    }
}

// An active child that is not a design window gives null, just as a missing frame does.
DozWin* PThreadBar::activeWindow() const { return frame_ ? dynamic_cast<DozWin*>(frame_->getActiveChild()) : nullptr; }

GRect PThreadBar::getSwatchRect(int i) const { return i >= 0 && i < swatchRects_.length() ? swatchRects_[i] : GRect(); }

void PThreadBar::resetView() {
    // With -1 here threadAt finds nothing until the next paint sets the index again, so a click
    // cannot hit rectangles of the previous chart.
    lastIndex_ = -1;
    menuThread_ = -1;
    firstVisible_ = lastVisible_ = 0;
    anchoredAtStart_ = 1;
}

void PThreadBar::reload(int read) {
    if (read == 1) {
        readChart();
        // The paint writes swatchRects_ at palette indexes, so the rectangles must be reset
        // whenever the palette is replaced.
        resetNeedleRects(palette_, swatchRects_);
    }
    resetView();
    repaint(1);
}

void PThreadBar::updateScrollButtons() {
    if (!leftButton_ || !rightButton_) return;
    // The arrows are hidden as a pair, never singly; the paint reads the left one's visibility to
    // decide where the row begins.
    if (!canScrollLeft() && !canScrollRight()) {
        leftButton_->hide();
        rightButton_->hide();
        return;
    }
    leftButton_->setGreyed(canScrollLeft() ? 0 : 1);
    rightButton_->setGreyed(canScrollRight() ? 0 : 1);
    leftButton_->show();
    rightButton_->show();
}

int PThreadBar::resizeEvent(PEvent& e) {
    PSChild::resizeEvent(e);
    if (!leftButton_ || !rightButton_) return 0;
    const RECT client = getClientArea();
    const GPoint button = leftButton_->getWindowSize();
    const int w = static_cast<int>(button.x), h = static_cast<int>(button.y);
    leftButton_->move(0, (client.bottom - h) / 2);
    rightButton_->move(client.right - w, (client.bottom - h) / 2);
    return 0;
}

int PThreadBar::paintEvent(PEvent& e) {
    GContext* gc = e.getContext();
    if (!gc) return 0;
    if (!leftButton_ || !rightButton_ || !plusButton_) return 1;
    GDevice& d = *gc;
    // Must be set before the range is computed, because canScrollRight compares against it.
    lastIndex_ = palette_.length() - 1;
    const RECT client = getClientArea();
    const int plusWidth = static_cast<int>(plusButton_->getWindowSize().x);
    // Both arrows' space is taken off even when they are hidden. A 400 pixel bar with a 17 pixel
    // plus button leaves 400 - 34 - 17 = 349.
    int room = client.right - 2 * kPitch - plusWidth;
    if (anchoredAtStart_) {
        lastVisible_ = firstVisible_;
        // Each started pitch counts, so 349 pixels give 21 steps and a range of 0 to 21 from the
        // first thread.
        for (; room > 0; room -= kPitch) ++lastVisible_;
        if (!canScrollRight()) {
            // The range ran past the end, so it is moved back with its span kept. With last index
            // 99 and first 85, the loop reaches 106; first becomes 85 + 99 - 106 = 78 and last 99.
            // A chart shorter than the span starts at 0.
            firstVisible_ = std::max(0, firstVisible_ + lastIndex_ - lastVisible_);
            lastVisible_ = lastIndex_;
        }
    } else {
        firstVisible_ = lastVisible_;
        for (; room > 0; room -= kPitch) --firstVisible_;
        if (!canScrollLeft()) {
            // The mirror case: last 10 with a span of 21 puts first at -11, so the range becomes 0
            // to 21, or ends at the last thread if that comes sooner.
            lastVisible_ = std::min(lastVisible_ - firstVisible_, lastIndex_);
            firstVisible_ = 0;
        }
    }
    // Pages overlap so that some swatches stay in sight: a span of 21 moves by 18. In a very
    // narrow bar the step is still 1.
    pageStep_ = std::max(lastVisible_ - firstVisible_ - 3, 1);
    // Has to run before the layout below, which gives the left arrow no width when it is hidden.
    updateScrollButtons();
    drawRaisedThinFrame(d, GRect(0, 0, client.right, client.bottom));

    const int leftWidth = leftButton_->isVisible() ? static_cast<int>(leftButton_->getWindowSize().x) : 0;
    const GPoint plus = plusButton_->getWindowSize();
    // The left arrow's width also stands for the right one's, as the plus button sits just inside
    // the right arrow. With 17 pixel buttons in 400 pixels it starts at 366.
    const int plusX = client.right - leftWidth - plusWidth;
    plusButton_->move(plusX, (client.bottom - static_cast<int>(plus.y)) / 2);
    // The bounds lie on the swatches' top edge, so that repaintSelected can test with rectHolds
    // whether a swatch crosses one.
    leftBound_ = GPoint(leftWidth, kRowTop);
    rightBound_ = GPoint(plusX, kRowTop);
    if (lastIndex_ < 0) return 1;
    auto draw = [&](int i, const GRect& r, bool fill) {
        // The rectangle is stored even when nothing is filled, because hit testing reads it; such
        // a swatch lies wholly left of the window.
        swatchRects_[i] = r;
        if (!fill) return;
        d.fillRectangle(threadBarToRect(r), palette_[i].colour);
        drawSunkenFrameOpenAt(d, r, leftBound_, rightBound_);
    };
    if (anchoredAtStart_) {
        int x = leftWidth + 3;
        // Goes one thread past the computed range, so that the row runs on up to the buttons.
        for (int i = std::max(firstVisible_, 0); i <= std::min(lastVisible_ + 1, lastIndex_); ++i, x += kPitch)
            draw(i, GRect(x, kRowTop, x + kSwatch, kRowTop + kSwatch), true);
    } else {
        int right = client.right - plusWidth - leftWidth - 3;
        const int bottom = kRowTop + kSwatch;
        for (int i = std::min(lastVisible_, lastIndex_); i >= std::max(firstVisible_ - 1, 0); --i, right -= kPitch)
            draw(i, GRect(right - kSwatch, bottom - kSwatch, right, bottom), right > 0);
    }
    return 1;
}

// Switching the anchor does not use up the click: the page move follows in the same call. A bar
// already anchored at the start with nothing to its left only refreshes its arrows.
void PThreadBar::scrollLeft() {
    if (!anchoredAtStart_) {
        anchoredAtStart_ = 1;
    } else if (!canScrollLeft()) {
        updateScrollButtons();
        return;
    }
    if (canScrollLeft()) {
        firstVisible_ = std::max(0, firstVisible_ - pageStep_);
        // Only provisional, since a paint anchored at the start derives this from firstVisible_.
        lastVisible_ -= pageStep_;
    }
    repaint(1);
}

void PThreadBar::scrollRight() {
    if (anchoredAtStart_) {
        anchoredAtStart_ = 0;
    } else if (!canScrollRight()) {
        updateScrollButtons();
        return;
    }
    if (canScrollRight()) {
        lastVisible_ = std::min(lastIndex_, lastVisible_ + pageStep_);
        // Provisional too: a paint anchored at the end counts firstVisible_ back from
        // lastVisible_.
        firstVisible_ += pageStep_;
    }
    repaint(1);
}

int PThreadBar::threadAt(const GPoint& p) const {
    if (lastIndex_ < 0) return -1;
    // Looks one thread beyond either end, because the paint draws one extra swatch on the side
    // away from the anchor.
    const int last = std::min({lastVisible_ + 1, lastIndex_, swatchRects_.length() - 1});
    for (int i = std::max(firstVisible_ - 1, 0); i <= last; ++i)
        if (rectHolds(swatchRects_[i], p)) return i;
    return -1;
}

int PThreadBar::mouseMoveEvent(PEvent&) {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    return 0;
}

int PThreadBar::mouseLDownEvent(PEvent& e) {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    DozWin* window = activeWindow();
    if (!frame_ || !window || !needleBar_) return 0;
    const int thread = threadAt(e.getLocation());
    if (thread < 0) return 1;
    const PString question =
        getStringResManager()->getFormatMsg(kStrAddQuestion, PString(std::to_string(needleBar_->getNewNeedleNumber())));
    // Every answer except No adds the thread.
    if (PMBYesNo(this).execute(threadBarText(kStrAddTitle), question) != PMessageBox::No)
        needleBar_->logAddThread(window, palette_[thread]);
    return 1;
}

int PThreadBar::mouseRDownEvent(PEvent& e) {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    const GPoint at = e.getLocation();
    const int thread = threadAt(at);
    if (thread < 0) return 1;  // between swatches: no menu
    PMenu bar;
    if (!bar.loadMenu(nullptr, "THREADMENU")) return 1;
    PMenu menu;
    menu.attachMenu(bar.getSubMenu(0));
    // Only the custom chart's threads are the user's to delete or clear.
    const UINT custom = brand_ == kCustomBrand ? MF_ENABLED : MF_GRAYED;
    EnableMenuItem(menu.getHMENU(), kCmdDelete, MF_BYCOMMAND | custom);
    EnableMenuItem(menu.getHMENU(), kCmdClear, MF_BYCOMMAND | custom);
    // Stored before the menu is tracked, as the command handlers read it to know which thread is
    // meant.
    menuThread_ = thread;
    createCoolMenu(&menu);
    GPoint screen = at;
    clientToScreen(screen);
    menu.trackMenu(screen, this);
    return 1;
}

void PThreadBar::saveFailed() { PMessageBox(this).execute(appTitle(), threadBarText(kThreadBarStrSaveError)); }

int PThreadBar::processCommandEvent(PEvent& e) {
    switch (e.getCommandId()) {
    case kCmdDelete: {
        // The brand and index are checked again here rather than relying on the greyed menu items.
        if (menuThread_ < 0 || menuThread_ >= palette_.length() || brand_ != kCustomBrand) return 1;
        const int result = ThreadDB::deleteData(palette_[menuThread_].code, menuThread_);
        if (result != ThreadDB::kSaved) {
            // A result that is neither saved nor not saved ends the command without a message, and
            // the palette stays as it was.
            if (result == ThreadDB::kNotSaved) saveFailed();
            return 1;
        }
        // The last thread takes the deleted one's place, as in the chart.
        const int last = palette_.length() - 1;
        palette_[menuThread_] = palette_[last];
        palette_.remove(last);
        swatchRects_.remove(swatchRects_.length() - 1);
        menuThread_ = -1;
        --lastIndex_;
        // A bar anchored at the end lays out from lastVisible_, which must shrink with the palette
        // or it could point past the last thread.
        if (!anchoredAtStart_) --lastVisible_;
        repaint(1);
        return 1;
    }
    case kCmdProperties: {
        if (menuThread_ < 0 || menuThread_ >= palette_.length()) return 1;
        // The dialog works on a copy, so a cancelled edit or a failed save leaves the shown thread
        // unchanged.
        ThreadProperty copy = palette_[menuThread_];
        if (runThreadPropertyDialog(this, copy, 0) == 1 && copy.brand == kCustomBrand && brand_ == kCustomBrand) {
            if (ThreadDB::writeData(copy, menuThread_) != ThreadDB::kSaved) {
                saveFailed();
                return 1;
            }
            palette_[menuThread_] = copy;
            repaintSelected();
        }
        return 1;
    }
    case kCmdClear: {
        if (brand_ != kCustomBrand) return 1;
        if (PMBOkayCancel(this).execute(threadBarText(kThreadBarStrWarning),
                                        threadBarText(kThreadBarStrEmptyDatabase)) == PMessageBox::Cancel)
            return 1;
        if (ThreadDB::clearDataBase() != ThreadDB::kSaved) {
            saveFailed();
            return 1;
        }
        palette_.clear();
        swatchRects_.clear();
        resetView();
        repaint(1);
        return 1;
    }
    default: return 0;
    }
}

void PThreadBar::repaintSelected() {
    if (menuThread_ < 0 || menuThread_ >= swatchRects_.length() || !getHWND()) return;
    GRect r = swatchRects_[menuThread_];
    // Cuts the fill at the button edge the swatch crosses: with the bound at 366, a swatch from
    // 360 to 374 is filled only up to 366.
    if (rectHolds(r, leftBound_))
        r.left = leftBound_.x;
    else if (rectHolds(r, rightBound_))
        r.right = rightBound_.x;
    GContext gc(this);
    gc.fillRectangle(threadBarToRect(r), palette_[menuThread_].colour);
}

void PThreadBar::chooseChart() {
    const int oldBrand = brand_;
    // The dialog gets a copy, which replaces the bar's palette only when another chart was
    // confirmed.
    ThreadPalette copy = palette_;
    int index = 0;
    PString name = ThreadDB::brandToString(brand_);
    const int answer = runThreadChartDialog(this, copy, name, index, threadBarText(kStrChartTitle));
    brand_ = ThreadDB::stringToBrand(name);
    if (answer == 1) ThreadDB::setRecentUsedDB(name);
    if (answer == 1 && brand_ != oldBrand) {
        palette_ = copy;
        resetNeedleRects(palette_, swatchRects_);
        // The palette is already the dialog's, so it is shown without reading the database.
        reload(0);
    } else if (brand_ == kCustomBrand) {
        // The custom chart is read again whatever the answer, because the dialog may have saved
        // changes to it before it closed.
        reload(1);
    }
}
