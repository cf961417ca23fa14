/*
 * Builds the radio buttons of a dockable tool bar from one resource and greys or enables them to
 * suit the active design window. buildButtons gives the buttons buttonProc as window procedure,
 * which hands pointer messages to trackPointer. That sends notifications to the button's parent
 * window, and notifyEvent turns them into status-line records. tracked_ and greyedTipShown_ carry
 * the state between a pointer's arrival and its leaving.
 */
#include "outlinewin/QLNToolBar.h"
#include "core/platform.h"
#include "corrith/corrith.h"
#include "corvane/PTool.h"
#include "designwin/DesignWin.h"
#include "kestrow/PCommandBar.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/InsertModeBar.h"

namespace {

constexpr COLORREF kLightGrey = 0x00C0C0C0;  // the transparent colour of button images
constexpr UINT kMouseLeave = 0x02A3;         // WM_MOUSELEAVE

// The buttons' window procedure: pointer moves and leaves reach the bar,
// then the button's own procedure runs.
LRESULT buttonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    PWindowObject* object = PWindowObject::getWinPtr(hwnd);
    if (object && (msg == WM_MOUSEMOVE || msg == kMouseLeave)) {
        if (auto* button = dynamic_cast<PCButton*>(object)) {
            // The button sits in the inner child tool bar, whose parent is the dockable bar, hence
            // two steps up.
            PWindowObject* inner = button->getParent();
            if (auto* bar = inner ? dynamic_cast<QLNToolBar*>(inner->getParent()) : nullptr)
                bar->trackPointer(button, msg, lp);
        }
    }
    return CallWindowProc(object ? object->getWindowProc() : DefWindowProc, hwnd, msg, wp, lp);
}

}  // namespace

QLNToolBar::QLNToolBar(PWindow* parent, const PString& caption, int resourceId, int x, int y, int buttonWidth,
                       int buttonHeight)
    : PDockableToolBar(parent, caption, GPoint(x, y), buttonWidth, buttonHeight, 0, 0, nullptr),
      imageList_(0, 0),
      resourceId_(resourceId) {
    setStyle(getStyle() & ~WS_VISIBLE);
}

QLNToolBar::~QLNToolBar() = default;

void QLNToolBar::chooseResource(int smallId, int largeId, int buttonWidth) {
    resourceId_ = buttonWidth == kLargeButtonWidth ? largeId : smallId;
}

int QLNToolBar::setupWindow() {
    if (!PDockableToolBar::setupWindow()) return 0;
    return buildButtons(resourceId_);
}

int QLNToolBar::buildButtons(int resourceId) {
    IConsoleApp* console = getConsoleApp();
    HINSTANCE module = console ? console->getInstance() : nullptr;
    ToolBarData data;
    // This and the next test come before the image list is replaced, so a failed build leaves the
    // bar as it was.
    if (!LoadToolBarData(module, resourceId, data)) return 0;
    PChildToolBar* bar = getToolBar();
    if (!bar) return 0;

    imageList_ = PImageList(data.imageWidth, data.imageHeight);
    imageList_.addResource(module, resourceId, kLightGrey);

    int image = 0;
    int groupStart = 1;
    // An id of 0 is a separator: it uses no image and makes the next button start a group. Items
    // 10, 0, 20 give button 10 image 0 and button 20 image 1, each starting a group.
    for (int id : data.items) {
        if (id == 0) {
            groupStart = 1;
            continue;
        }
        PString tip;
        if (PTool* tool = makeTool(id, tip)) {
            auto* button = new PCImageListRadio(id, &imageList_, image, getButtonSizeX(), getButtonSizeY(), groupStart);
            button->setTipText(tip);
            if (bar->addButton(button, tool, -1)) {
                // A button without a window yet keeps its own procedure, and its pointer moves are
                // then not tracked.
                if (HWND h = button->getHWND())
                    SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(buttonProc));
            } else {
                // A refused button was not taken over by the bar, so it and its tool are freed
                // here.
                delete button;
                delete tool;
            }
        }
        // Every id has its image, with or without a button.
        ++image;
        groupStart = 0;
    }
    bar->setupToolTips();
    return 1;
}

int QLNToolBar::disableButton(int index) {
    PChildToolBar* bar = getToolBar();
    int n = bar ? bar->numButtons() : 0;
    // An index equal to the count passes too, and the null test on the button covers it. Without a
    // bar the count is 0, so -1 and 0 answer 1 and other indexes 0.
    if (index < -1 || index > n) return 0;
    if (!bar) return 1;
    if (index == -1) {
        for (PCButton* b : bar->getButtons()) b->setGreyed(1);
    } else if (PCButton* b = bar->getButtonAtIndex(index)) {
        b->setGreyed(1);
    }
    return 1;
}

// Follows the same range rules as disableButton, but clears the grey state.
int QLNToolBar::enableButton(int index) {
    PChildToolBar* bar = getToolBar();
    int n = bar ? bar->numButtons() : 0;
    if (index < -1 || index > n) return 0;
    if (!bar) return 1;
    if (index == -1) {
        for (PCButton* b : bar->getButtons()) b->setGreyed(0);
    } else if (PCButton* b = bar->getButtonAtIndex(index)) {
        b->setGreyed(0);
    }
    return 1;
}

