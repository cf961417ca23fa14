/*
 * Turns a thread palette into a row of numbered swatches and routes clicks, scroll steps and
 * palette menu picks to the active design window. paintEvent is the hub: it works out the visible
 * range from firstVisible_, lastVisible_ and anchorLeft_ and places the needle rectangles that hit
 * testing and the current mark use afterwards. Methods that move the row change those fields and
 * ask for a repaint. anchorLeft_ says which end of the range is fixed; the other end is derived
 * while painting. Dialogs and command makers come through needleBarSeams(), and the commands go to
 * a log instead of changing the design here.
 */
#include "outlinewin/PTNeedleBar.h"
#include "althrom/ThreadDB.h"
#include "core/platform.h"
#include "corrith/corrith.h"
#include "corvane/PCommandLog.h"
#include "corvane/PToolWin.h"
#include "designwin/PCanvas.h"
#include "dovane/dovane.h"
#include "fosmere/PDesign.h"
#include "hestor/PProfile.h"
#include "kestrow/GContext.h"
#include "kestrow/PMenu.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PSysColorManager.h"
#include "kestrow/PTooltip.h"
#include "mfc/CColorDialog.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/FramePainters.h"
#include "outlinewin/NeedleBarSeams.h"
#include "outlinewin/PTScrollButtons.h"
#include "outlinewin/UnifiedWindow.h"
#include "win32/menu.h"
#include <algorithm>
#include <filesystem>
#include <string>

namespace {

constexpr int kStrChangeBackground = 390;
constexpr int kStrPropertyTitle = 1167;
constexpr int kStrPropertyPage = 1168;
constexpr int kStrChartTitle = 1169;
constexpr int kStrPaletteN = 2683;
constexpr int kStrCopyOf = 2770;
constexpr int kStrCopyNOf = 2771;
constexpr int kStrBkgd = 3803;
// Also the brand assumed when there is no thread bar, and the one brand for which the thread bar
// is reloaded after the chart reports a change.
constexpr int kCustomBrand = 1;
// Zero-based place of the Change Palette popup within kThreadChange. openPaletteMenu finds or
// deletes the popup by this number, so it has to follow if entries are moved.
constexpr int kChangePalettePosition = 1;

constexpr const char* kPTNeedleBarOutlineSection = "Outline Window";
constexpr const char* kPTNeedleBarBackgroundKey = "Background Brush";
// Four numbers, the last three being red, green and blue; chooseBackgroundColour writes its value
// in the same shape.
constexpr const char* kPTNeedleBarBackgroundDefault = "0 166 166 166";
constexpr int kPTNeedleBarBackgroundLength = 100;
constexpr const char* kCustomColourFile = "ndlcolor.ini";
constexpr const char* kCustomColourSection = "Custom Color";

// The palette menu as the program's menu resource.
constexpr UINT PTNEEDLEBAR_S = MF_SEPARATOR;
// The separator comes first because openPaletteMenu inserts the palette names from position 0,
// which leaves it between the names and the editing commands.
const MenuTemplateItem kChangePalette[] = {
    {PTNEEDLEBAR_S, 0, nullptr, nullptr, 0},
    {0, kCmdAddPalette, "&Add Palette", nullptr, 0},
    {0, kCmdEditPalette, "&Edit Active Palette", nullptr, 0},
    {0, kCmdRenamePalette, "&Rename Active Palette", nullptr, 0},
    {0, kCmdDeletePalette, "&Delete Active Palette", nullptr, 0},
};
// The trailing number of a popup entry is the length of its child array: 5 for kChangePalette
// here, 6 for this array in kMenuBar. Adding or removing an entry means changing the count as
// well.
const MenuTemplateItem kThreadChange[] = {
    {0, kCmdThreadChange, "&Thread Change", nullptr, 0},
    {MF_POPUP, 0, "&Change Palette", kChangePalette, 5},
    {0, kCmdRemoveUnusedThreads, "&Remove Unused Threads", nullptr, 0},
    {PTNEEDLEBAR_S, 0, nullptr, nullptr, 0},
    {0, kCmdThreadProperties, "&Properties...", nullptr, 0},
    {0, kCmdLaserSettings, "&Laser Settings...", nullptr, 0},
};
// A bar with a single popup; openPaletteMenu takes submenu 0 of it as the context menu.
const MenuTemplateItem kMenuBar[] = {{MF_POPUP, 0, "Thread Change", kThreadChange, 6}};

// The initialiser registers the template as a side effect of static initialisation, so the name is
// known before a bar loads the menu by it.
const bool kPTNeedleBarResources = [] {
    platform::resources::addMenuTemplate("THREADCHANGEMENU", MenuTemplate{kMenuBar, 1});
    return true;
}();

PString pTNeedleBarText(int id) { return getStringResManager()->get(id); }

// The system colour each custom colour of the dialog falls back to, by place.
constexpr int kCustomColourFallbacks[16] = {
    5,   // window
    12,  // application workspace
    21,  // 3-D dark shadow
    15,  // 3-D face
    20,  // 3-D highlight
    22,  // 3-D light
    16,  // 3-D shadow
    13,  // highlight
    2,   // active caption
    3,   // inactive caption
    1,   // desktop background
    15,  // button face
    18,  // button text
    23,  // tooltip text
    24,  // tooltip background
    0,   // scroll bar
};

IConsoleApp* pTNeedleBarConsole() { return getConsoleApp(); }

// Returns an empty string when there is no console application or no data folder;
// chooseBackgroundColour then neither reads nor writes custom colours.
std::string customColourFile() {
    IConsoleApp* c = pTNeedleBarConsole();
    PString folder = c ? c->getDataFolder() : PString();
    if (folder.isEmpty()) return std::string();
    return (std::filesystem::path(hostPath(folder)) / kCustomColourFile).string();
}

RECT toRect(const GRect& r) {
    return RECT{static_cast<LONG>(r.left), static_cast<LONG>(r.top), static_cast<LONG>(r.right),
                static_cast<LONG>(r.bottom)};
}

// The command goes to the window's command log, which owns it from then on;
// without a log it is deleted.
void addToLog(DozWin* window, PCommand* command) {
    // A null command is accepted, since the makers it comes from may yield none.
    if (!command) return;
    if (PCommandLog* log = window->getCommandLog())
        log->add(command);
    else
        delete command;
}

// A thread command goes through the tool application with the window's
// canvas; without one it is deleted.
void logThroughApp(DozWin* window, PCommand* command) {
    if (!command) return;
    if (IToolApp* app = getToolApp())
        app->logCommand(window->getCanvas(), command);
    else
        delete command;
}

}  // namespace

