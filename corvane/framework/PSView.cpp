/*
 * Gives ribbon views their common behaviour: a window that paints its label's text and keeps an
 * input control at its right edge. A registry filled by static objects finds the factory for a
 * label by the label's class name. When the control loses focus or closes its list, the
 * notification handler calls updateRibbon, which takes in the input and passes value_ with the
 * collected settings to the parent ribbon. The view's committing_ flag and a shared flag keep one
 * edit from being committed twice.
 */
#include "corvane/PSView.h"
#include "core/platform.h"
#include "corvane/PSRibbon.h"
#include "kestrow/GContext.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PSysColorManager.h"
#include <new>

namespace {
// The registry: filled while the library's statics are made, read after.
const PSViewRuntimeInfo*& registryHead() {
    static const PSViewRuntimeInfo* head = nullptr;
    return head;
}
// Shared by every view: a commit in progress (a nested one is dropped).
struct CommitInProgress {
    int on = 0;
};
struct RibbonFont {
    GFont font{11, 1};
};
constexpr UINT kPointerLeft = 0x502;
}  // namespace

PSViewRuntimeInfo::PSViewRuntimeInfo(const char* viewKind, const char* labelKind, PSViewFactory factory)
    : viewKind_(viewKind), labelKind_(labelKind), factory_(factory), next_(registryHead()) {
    // The initialiser list has already put the old head in next_, so the new entry goes in front;
    // of two entries for one label kind, findRuntimeInfo returns the later.
    registryHead() = this;
}

const PSViewRuntimeInfo* PSViewRuntimeInfo::findRuntimeInfo(const PString& labelKind) {
    for (const PSViewRuntimeInfo* e = registryHead(); e; e = e->next_)
        if (e->labelKind_ == labelKind) return e;
    return nullptr;
}

PSView* PSViewRuntimeInfo::createView(const PLabel& label, PWindow* parent, PWindow* designWin) const {
    return factory_ ? factory_(label, parent, designWin) : nullptr;
}

const GFont& getRibbonFont() { return platform::processState<RibbonFont>().font; }

// Registered without a factory, so creating a view through this entry yields null.
PSViewRuntimeInfo PSView::classPSView("PSView", "PLabel", nullptr);

PSView::PSView(const PLabel& label, PAppInterface* app) : PWindow(nullptr, "", app), label_(&label), designWin_() {}

PSView::PSView(const PLabel& label, PWindow* parent, PWindow* designWin)
    : PWindow(parent, "", nullptr), label_(&label), designWin_(designWin) {
    setBackground(PSysColorManager::getFace3D());
}

PSView::PSView(const PSView& o)
    : PWindow(o),
      control_(o.control_),
      label_(o.label_),
      designWin_(o.designWin_),
      value_(o.value_),
      committing_(o.committing_),
      settings_(o.settings_) {}

PSView::~PSView() = default;

PSView* PSView::createView(const PLabel& label, PWindow* parent, PWindow* designWin) {
    const PSViewRuntimeInfo* info = PSViewRuntimeInfo::findRuntimeInfo(label.getClassName());
    return info ? info->createView(label, parent, designWin) : nullptr;
}

bool PSView::containsText(const PList<PString>& list, const PString& text) {
    for (const PString& s : list)
        if (s == text) return true;
    return false;
}

int PSView::isCompatible(const PLabel& label) { return label_ && *label_ == label ? 1 : 0; }

void PSView::addSetting(PSetting* setting) { settings_.add(setting); }

// Works out the wanted width: a label 60 wide and a control 100 wide give 60 + 100 + 4 = 164. A
// control without a window counts as 0.
int PSView::size() {
    GContext gc(this);
    gc.setFont(getRibbonFont());
    int text = gc.getStringSize(label_ && label_->isDisplayLabel() ? label_->getLabel() : PString()).x;
    int control = 0;
    PWindow* input = getControlWindow();
    if (input && input->getHWND()) {
        RECT r;
        GetWindowRect(input->getHWND(), &r);
        control = r.right - r.left;
    }
    return text + control + 4;
}

void PSView::resizeControl() {
    if (!control_) return;
    GPoint s = getInputSize();
    control_->size(s.x, s.y);
}

// Sets the control one pixel in from the right edge and centres it vertically. In an area of 200
// by 30, a control of 80 by 20 moves to x = 200 - 80 - 1 = 119 and y = (30 - 20) / 2 = 5.
void PSView::recalcPosition(int w, int h) {
    PWindow* input = getControlWindow();
    if (!input || !input->getHWND()) return;
    RECT r;
    GetWindowRect(input->getHWND(), &r);
    int cw = r.right - r.left, ch = r.bottom - r.top;
    input->move(w - cw - 1, (h - ch) / 2);
}

