#include "printing/PPrintPreviewFrame.h"
#include "kestrow/GContext.h"
#include "kestrow/PControl.h"
#include "kestrow/PScroller.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PSysColorManager.h"

namespace {
PString printPreviewFrameText(int id) {
    PStringResManager* strings = getStringResManager();
    return strings ? strings->get(id) : PString();
}
}  // namespace

PPrintPreviewFrame::PPrintPreviewFrame(PFrame* parent) : PWindow(parent, PString()), parentFrame(parent) {
    // The grey of an empty workspace behind the page.
    setBackground(GetSysColor(COLOR_BTNSHADOW));
    setStyle(WS_CHILD | WS_VISIBLE);
    GPoint size = parent ? parent->getWindowSize() : GPoint(0, 0);
    setInitialRect(0, 0, size.x, size.y);
    if (parent) {
        savedMenu = GetMenu(parent->getHWND());
        parent->setTOffset(parent->getTOffset() + kTopOffset);
    }
}

PPrintPreviewFrame::~PPrintPreviewFrame() { giveBackOffset(); }

void PPrintPreviewFrame::giveBackOffset() {
    if (offsetGiven) return;
    offsetGiven = true;
    if (!parentFrame || !getParent()) return;
    parentFrame->setTOffset(parentFrame->getTOffset() - kTopOffset);
    // The frame lays out its bars, ports and panes as after any change of
    // its size: the menu and the bars went and came back while the pane was
    // open, and a frame that measured its room without them (the menu's
    // going changed its client area) measures it again now they are back.
    if (parentFrame->isValidWindow()) {
        RECT client{};
        GetClientRect(parentFrame->getHWND(), &client);
        SendMessage(parentFrame->getHWND(), WM_SIZE, 0 /* restored */,
                    MAKELPARAM(client.right - client.left, client.bottom - client.top));
    }
}

int PPrintPreviewFrame::setupWindow() {
    PWindow::setupWindow();
    if (parentFrame && parentFrame->getHWND()) {
        SetMenu(parentFrame->getHWND(), nullptr);
        const PList<PWindowObject*>& children = parentFrame->getChildren();
        for (int i = 0; i < children.length(); ++i) {
            PWindowObject* child = children[i];
            if (child == this || !child->getHWND()) continue;
            WINDOWPLACEMENT wp{};
            child->getWindowPlacement(wp);
            if (!child->isVisible()) continue;
            hiddenWindows.add(WindowVisibility{static_cast<int>(wp.showCmd), child});
            child->hide();
        }
    }
    createScroller();
    makeButtons();
    return 1;
}

void PPrintPreviewFrame::makeButtons() {
    GContext context(static_cast<PWindowObject*>(this));
    GFont font(8, 1);
    context.setFont(font);
    struct Entry {
        PButton** slot;
        int caption;
        int id;
        uint16_t bit;
        const char* suffix;
    };
    const Entry entries[] = {{&previousButton, 2008, kPrevious, kMaskPrevious, ""},
                             {&nextButton, 2009, kNext, kMaskNext, ""},
                             {&zoomInButton, 2010, kZoomIn, kMaskZoomIn, ""},
                             {&zoomOutButton, 2876, kZoomOut, kMaskZoomOut, ""},
                             {&printButton, 2011, kPrint, 0, ""},
                             {&setupButton, 2012, kSetup, 0, ""},
                             {&settingsButton, 499, kSettings, 0, "..."},
                             {&marginsButton, 2013, kMargins, kMaskMargins, ""},
                             {&closeButton, 2014, kClose, 0, ""},
                             {&helpButton, 2015, kHelp, kMaskHelp, ""}};
    double x = 5;
    for (const Entry& entry : entries) {
        if (entry.bit && !(buttonMask & entry.bit)) continue;
        const PString caption = printPreviewFrameText(entry.caption) + PString(entry.suffix);
        // The caption with room for the button's edge on either side.
        const int width = context.getStringSize(caption).x + kCaptionMargin;
        auto* button = new PButton(this, entry.id, caption, static_cast<int>(x), 5, width, 25);
        PAppInterface* app = getApp();
        if (app ? !app->makeWindow(button) : !button->create()) continue;
        button->setFont(font);
        *entry.slot = button;
        x = static_cast<int>(x + width + 5);
    }
}

void PPrintPreviewFrame::removeMarginsButton() {
    buttonMask &= static_cast<uint16_t>(~kMaskMargins);
    if (marginsButton && marginsButton->isValidWindow()) marginsButton->hide();
}

void PPrintPreviewFrame::removeHelpButton() {
    buttonMask &= static_cast<uint16_t>(~kMaskHelp);
    if (helpButton && helpButton->isValidWindow()) helpButton->hide();
}

int PPrintPreviewFrame::canClose() {
    if (!PWindow::canClose()) return 0;
    if (parentFrame && parentFrame->isValidWindow()) {
        // The bars first, then the menu: the frame that lays itself out as
        // its menu comes back finds them in place.
        for (int i = 0; i < hiddenWindows.length(); ++i) {
            const WindowVisibility& v = hiddenWindows[i];
            if (v.showCommand != 0) v.window->show(v.showCommand);
        }
        SetMenu(parentFrame->getHWND(), savedMenu);
        // The pane gives the bars their room back as it closes, not when
        // its object goes (the main window keeps it until the next one).
        giveBackOffset();
    }
    return 1;
}

int PPrintPreviewFrame::paintButtonBar(GDevice& device) {
    const RECT client = getClientArea();
    device.fillRectangle(RECT{0, 0, client.right - client.left, kBarHeight}, PSysColorManager::getFace3D());
    return 1;
}

int PPrintPreviewFrame::processNotificationEvent(PEvent& e) {
    if (e.getMessage() != WM_COMMAND && e.getMessage() != WM_NOTIFY) return 0;
    if (e.getNotifyCode() != 0) return 0;
    switch (e.getCommandId()) {
    case kNext: nextPage(); return 1;
    case kPrevious: previousPage(); return 1;
    case kZoomIn: zoomIn(); return 1;
    case kZoomOut: zoomOut(); return 1;
    case kPrint: print(); return 1;
    case kSetup: printSetup(); return 1;
    case kSettings: printSettings(); return 1;
    case kMargins: margins(); return 1;
    case kHelp: help(); return 1;
    case kClose: closeWindow(); return 1;
    default: return 0;
    }
}

int PPrintPreviewFrame::resizeEvent(PEvent& e) {
    const int answer = PWindow::resizeEvent(e);
    return answer;
}

PButton* PPrintPreviewFrame::getButton(int id) const {
    switch (id) {
    case kNext: return nextButton;
    case kPrevious: return previousButton;
    case kZoomIn: return zoomInButton;
    case kZoomOut: return zoomOutButton;
    case kPrint: return printButton;
    case kSetup: return setupButton;
    case kSettings: return settingsButton;
    case kMargins: return marginsButton;
    case kHelp: return helpButton;
    case kClose: return closeButton;
    default: return nullptr;
    }
}

void PPrintPreviewFrame::enableButton(int id, int on) {
    if (PButton* b = getButton(id)) b->enable(on);
}