// paintEvent writes needleRects_[i] for each palette index, so the list must be as long as the
// palette before the next paint. The rectangles can be empty, because painting fills them in.
void resetNeedleRects(const ThreadPalette& palette, PList<GRect>& rects) {
    rects.clear();
    for (int i = 0; i < palette.length(); ++i) rects.add(GRect());
}

bool paletteNameExists(const PString& name, const ThreadPalette& palette) {
    for (int i = 0; i < palette.getNumPalettes(); ++i)
        if (palette.getPaletteName(i) == name) return true;
    return false;
}

PString activePaletteName(const ThreadPalette& palette) {
    PString name = palette.getPaletteName(palette.getActivePalette());
    if (!name.isEmpty()) return name;
    // Shown numbers start at 1: an unnamed active palette with index 1 is called number 2.
    return getStringResManager()->getFormatMsg(kStrPaletteN, PString(std::to_string(palette.getActivePalette() + 1)));
}

PString uniquePaletteCopyName(const PString& base, const ThreadPalette& palette) {
    PString name = getStringResManager()->getFormatMsg(kStrCopyOf, base);
    // The test runs before each new name is made. If the plain copy name and copy 2 are both
    // taken, n = 2 builds the second name, n = 3 builds the third, and the loop ends because that
    // one is free.
    for (int n = 2; n <= 999 && paletteNameExists(name, palette); ++n)
        name = getStringResManager()->getFormatMsg(kStrCopyNOf, PString(std::to_string(n)), base);
    return name;
}

GColor needleNumberColour(const GColor& fill) {
    // For greys the switch lies between 126 and 127: 3 * 126 = 378 gives white text, 3 * 127 = 381
    // gives black.
    return fill.getRed() + fill.getGreen() + fill.getBlue() > 379 ? GColor::Black : GColor::White;
}

// Creates no child windows; setupWindow does that once the bar has a window of its own. The height
// argument is kept as the offset from the frame's bottom edge, while the bar itself is kHeight
// tall.
PTNeedleBar::PTNeedleBar(PFrame* mainWindow, IThreadBar* threadBar, int height, PAppInterface* app)
    : PSChild(mainWindow, PString(), app), mainWindow_(mainWindow), threadBar_(threadBar), bottomOffset_(height) {
    (void)kPTNeedleBarResources;
    setStyle(WS_CHILD | WS_VISIBLE);
    setBackground(PSysColorManager::getFace3D());
    setInitialRect(0, 0, 400, kHeight);
}

PTNeedleBar::~PTNeedleBar() {
    if (tooltip_) tooltip_->shutdown();
    // The shared pointer is cleared only if it still names this bar, so another bar registered in
    // the meantime stays registered.
    if (outlineSeams().needleBar == this) outlineSeams().needleBar = nullptr;
}

// The base call comes first because the children need an existing parent window. The tooltip has
// to be made before the scroll buttons are given it, and the result returned is that of the base
// call alone.
int PTNeedleBar::setupWindow() {
    int ok = PSChild::setupWindow();
    setJustification(PSChild::kBottom | PSChild::kStretch, 0);
    setBOffset(bottomOffset_);
    PAppInterface* app = getApp();
    // Creates a child through the application when there is one, otherwise directly.
    auto make = [app](PWindowObject* w) { return app ? app->makeWindow(w) != nullptr : w->create() != 0; };
    leftScrollButton_ = new PTLeftScrollButton(this, 0, 0, kButtonSize, kButtonSize, app);
    make(leftScrollButton_);
    rightScrollButton_ = new PTRightScrollButton(this, 0, 0, kButtonSize, kButtonSize, app);
    make(rightScrollButton_);
    // A tooltip left from an earlier setup is shut down before the pointer is overwritten.
    if (tooltip_) tooltip_->shutdown();
    tooltip_ = new PTooltip(this);
    make(tooltip_);
    // The tool starts with an empty text; mouseMoveEvent sets it according to what lies under the
    // pointer.
    tooltip_->addTool(this, PString());
    leftScrollButton_->setTipWindow(tooltip_);
    rightScrollButton_->setTipWindow(tooltip_);
    loadDefaultThreads();
    size(400, kHeight);
    placeInParent();
    return ok;
}