void QLNToolBar::setButtonTexts(const PString& text) {
    if (PChildToolBar* bar = getToolBar())
        for (PCButton* b : bar->getButtons()) b->setCaption(text);
}

void QLNToolBar::updateButtonsForWindow(IDesignWin* window, const int* readOnlyTable, const int* noWindowTable) {
    // applyButtonTable uses the bar without a null test and relies on this check.
    if (!getToolBar()) return;
    PStringResManager* strings = getStringResManager();
    PString reason = strings->get(1003);
    if (!window) {
        applyButtonTable(noWindowTable, reason + strings->get(1004));
        return;
    }
    if (isDesignWindowNotEditable(window)) {
        applyButtonTable(readOnlyTable, reason + strings->get(1005));
        return;
    }
    setButtonTexts(PString());
    enableButton(-1);
}

void QLNToolBar::applyButtonTable(const int* table, const PString& text) {
    PChildToolBar* bar = getToolBar();
    if (!table) {
        setButtonTexts(text);
        disableButton(-1);
        return;
    }
    // The table {10, 1, 11, 0, -1} enables button 10 with an empty text and greys button 11 with
    // the given one. Buttons that are not listed keep their state, and ids without a button are
    // skipped.
    for (const int* p = table; *p != -1; p += 2) {
        int index = bar->findButton(p[0]);
        PCButton* b = bar->getButtonAtIndex(index);
        if (!b) continue;
        b->setCaption(p[1] ? PString() : text);
        if (p[1])
            enableButton(index);
        else
            disableButton(index);
    }
}

// Applies the present side and position again, or the present state when floating, so that the
// layout is worked out for the current buttons.
void QLNToolBar::refreshDockLayout() {
    if (!getToolBar() || !getHWND()) return;
    if (isDocked())
        dockWindow(getDockState().side, getPosition());
    else
        setTBState(getTBState());
}

bool QLNToolBar::isOwnButton(PCButton* button) const {
    PChildToolBar* bar = getToolBar();
    return bar && button && bar->getButtonIndex(button) >= 0;
}

void QLNToolBar::sendButtonNotification(PCButton* button, int messageId, const GPoint& at) {
    HWND h = button->getHWND();
    HWND bar = h ? GetParent(h) : nullptr;
    if (!bar) return;
    PNotifyData data{messageId, button->getId(), at};
    // data lives on this stack frame, which is enough because SendMessage returns only after the
    // receiver has handled it. A posted message would outlive it.
    SendMessage(bar, WM_NOTIFY, static_cast<WPARAM>(static_cast<WORD>(button->getId())),
                reinterpret_cast<LPARAM>(&data));
}

void QLNToolBar::trackPointer(PCButton* button, UINT message, LPARAM lParam) {
    if (!isOwnButton(button)) return;
    GPoint at(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    GPoint size = button->getClientSize();
    // A leave message never counts as inside, whatever its coordinates. For a client width of 34,
    // x from 0 to 33 is inside.
    bool inside = message == WM_MOUSEMOVE && at.x >= 0 && at.y >= 0 && at.x < size.x && at.y < size.y;
    if (inside) {
        // Further moves over the tracked button stop here, so arriving on a greyed button is
        // notified once.
        if (button == tracked_ || !button->isGreyed()) return;
        // The old button gets its leave first, which also resets tracked_. The ownership test
        // skips a button that is no longer in the bar.
        if (tracked_ && isOwnButton(tracked_)) trackPointer(tracked_, kMouseLeave, 0);
        tracked_ = button;
        // The pointer leaving shows as a move outside the button.
        if (button->getHWND()) SetCapture(button->getHWND());
        sendButtonNotification(button, 0, at);
        return;
    }
    if (button != tracked_) return;
    // Reset before the notification goes out, so a nested leave for the same button stops at the
    // test above.
    tracked_ = nullptr;
    // Capture that has since passed to another window is left alone.
    if (button->getHWND() && GetCapture() == button->getHWND()) ReleaseCapture();
    sendButtonNotification(button, kPointerLeft, at);
}

int QLNToolBar::notifyEvent(PEvent& e) {
    if (const PNotifyData* d = PCommandBar::getNotifyData(e)) {
        PChildToolBar* bar = getToolBar();
        PCButton* button = bar ? bar->getButtonById(d->commandId) : nullptr;
        // Message 0 is what trackPointer sends on arrival. The button is looked up again by id,
        // and its caption supplies the explanation.
        if (d->messageId == 0 && button && button->isGreyed()) {
            PString text = button->getTitle().left(kMaxStatusText);
            greyedTipShown_ = 1;
            platform::record("oxstatus", "setSingleText", "1");
            platform::record("ostrane", "statusln", [&] { return "0:" + text.str(); });
        } else if (d->messageId == kPointerLeft && greyedTipShown_) {
            platform::record("ostrane", "clearStatusLine", "0");
            platform::record("oxstatus", "setSingleText", "0");
            greyedTipShown_ = 0;
        }
    }
    // The base class sees the event in every case, including those handled above.
    return PDockableToolBar::notifyEvent(e);
}

namespace {
// Not owned, and null until set. Whoever registers a bar must replace the pointer before that bar
// is destroyed.
QLNToolBar* gInsertModeBar = nullptr;
}  // namespace

void setInsertModeBar(QLNToolBar* bar) { gInsertModeBar = bar; }
QLNToolBar* getInsertModeBar() { return gInsertModeBar; }