int PSView::setupWindow() {
    int r = PWindow::setupWindow();
    if (control_) control_->set3D(1);
    GPoint s = getClientSize();
    recalcPosition(s.x, s.y);
    return r;
}

int PSView::resizeEvent(PEvent& e) {
    GPoint s = getClientSize();
    recalcPosition(s.x, s.y);
    return PWindow::resizeEvent(e);
}

void PSView::set3D(int on) {
    if (control_) control_->set3D(on);
}

int PSView::paintEvent(PEvent& e) {
    PWindow::paintEvent(e);
    GContext* gc = e.getContext();
    if (!gc || !label_ || !label_->isDisplayLabel()) return 1;
    gc->setFont(getRibbonFont());
    gc->setBackgroundMode(1);
    gc->setTextColor(GetSysColor(COLOR_WINDOWTEXT));
    gc->drawText(label_->getLabel(), getClientArea(), DT_SINGLELINE | DT_VCENTER);
    return 1;
}

int PSView::processEvent(PEvent& e) {
    switch (e.getMessage()) {
    case WM_SYSCOLORCHANGE: setBackground(PSysColorManager::getFace3D()); break;
    case WM_SETTINGCHANGE:
        // The font is changed before the size, because cellSize measures with the control's font
        // and would otherwise still give the old cell.
        if (control_) {
            control_->setFont(getRibbonFont());
            control_->send(e.getMessage(), e.getWParam(), e.getLParam());
            resizeControl();
        }
        break;
    case kPointerLeft: return 1;
    default: break;
    }
    return PWindow::processEvent(e);
}

int PSView::processNotificationEvent(PEvent& e) {
    switch (e.getNotifyCode()) {
    case EN_KILLFOCUS: updateRibbon(); break;
    case CBN_CLOSEUP:
        // The focus change that follows the closing must not commit again.
        committing_ = 1;
        releaseFocus();
        updateRibbon();
        committing_ = 0;
        break;
    case CBN_KILLFOCUS:
        if (!committing_) updateRibbon();
        break;
    // The sender's window class decides here: input is committed only if the class differs from
    // COMBOBOX and no list closing is under way.
    case 5: {
        char cls[256] = {};
        HWND from = e.getControlWindow();
        if (from) GetClassName(from, cls, sizeof cls);
        if (PString(cls) != PString("COMBOBOX") && !committing_) updateRibbon();
        break;
    }
    default: break;
    }
    return 0;
}

void PSView::updateRibbon() {
    int& busy = platform::processState<CommitInProgress>().on;
    if (busy) return;
    // Set before useInput, so that a notification raised while the input is taken in cannot start
    // a second commit. A return added before the flag is cleared below would block the commits of
    // every view.
    busy = 1;
    useInput();
    PSRibbon* ribbon = getRibbon();
    if (ribbon && !ribbon->isUpdating()) {
        ribbon->getUpdateRight();
        if (value_) ribbon->updateSettings(value_.get(), settings_);
        ribbon->releaseUpdateRight();
    }
    busy = 0;
}

void PSView::releaseFocus() {
    if (PSRibbon* ribbon = getRibbon()) ribbon->releaseFocus();
}

PSRibbon* PSView::getRibbon() const { return dynamic_cast<PSRibbon*>(getParent()); }

// Returns 1 when there is no common value to show: no settings, a null entry, or one that differs
// from the first. Values 5, 5, 5 give 0; 5, 5, 7 give 1.
int PSView::viewShouldBlank() const {
    if (settings_.length() == 0 || !settings_[0]) return 1;
    for (int i = 1; i < settings_.length(); ++i)
        if (!settings_[i] || !settings_[i]->isEqual(*settings_[0])) return 1;
    return 0;
}

GPoint PSView::cellSize() const {
    GContext gc(getParent());
    // Without this the context would measure with its own font, not the one the control uses.
    if (control_ && control_->getFont()) SelectObject(gc.getHDC(), control_->getFont());
    return gc.getCellDimensions();
}

GPoint PSView::dropListSize(int cells, int extraWithoutWindow) const {
    GPoint cell = cellSize();
    auto* combo = dynamic_cast<PComboBox*>(control_);
    if (!combo || !combo->getHWND()) return GPoint(cells * cell.x, cell.y + extraWithoutWindow);
    int rows = combo->getCount() + 2;
    int item = combo->getItemHeight(0);
    GContext gc(getParent());
    int screen = gc.getDeviceCaps().getRes().y;
    double factor = 1.0;
    int h = static_cast<int>(rows * factor * item);
    while (h > screen) {
        // Halves the list until it fits the screen: 100 entries of height 20 need 102 * 20 = 2040,
        // which on a screen 1080 high becomes 1020.
        factor /= 2;
        h = static_cast<int>(rows * factor * item);
    }
    if (h == 0) h = item;
    return GPoint(cells * cell.x, h);
}