DozWin* PTNeedleBar::activeWindow() const {
    // The cast gives null when the active child is some other kind of window, so callers have to
    // test the result.
    return mainWindow_ ? dynamic_cast<DozWin*>(mainWindow_->getActiveChild()) : nullptr;
}

// With lastIndex_ at -1, needleAt reports no hit, which keeps clicks from matching rectangles of
// the former palette until the row is laid out again.
void PTNeedleBar::resetView() {
    resetNeedleRects(palette_, needleRects_);
    lastIndex_ = -1;
    leftBound_ = rightBound_ = GPoint(0, 0);
}

void PTNeedleBar::setPalette(const ThreadPalette& palette) {
    palette_ = palette;
    resetView();
    currentNeedle_ = 0;
    // Zero for lastVisible_ is a placeholder: with the left end fixed, paintEvent computes it from
    // the width.
    firstVisible_ = lastVisible_ = 0;
    anchorLeft_ = 1;
    repaint(1);
}

// Takes back what saveState stored, including the scroll position, so each design window keeps its
// own view of the row. A null window leaves an empty palette, for which paintEvent draws nothing.
void PTNeedleBar::restoreState(DozWin* window) {
    palette_ = ThreadPalette();
    if (window) {
        const NeedleBarState& state = window->getNeedleBarState();
        palette_ = state.palette;
        currentNeedle_ = state.currentNeedle;
        firstVisible_ = state.firstVisible;
        lastVisible_ = state.lastVisible;
        anchorLeft_ = state.anchorLeft;
    }
    resetView();
    repaint(1);
}

void PTNeedleBar::saveState(DozWin* window) {
    if (!window) return;
    NeedleBarState& state = window->getNeedleBarState();
    state.palette = palette_;
    state.currentNeedle = currentNeedle_;
    state.firstVisible = firstVisible_;
    state.lastVisible = lastVisible_;
    state.anchorLeft = anchorLeft_;
    state.saved = 1;
}

void PTNeedleBar::loadDefaultThreads() {
    palette_ = ThreadPalette();
    ThreadDB::readDefaultThreads(palette_, 0);
    resetView();
    currentNeedle_ = 0;
    firstVisible_ = lastVisible_ = 0;
    anchorLeft_ = 1;
    repaint(1);
}

GRect PTNeedleBar::getNeedleRect(int needle) const {
    return needle >= 0 && needle < needleRects_.length() ? needleRects_[needle] : GRect();
}

// Relies on lastIndex_ and the range being current, which is why paintEvent calls it after
// settling them. With range 3 to 20 and last index 20, the left button is enabled and the right
// one greyed.
void PTNeedleBar::updateScrollButtons() {
    if (leftScrollButton_) leftScrollButton_->setGreyed(firstVisible_ > 0 ? 0 : 1);
    if (rightScrollButton_) rightScrollButton_->setGreyed(lastVisible_ < lastIndex_ ? 0 : 1);
}

int PTNeedleBar::resizeEvent(PEvent& e) {
    PSChild::resizeEvent(e);
    // A resize can arrive while setupWindow has not yet made the buttons.
    if (!leftScrollButton_ || !rightScrollButton_) return 0;
    RECT client = getClientArea();
    const int width = client.right, height = client.bottom;
    // In a bar 400 by 24, the background area runs from x = 350 to 400, the right button sits at x
    // = 333 and both buttons at y = (24 - 17) / 2 = 3. paintEvent takes its width from this area,
    // so the layout here has to come first.
    backgroundArea_ = GRect(width - kBackgroundWidth, 0, width, height);
    leftScrollButton_->move(0, (height - kButtonSize) / 2);
    rightScrollButton_->move(static_cast<int>(backgroundArea_.left) - kButtonSize, (height - kButtonSize) / 2);
    return 0;
}

GColor PTNeedleBar::getBackgroundSwatchColour() const {
    // A window that is not unified or has no canvas is treated like no window: the stored profile
    // value is used.
    if (DozWin* window = activeWindow(); window && window->isUnified() && window->getCanvas())
        return GColor(window->getCanvas()->getBackground());
    IConsoleApp* c = pTNeedleBarConsole();
    PProfile* state = c ? c->getStateProfile() : nullptr;
    PString value = state ? state->getString(kPTNeedleBarOutlineSection, kPTNeedleBarBackgroundKey,
                                             kPTNeedleBarBackgroundDefault, kPTNeedleBarBackgroundLength)
                          : PString(kPTNeedleBarBackgroundDefault);
    return DozWin::readBackgroundBrush(value, GColor::MediumGrey);
}

void PTNeedleBar::drawSwatch(GDevice& device, int needle) {
    GRect r = needleRects_[needle];
    // The fill stays 2 pixels inside at the left and top and 1 at the right and bottom, leaving
    // room for the frame that the callers draw afterwards.
    GRect fill(r.left + 2, r.top + 2, r.right - 1, r.bottom - 1);
    if (rectHolds(fill, leftBound_)) fill.left = leftBound_.x;
    if (rectHolds(fill, rightBound_)) fill.right = rightBound_.x;
    device.fillRectangle(toRect(fill), palette_[needle].colour);
}

// Settles the visible range first, then places and draws the swatches, and draws the current mark
// last. The range fields it corrects are kept, so scrolling and selecting go on from what was
// really shown.
int PTNeedleBar::paintEvent(PEvent& e) {
    GContext* gc = e.getContext();
    if (!gc || palette_.length() == 0) return gc ? 1 : 0;
    GDevice& d = *gc;
    lastIndex_ = palette_.length() - 1;
    RECT client = getClientArea();
    const int available = client.right - static_cast<int>(backgroundArea_.width());
    // The number of whole swatches that fit. With 350 pixels available this is (350 - 35) / 17 =
    // 18; at 34 or less it is 0.
    const int slots = available > 34 ? (available - 35) / kPitch : 0;
    // The whole palette fits, so the row goes back to its start whatever end was fixed. With 18
    // slots this holds up to 18 needles, whose last index is 17.
    if (lastIndex_ < slots) {
        anchorLeft_ = 1;
        firstVisible_ = 0;
    }
    // The right end is fixed and the left follows: last 20 with 18 slots gives first 3. If that
    // reaches 0 or less, the row is fixed at the left instead.
    if (!anchorLeft_) {
        firstVisible_ = lastVisible_ - slots + 1;
        if (firstVisible_ <= 0) {
            anchorLeft_ = 1;
            firstVisible_ = 0;
        }
    }
    if (anchorLeft_) {
        lastVisible_ = firstVisible_ + slots - 1;
        // A row fixed at its left end that runs past the last needle (the
        // bar grew wider): it ends at the last needle instead, so no needle
        // is hidden at the left while room is left at the right.
        if (firstVisible_ > 0 && lastVisible_ > lastIndex_) {
            // With 18 slots, last index 24 and first 10, the row would end at 27; it is moved to 7
            // through 24.
            firstVisible_ = std::max(0, lastIndex_ - slots + 1);
            lastVisible_ = firstVisible_ + slots - 1;
        }
    }
    updateScrollButtons();

    drawRaisedThinFrame(d, GRect(0, 0, available, client.bottom));
    drawRaisedThinFrame(d, backgroundArea_);
    // While the left button is visible, the row gives up a button's width at both ends.
    const int b = leftScrollButton_ && leftScrollButton_->isVisible() ? kButtonSize : 0;
    leftBound_ = GPoint(b, kRowTop);
    rightBound_ = GPoint(available - b, kRowTop);
    // Fixed at the right, the last slot ends exactly at the right bound: 350 - 17 - 18 * 17 = 27,
    // and 27 + 306 = 333. Fixed at the left, the row starts 3 pixels after the left bound.
    const int start = anchorLeft_ ? b + 3 : available - b - slots * kPitch;

    LOGFONT lf{};
    lf.lfHeight = -13;  // 0.9 of the swatch height
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Arial");
    GFont font(lf);
    d.setFont(font);
    d.setBackgroundMode(1);
    // One needle beyond each end is drawn too, because a part of it may show in the space left
    // over by the whole slots.
    const int firstDrawn = std::max(firstVisible_ - 1, 0), lastDrawn = std::min(lastVisible_ + 1, lastIndex_);
    for (int i = 0; i <= lastIndex_; ++i) {
        const int x = start - firstVisible_ * kPitch + i * kPitch;
        // Needles outside the drawn range get a rectangle as well, so it may lie off the row;
        // needleAt therefore limits itself to the drawn range.
        needleRects_[i] = GRect(x, kRowTop, x + kSwatch, kRowTop + kSwatch);
        if (i < firstDrawn || i > lastDrawn) continue;
        drawSwatch(d, i);
        drawSunkenFrameOpenAt(d, needleRects_[i], leftBound_, rightBound_);
        d.setTextColor(needleNumberColour(GColor(palette_[i].colour)).getColorRef());
        d.drawText(PString(std::to_string(i + 1)), toRect(needleRects_[i]), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

    const GColor background = getBackgroundSwatchColour();
    GRect swatch = backgroundArea_;
    swatch.inflate(-5, -5);
    d.fillRectangle(toRect(swatch), background.getColorRef());
    drawSunkenFrame(d, swatch);
    d.setTextColor(needleNumberColour(background).getColorRef());
    d.drawText(pTNeedleBarText(kStrBkgd), toRect(swatch), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    d.setBackgroundMode(2);
    // The mark comes last because its outline inverts the pixels already there; drawn earlier, it
    // would be painted over and a later redraw could not remove it.
    drawCurrentMark(d, 1);
    return 1;
}

void PTNeedleBar::drawCurrentMark(GDevice& d, int raised) {
    // The current needle is -1 after the last thread has been removed, and may lie past the
    // rectangles when the palette has changed.
    if (currentNeedle_ < 0 || palette_.length() == 0 || currentNeedle_ >= needleRects_.length()) return;
    const GRect r = needleRects_[currentNeedle_];
    if (raised)
        drawRaisedFrameOpenAt(d, r, leftBound_, rightBound_);
    else
        drawSunkenFrameOpenAt(d, r, leftBound_, rightBound_);
    // The outline lies outside the swatch: a rectangle from (20, 5) to (34, 19) gets one from (18,
    // 3) to (35, 20).
    const GRect o(r.left - 2, r.top - 2, r.right + 1, r.bottom + 1);
    d.setXOR(1);
    d.setPen(GPen(GColor(PSysColorManager::getFace3D())));
    // If an end of the row cuts through the outline, three sides are drawn and the cut side stays
    // open. With the left bound at 17, an outline from 8 to 25 begins at 17.
    if (rectHolds(o, leftBound_)) {
        d.moveTo(leftBound_.x, o.top);
        d.lineTo(o.right, o.top);
        d.lineTo(o.right, o.bottom);
        d.lineTo(leftBound_.x - 1, o.bottom);
    } else if (rectHolds(o, rightBound_)) {
        d.moveTo(rightBound_.x, o.top);
        d.lineTo(o.left, o.top);
        d.lineTo(o.left, o.bottom);
        d.lineTo(rightBound_.x + 1, o.bottom);
    } else {
        d.moveTo(o.left, o.top);
        d.lineTo(o.right, o.top);
        d.lineTo(o.right, o.bottom);
        d.lineTo(o.left, o.bottom);
        d.lineTo(o.left, o.top);
    }
    d.setXOR(0);
}

// Moves the mark in the bar and does not tell the window. An index outside the palette, or the one
// already current, changes nothing.
void PTNeedleBar::selectNeedle(int needle) {
    if (needle < 0 || needle >= palette_.length() || needle == currentNeedle_) return;
    if (needle >= firstVisible_ && needle <= lastVisible_) {
        // Only the two marks change: no full repaint.
        if (getHWND()) {
            GContext gc(this);
            // The old mark has to be drawn away while currentNeedle_ still names its needle; the
            // index changes between the two calls.
            drawCurrentMark(gc, 0);
            currentNeedle_ = needle;
            drawCurrentMark(gc, 1);
        } else {
            currentNeedle_ = needle;
        }
        return;
    }
    // The needle lies beyond one end, so that end is fixed on it and paintEvent derives the other.
    // With 0 to 17 showing, needle 20 becomes the right end and the row starts at 3.
    if (needle > firstVisible_) {
        lastVisible_ = needle;
        anchorLeft_ = 0;
    } else {
        firstVisible_ = needle;
        anchorLeft_ = 1;
    }
    currentNeedle_ = needle;
    repaint(1);
}

// Turning from a right-fixed to a left-fixed row happens in the same step as the move by one
// needle. When the row already stands at its start, just the buttons are refreshed.
void PTNeedleBar::scrollLeft() {
    if (!anchorLeft_) {
        anchorLeft_ = 1;
    } else if (firstVisible_ == 0) {
        updateScrollButtons();
        return;
    }
    if (firstVisible_ > 0) {
        --firstVisible_;
        --lastVisible_;
    }
    repaint(0);
}

// The mirror of scrollLeft: the right end becomes fixed, and both ends move by one while needles
// remain beyond it.
void PTNeedleBar::scrollRight() {
    if (anchorLeft_) {
        anchorLeft_ = 0;
    } else if (lastVisible_ >= lastIndex_) {
        updateScrollButtons();
        return;
    }
    if (lastVisible_ < lastIndex_) {
        ++firstVisible_;
        ++lastVisible_;
    }
    repaint(0);
}

// Changes the bar's palette and passes the thread on to the active window, so both hold the same
// entry. Without a main window or with an index outside the palette, neither is touched.
void PTNeedleBar::setThread(const ThreadProperty& thread, int index) {
    if (!mainWindow_ || index < 0 || index >= palette_.length()) return;
    palette_[index] = thread;
    if (DozWin* window = activeWindow()) window->changePaletteThread(index, thread);
    repaint(1);
}

void PTNeedleBar::addNeedle(const ThreadProperty& thread) {
    if (!rightScrollButton_) return;
    // With scroll buttons showing, the row is fixed at its new last needle so that the added
    // swatch comes into view.
    if (rightScrollButton_->isVisible()) {
        palette_.add(thread);
        needleRects_.add(GRect());
        ++lastIndex_;
        anchorLeft_ = 0;
        lastVisible_ = lastIndex_;
        repaint(1);
    } else {
        GRect r(3, kRowTop, 3 + kSwatch, kRowTop + kSwatch);
        // Without buttons the new swatch follows the last one at the usual pitch: after a
        // rectangle from 3 to 17 it lies from 20 to 34.
        if (needleRects_.length() > 0) r.offset(needleRects_[needleRects_.length() - 1].right, 0);
        needleRects_.add(r);
        palette_.add(thread);
        ++lastIndex_;
        // If the swatch and a 3-pixel margin fit before the background area, drawing it alone is
        // enough. Otherwise the row needs a new layout and a full repaint.
        if (r.right + 3 < getClientArea().right - backgroundArea_.width() && getHWND()) {
            ++lastVisible_;
            GContext gc(this);
            drawSwatch(gc, palette_.length() - 1);
            drawSunkenFrameOpenAt(gc, r, leftBound_, rightBound_);
        } else {
            repaint(1);
        }
    }
    if (DozWin* window = activeWindow()) {
        window->appendThread(thread);
        if (!isSelectToolActive()) window->setCurrentNeedle(lastIndex_);
    }
}

// Puts back the view and palette from before an addNeedle, then has the active window drop its
// last thread to match. Without a main window it restores the fields and does not repaint.
void PTNeedleBar::undoAddNeedle(int currentNeedle, int lastVisible, int firstVisible, int anchorLeft,
                                const ThreadPalette& palette) {
    currentNeedle_ = currentNeedle;
    lastVisible_ = lastVisible;
    firstVisible_ = firstVisible;
    anchorLeft_ = anchorLeft;
    palette_ = palette;
    resetNeedleRects(palette_, needleRects_);
    // The next add counts from the palette given back, painted or not.
    lastIndex_ = palette_.length() - 1;
    if (!mainWindow_) return;
    if (DozWin* window = activeWindow()) {
        window->removeLastThread();
        if (!isSelectToolActive()) window->setCurrentNeedle(currentNeedle_);
    }
    repaint(1);
}

// Changes the bar alone; the window is not told. The row goes back to its start.
void PTNeedleBar::removeNeedle(int index) {
    if (index < 0 || index >= palette_.length()) return;
    palette_.remove(index);
    // Dropping the last rectangle is enough whichever thread went, since the next paint places
    // them anew.
    if (needleRects_.length() > 0) needleRects_.remove(needleRects_.length() - 1);
    lastIndex_ = palette_.length() - 1;
    firstVisible_ = lastVisible_ = 0;
    anchorLeft_ = 1;
    // Keeps the mark on the same thread where possible: removing index 1 moves a current needle 2
    // to 1. If the current thread itself goes, its successor takes the index, or the new last
    // needle if there is none; an emptied palette gives -1.
    if (currentNeedle_ >= palette_.length())
        currentNeedle_ = palette_.length() - 1;
    else if (currentNeedle_ > index)
        --currentNeedle_;
    repaint(1);
}

void PTNeedleBar::insertNeedle(const ThreadProperty& thread, int index) {
    // A negative result means that the palette refused the insertion, and the bar stays as it was.
    if (palette_.insert(thread, index) < 0) return;
    needleRects_.add(GRect());
    ++lastIndex_;
    repaint(1);
}

ThreadProperty PTNeedleBar::getThreadForNeedle(int needle) const {
    if (needle >= 0 && needle < palette_.length()) return palette_[needle];
    // Numbers outside the palette are answered from the thread database's defaults.
    return ThreadDB::getDefaultThread(needle);
}

PCommand* PTNeedleBar::makeAddThreadCmd(DozWin* window, const ThreadProperty& thread) {
    const NeedleBarSeams& seams = needleBarSeams();
    // Null when no maker is installed; logThroughApp accepts that and does nothing.
    return seams.makeAddThreadCmd ? seams.makeAddThreadCmd(window, this, thread) : nullptr;
}

void PTNeedleBar::logAddThread(DozWin* window, const ThreadProperty& thread) {
    if (!window) return;
    logThroughApp(window, makeAddThreadCmd(window, thread));
}

// Hands the maker both the present and the new thread. The bar's palette is not changed here; that
// is left to the command.
void PTNeedleBar::logThreadChange(DozWin* window, const ThreadProperty& thread, int index) {
    if (!window || index < 0 || index >= palette_.length()) return;
    const NeedleBarSeams& seams = needleBarSeams();
    if (!seams.makeReplaceThreadCmd) return;
    logThroughApp(window, seams.makeReplaceThreadCmd(window, this, palette_[index], thread, index));
}

int PTNeedleBar::needleAt(const GPoint& p) const {
    if (lastIndex_ < 0) return -1;
    // Reaches one needle past each end, as paintEvent draws it, and stays within the rectangle
    // list, which may be shorter than the range.
    const int last = std::min(lastVisible_ + 1, std::min(lastIndex_, needleRects_.length() - 1));
    for (int i = std::max(firstVisible_ - 1, 0); i <= last; ++i)
        if (rectHolds(needleRects_[i], p)) return i;
    return -1;
}

int PTNeedleBar::mouseMoveEvent(PEvent& e) {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    if (!mainWindow_ || !tooltip_) return 0;
    const GPoint p = e.getLocation();
    PString tip;
    if (rectHolds(backgroundArea_, p))
        tip = pTNeedleBarText(kStrChangeBackground);
    else if (int needle = needleAt(p); needle >= 0)
        tip = PString(std::to_string(needle + 1) + "  ");
    // Between swatches the tip is emptied; otherwise it is updated only when the text differs, so
    // moving within one swatch does not set and move it again.
    if (tip.isEmpty()) {
        tooltip_->updateTipText(this, tip);
    } else if (tip != tooltip_->getTipText(this)) {
        tooltip_->updateTipText(this, tip);
        // A tip already shown goes along to the swatch now under the pointer.
        if (tooltip_->isVisible() && tooltip_->getHWND()) {
            RECT tipRect, barRect;
            GetWindowRect(tooltip_->getHWND(), &tipRect);
            GetWindowRect(getHWND(), &barRect);
            // On the screen: the pointer's x on the bar, the tip's own top;
            // moved in its parent's terms when it has one.
            POINT to{static_cast<LONG>(p.x) + barRect.left, tipRect.top};
            if (HWND parent = GetParent(tooltip_->getHWND())) ScreenToClient(parent, &to);
            tooltip_->move(to.x, to.y);
            tooltip_->repaint();
        }
    }
    return 1;
}

int PTNeedleBar::mouseLDownEvent(PEvent& e) {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    if (!mainWindow_) return 0;
    const GPoint p = e.getLocation();
    // Tested before the active window is looked up, so the background colour can be changed with
    // no design open.
    if (rectHolds(backgroundArea_, p)) {
        chooseBackgroundColour();
        return 1;
    }
    int needle = needleAt(p);
    DozWin* window = activeWindow();
    // The window is asked to change its needle; the bar's own mark is not moved here.
    if (needle >= 0 && window) window->setCurrentNeedle(needle);
    return 1;
}

int PTNeedleBar::mouseRDownEvent(PEvent& e) {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    if (!mainWindow_ || !activeWindow()) return 0;
    openPaletteMenu(e.getLocation());
    return 1;
}

void PTNeedleBar::openPaletteMenu(const GPoint& at) {
    // Remembered beyond this call, because the menu command arrives separately and paletteCommand
    // acts on this needle.
    clickedNeedle_ = needleAt(at);
    PMenu bar;
    if (!bar.loadMenu(nullptr, "THREADCHANGEMENU")) return;
    PMenu menu;
    menu.attachMenu(bar.getSubMenu(0));
    const UINT needleState = clickedNeedle_ < 0 ? MF_GRAYED : MF_ENABLED;
    EnableMenuItem(menu.getHMENU(), kCmdThreadProperties, MF_BYCOMMAND | needleState);
    EnableMenuItem(menu.getHMENU(), kCmdThreadChange, MF_BYCOMMAND | needleState);
    EnableMenuItem(menu.getHMENU(), kCmdLaserSettings, MF_BYCOMMAND | MF_ENABLED);
    if (palette_.getNumPalettes() < 1) {
        // Without named palettes there is nothing to choose from, so the whole popup goes, its
        // editing commands included.
        menu.deleteMenuByPosition(kChangePalettePosition);
    } else {
        HMENU palettes = menu.getSubMenu(kChangePalettePosition);
        // An active index out of range is set to 0 first, since the check mark below is placed by
        // it.
        if (palette_.getActivePalette() < 0 || palette_.getActivePalette() >= palette_.getNumPalettes())
            palette_.setActivePalette(0);
        for (int i = 0; i < palette_.getNumPalettes(); ++i) {
            PString name = palette_.getPaletteName(i);
            if (name.isEmpty())
                name = getStringResManager()->getFormatMsg(kStrPaletteN, PString(std::to_string(i + 1)));
            // Name i goes in at position i with command kCmdFirstPalette + i, so palette 2 is
            // command 8052, which paletteCommand turns back into its index.
            InsertMenu(palettes, static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, kCmdFirstPalette + i, name.c_str());
        }
        if (palette_.getNumPalettes() == 1) EnableMenuItem(palettes, kCmdDeletePalette, MF_BYCOMMAND | MF_GRAYED);
        CheckMenuItem(palettes, kCmdFirstPalette + palette_.getActivePalette(), MF_BYCOMMAND | MF_CHECKED);
    }
    createCoolMenu(&menu);
    GPoint screen = at;
    // The click is in the bar's coordinates, while the menu is placed in screen coordinates.
    clientToScreen(screen);
    menu.trackMenu(screen, this);
}

int PTNeedleBar::processCommandEvent(PEvent& e) {
    DozWin* window = activeWindow();
    if (!mainWindow_ || !window) return 0;
    return paletteCommand(e.getCommandId(), window);
}

// Carries out a menu command for the given window. A seam's result of 1 means accepted; returning
// 0 reports that the command was not handled, while a cancelled palette dialog still counts as
// handled.
int PTNeedleBar::paletteCommand(int id, DozWin* window) {
    const NeedleBarSeams& seams = needleBarSeams();
    switch (id) {
    case kCmdThreadProperties: {
        if (clickedNeedle_ < 0) return 0;
        if (seams.runThreadProperties &&
            seams.runThreadProperties(this, palette_[clickedNeedle_], 1, pTNeedleBarText(kStrPropertyTitle),
                                      pTNeedleBarText(kStrPropertyPage)) == 1)
            window->setCurrentNeedle(clickedNeedle_);
        return 1;
    }
    case kCmdThreadChange: {
        if (clickedNeedle_ < 0) return 0;
        // The chart works on a copy of the thread bar's palette. The clicked thread is looked up
        // there to preselect it, and the index after the dialog names the replacement.
        ThreadPalette copy = threadBar_ ? threadBar_->getPalette() : ThreadPalette();
        const PString brand = ThreadDB::brandToString(threadBar_ ? threadBar_->getBrand() : kCustomBrand);
        int index = copy.find(palette_[clickedNeedle_]);
        int changed = 0;
        if (seams.runThreadChart &&
            seams.runThreadChart(this, copy, brand, index, pTNeedleBarText(kStrChartTitle), changed) == 1 &&
            index >= 0 && index < copy.length())
            logThreadChange(window, copy[index], clickedNeedle_);
        // The custom threads the chart added or cleared show on the thread
        // bar, also after a cancel.
        if (changed && threadBar_ && threadBar_->getBrand() == kCustomBrand) threadBar_->reload();
        return 1;
    }
    case kCmdRemoveUnusedThreads: {
        PWaitCursor wait(this);
        UnifiedDesign* design = window->getUnifiedDesign();
        if (!design) return 1;
        PList<int> used;
        // A negative result means the used needles could not be determined, so nothing is removed.
        if (design->getUsedNeedles(used) < 0) return 1;
        if (seams.makeRemoveNeedlesCmd) addToLog(window, seams.makeRemoveNeedlesCmd(window, design, used));
        repaint(1);
        return 1;
    }
    case kCmdAddPalette: {
        PString name = uniquePaletteCopyName(activePaletteName(palette_), palette_);
        // The name is asked for before a palette is added, so cancelling leaves the bar and the
        // window unchanged.
        if (!seams.runRenamePalette || seams.runRenamePalette(window, name) != 1) return 1;
        palette_.addPalette();
        palette_.setPaletteName(palette_.getActivePalette(), name);
        repaint(1);
        window->applyPalette(palette_);
        return 1;
    }
    case kCmdDeletePalette:
        // The only named palette stays; the window takes the bar's palette
        // all the same.
        if (palette_.getNumPalettes() > 1) palette_.removeActivePalette();
        repaint(1);
        window->applyPalette(palette_);
        return 1;
    case kCmdRenamePalette: {
        PString name = activePaletteName(palette_);
        if (!seams.runRenamePalette || seams.runRenamePalette(window, name) != 1) return 1;
        palette_.setPaletteName(palette_.getActivePalette(), name);
        window->applyPalette(palette_);
        return 1;
    }
    case kCmdEditPalette: {
        ThreadPalette edited;
        std::vector<int> mapping;
        if (!seams.runEditPalette || seams.runEditPalette(window, edited, mapping) != 1) return 1;
        PWaitCursor wait(this);
        // The edited palette and the mapping go into a logged command; palette_ is not assigned
        // here.
        if (UnifiedDesign* design = window->getUnifiedDesign(); design && seams.makeChangePaletteCmd)
            addToLog(window, seams.makeChangePaletteCmd(window, design, mapping, edited));
        repaint(1);
        return 1;
    }
    case kCmdLaserSettings: {
        if (clickedNeedle_ < 0) return 0;
        PWaitCursor wait(this);
        UnifiedDesign* design = window->getUnifiedDesign();
        if (!design || !seams.runPlotterSettings) return 0;
        return seams.runPlotterSettings(window, clickedNeedle_, design->getMasterDensity(), this) < 0 ? 0 : 1;
    }
    default:
        // Commands from 8050 on choose a palette by index; numbers past the last named palette are
        // refused.
        if (id >= kCmdFirstPalette && id - kCmdFirstPalette < palette_.getNumPalettes()) {
            palette_.setActivePalette(id - kCmdFirstPalette);
            resetNeedleRects(palette_, needleRects_);
            repaint(1);
            window->applyPalette(palette_);
            return 1;
        }
        return 0;
    }
}

// Reads the dialog's 16 custom colours, runs it, and after OK stores the choice both in the active
// window and in the state profile, the latter serving when no unified window is active. Cancelling
// stores nothing, not even changed custom colours.
void PTNeedleBar::chooseBackgroundColour() {
    const std::string file = customColourFile();
    PProfile colours{PString(file)};
    COLORREF custom[16];
    for (int n = 1; n <= 16; ++n) {
        const PString key("Color " + std::to_string(n));
        // The text of three dots stands for a missing entry, which then takes the system colour at
        // the same place in the fallback table. Keys count from 1 and the array from 0, so Color 1
        // is custom[0].
        PString value = file.empty() ? PString("...") : colours.getString(kCustomColourSection, key, "...", 20);
        custom[n - 1] = value == PString("...") ? GetSysColor(kCustomColourFallbacks[n - 1]) : makeRGB(value);
    }
    CColorDialog dialog(RGB(0, 0, 0), CC_FULLOPEN);
    // The dialog edits this array in place, so it has to be set before DoModal, and the changed
    // entries are read from it when saving.
    dialog.m_cc.lpCustColors = custom;
    if (dialog.DoModal() != IDOK) return;
    const COLORREF chosen = dialog.GetColor();
    if (auto* window = dynamic_cast<UnifiedWindow*>(activeWindow())) {
        window->setBackgroundColour(GColor(chosen));
        window->repaint(1);
    }
    if (!file.empty())
        for (int n = 1; n <= 16; ++n)
            colours.setString(kCustomColourSection, PString("Color " + std::to_string(n)), rgbString(custom[n - 1]));
    IConsoleApp* c = pTNeedleBarConsole();
    if (PProfile* state = c ? c->getStateProfile() : nullptr) {
        char value[64];
        // Red 10, green 20, blue 30 is stored as 0 10 20 30 within double quotes.
        std::snprintf(value, sizeof value, "\"%d %d %d %d\"", 0, GetRValue(chosen), GetGValue(chosen),
                      GetBValue(chosen));
        state->setString(kPTNeedleBarOutlineSection, kPTNeedleBarBackgroundKey, value);
    }
    repaint(1);
}

// One shared set of hooks for the process. Entries may be empty, so the code here tests each one
// before calling it.
NeedleBarSeams& needleBarSeams() { return platform::processState<NeedleBarSeams>(); }
