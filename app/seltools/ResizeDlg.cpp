/*
 * Turns typed sizes or percentages into two scale factors and logs them as one group transform of
 * the window's selection. setValues has to come before setupWindow, which shows the sizes and
 * decides from them which edits are enabled. From then on each edit notification goes to
 * sizeChanged or percentChanged, which update the factors and rewrite the other edits; applyResize
 * uses those factors. The last text seen in each edit is kept, so that text written by the dialog
 * itself is not taken for typing.
 */
#include "seltools/ResizeDlg.h"
#include "besko/PQuantity.h"
#include "corrith/corrith.h"
#include "corvane/PCommandLog.h"
#include "dialogs/AppMessageBox.h"
#include "editcmds/GroupTransformCmds.h"
#include "fosmere/PSelection.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/UnifiedWindow.h"
#include "win32/dialog.h"
#include <cmath>
#include <cstdlib>

namespace {
constexpr int kInchesWord = 1010, kMillimetresWord = 1011;
constexpr int kEditChanged = EN_CHANGE, kEditLostFocus = EN_KILLFOCUS, kClicked = BN_CLICKED;
// Shared by the tests for a zero size, a zero factor and a percentage of 100.
constexpr double kResizeDlgTolerance = 1e-9;

// The two size labels are stored without a unit; setupWindow appends it.
const DialogItem kResizeItems[] = {
    {WC_STATIC, ResizeDlg::kWidthLabel, "Width", WS_VISIBLE | SS_LEFT, 6, 15, 56, 8},
    {WC_EDIT, ResizeDlg::kWidth, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 64, 13, 43, 13},
    {WC_EDIT, ResizeDlg::kWidthPercent, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 118, 13, 43, 13},
    {WC_STATIC, ResizeDlg::kHeightLabel, "Height", WS_VISIBLE | SS_LEFT, 6, 35, 56, 8},
    {WC_EDIT, ResizeDlg::kHeight, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 64, 35, 43, 13},
    {WC_EDIT, ResizeDlg::kHeightPercent, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 118, 35, 43, 13},
    {WC_BUTTON, ResizeDlg::kProportional, "Proportional", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 6, 56, 155, 13},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 6, 79, 50, 14},
    {WC_BUTTON, ResizeDlg::kApply, "Apply", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 61, 79, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 117, 79, 50, 14},
};
const DialogTemplate kResizeTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                     "Enter Resize Parameters",
                                     "MS Sans Serif",
                                     8,
                                     0,
                                     0,
                                     174,
                                     102,
                                     kResizeItems,
                                     static_cast<int>(sizeof kResizeItems / sizeof kResizeItems[0])};

// Registers the template during static initialisation, so it has to follow the tables it refers
// to.
const bool kResizeResources = [] {
    platform::resources::addDialogTemplate(ResizeDlg::kTemplate, kResizeTemplate);
    return true;
}();

// Falls back to "mm" or "in" when there is no string manager or it yields an empty word, so the
// labels always name a unit.
PString resizeUnitWord(int metric) {
    PStringResManager* strings = getStringResManager();
    PString word = strings ? strings->get(metric ? kMillimetresWord : kInchesWord) : PString();
    if (word.length() == 0) word = metric ? "mm" : "in";
    return word;
}

// A factor the selection can be scaled by: finite and not collapsing it.
bool usableFactor(double f) { return std::isfinite(f) && !IS_ZERO(f, kResizeDlgTolerance); }
}  // namespace

ResizeDlg::ResizeDlg(UnifiedWindow* window, int metric) : PDialog(window, kTemplate), window_(window), metric_(metric) {
    (void)kResizeResources;
}

ResizeDlg::~ResizeDlg() {
    window_ = nullptr;
    widthText_ = heightText_ = nullptr;
}

// strtod stops at the first character that does not fit, so "12.5 mm" reads as 12.5. It also
// accepts "inf" and "nan" and overflows to infinity, which is why callers test the result with
// isfinite.
double ResizeDlg::readNumber(const PString& text) { return std::strtod(text.c_str(), nullptr); }

PString ResizeDlg::lengthText(double value) const {
    return metric_ ? PMillimeter(value).getString(0, 2) : PInch(value).getString(4, 2);
}

// Parses through the unit class instead of readNumber, then formats with the same arguments as
// lengthText, so typed and computed sizes look alike.
PString ResizeDlg::readLengthText(const PString& text) const {
    return metric_ ? PMillimeter(text).getString(0, 2) : PInch(text).getString(4, 2);
}

PString ResizeDlg::percentText(double percent) { return PPercent(percent).getString(3, 1); }

// The bases come from the texts, not from the selection, so percentages refer to the sizes as
// displayed. A null text gives a base of 0, which later disables that direction.
void ResizeDlg::setValues(PString* width, PString* height, int keepProportions) {
    widthText_ = width;
    heightText_ = height;
    proportional_ = keepProportions ? 1 : 0;
    baseWidth_ = width ? readNumber(*width) : 0.0;
    baseHeight_ = height ? readNumber(*height) : 0.0;
    // A size that is no finite number cannot be a base for percentages.
    if (!std::isfinite(baseWidth_)) baseWidth_ = 0.0;
    if (!std::isfinite(baseHeight_)) baseHeight_ = 0.0;
}

void ResizeDlg::show(PEdit* edit, PString& lastSeen, const PString& text) {
    // The handlers compare whole strings, so this must be exactly the text the edit will give
    // back.
    lastSeen = text;
    if (edit) edit->setText(text);
}

int ResizeDlg::setupWindow() {
    int ok = PDialog::setupWindow();
    // Leaves the control pointers null, which the later methods test for.
    if (isError()) return ok;
    widthLabel_ = new PStatic(this, kWidthLabel);
    heightLabel_ = new PStatic(this, kHeightLabel);
    width_ = new PEdit(this, kWidth);
    height_ = new PEdit(this, kHeight);
    widthPercent_ = new PEdit(this, kWidthPercent);
    heightPercent_ = new PEdit(this, kHeightPercent);
    proportionalBox_ = new PCheckBox(this, kProportional);
    apply_ = new PButton(this, kApply);
    proportionalBox_->setCheck(proportional_ ? 0 : 2);  // 0 ticked, 2 clear
    widthFactor_ = heightFactor_ = 1.0;
    show(width_, lastWidth_, widthText_ ? *widthText_ : PString());
    show(height_, lastHeight_, heightText_ ? *heightText_ : PString());
    show(widthPercent_, lastWidthPercent_, percentText(100));
    show(heightPercent_, lastHeightPercent_, percentText(100));
    const PString unit = resizeUnitWord(metric_);
    // "Width" becomes, for example, "Width (mm):".
    for (PStatic* label : {widthLabel_, heightLabel_}) label->setText(label->getText() + " (" + unit + "):");
    // A percentage of a zero size has no meaning and would divide by zero, so both edits of that
    // direction are switched off.
    if (IS_ZERO(baseWidth_, kResizeDlgTolerance)) {
        width_->enable(0);
        widthPercent_->enable(0);
    }
    if (IS_ZERO(baseHeight_, kResizeDlgTolerance)) {
        height_->enable(0);
        heightPercent_->enable(0);
    }
    return ok;
}

void ResizeDlg::transfer(int direction) {
    // The other direction needs no work here, as setupWindow has already filled the edits.
    if (direction != 1) return;
    if (widthText_ && width_) *widthText_ = width_->getLine(0);
    if (heightText_ && height_) *heightText_ = height_->getLine(0);
}

// With a base width of 50, typing 75 gives the factor 1.5 and shows 150 percent. In proportion, a
// base height of 20 then becomes 30.
void ResizeDlg::sizeChanged(bool isWidth) {
    PEdit* edit = isWidth ? width_ : height_;
    PString& last = isWidth ? lastWidth_ : lastHeight_;
    const PString text = edit->getText();
    // Equal text means the notification came from show, or nothing really changed. Without this
    // test the edits would keep updating one another and replace exact factors by rounded ones.
    if (text == last) return;
    last = text;
    const double base = isWidth ? baseWidth_ : baseHeight_;
    if (IS_ZERO(base, kResizeDlgTolerance)) return;
    const double factor = readNumber(text) / base;
    // A size that is no finite number changes nothing; OK and Apply refuse it.
    if (!std::isfinite(factor)) return;
    (isWidth ? widthFactor_ : heightFactor_) = factor;
    // Only the displayed percentage is rounded; the factor keeps its full precision.
    const PString percent = percentText(factor * 100);
    show(isWidth ? widthPercent_ : heightPercent_, isWidth ? lastWidthPercent_ : lastHeightPercent_, percent);
    if (!proportional_) return;
    (isWidth ? heightFactor_ : widthFactor_) = factor;
    // The other size is computed from its own base, not from its present text, so rounding does
    // not build up over several changes.
    if (isWidth)
        show(height_, lastHeight_, lengthText(baseHeight_ * factor));
    else
        show(width_, lastWidth_, lengthText(baseWidth_ * factor));
    show(isWidth ? heightPercent_ : widthPercent_, isWidth ? lastHeightPercent_ : lastWidthPercent_, percent);
}

// The counterpart of sizeChanged: 150 gives the factor 1.5. An emptied edit reads as 0 and shows a
// size of 0, which applyResize does not apply.
void ResizeDlg::percentChanged(bool isWidth) {
    PEdit* edit = isWidth ? widthPercent_ : heightPercent_;
    PString& last = isWidth ? lastWidthPercent_ : lastHeightPercent_;
    const PString text = edit->getText();
    if (text == last) return;
    last = text;
    const double factor = readNumber(text) / 100;
    if (!std::isfinite(factor)) return;
    (isWidth ? widthFactor_ : heightFactor_) = factor;
    if (proportional_) {
        (isWidth ? heightFactor_ : widthFactor_) = factor;
        // Passes the typed text on as it stands, so both percentages read the same while typing
        // goes on.
        show(isWidth ? heightPercent_ : widthPercent_, isWidth ? lastHeightPercent_ : lastWidthPercent_, text);
    }
    // Runs after both factors are set, since in proportion both sizes are rewritten. The
    // percentage being typed is left alone, so the caret is not disturbed.
    if (isWidth || proportional_) show(width_, lastWidth_, lengthText(baseWidth_ * widthFactor_));
    if (!isWidth || proportional_) show(height_, lastHeight_, lengthText(baseHeight_ * heightFactor_));
}

// Tidies an edit when it loses the focus. Expects one of the four edit ids; an id other than the
// first three is taken as the height percentage.
void ResizeDlg::standardForm(int id) {
    PEdit* edit = id == kWidth          ? width_
                  : id == kHeight       ? height_
                  : id == kWidthPercent ? widthPercent_
                                        : heightPercent_;
    // The last seen text is deliberately not updated here. If tidying alters the text, the change
    // handler recomputes the factor from the tidied number; if not, the factors stay as they are.
    const PString text = edit->getText();
    // Only the edit: its change notification brings the rest up to date.
    edit->setText(id == kWidth || id == kHeight ? readLengthText(text) : PPercent(text).getString(3, 1));
}

int ResizeDlg::processNotificationEvent(PEvent& e) {
    if (e.getMessage() != WM_COMMAND) return PDialog::processNotificationEvent(e);
    const int id = e.getCommandId(), code = e.getNotifyCode();
    const bool edit = id == kWidth || id == kHeight || id == kWidthPercent || id == kHeightPercent;
    // The test of width_ passes notifications that arrive before the controls are bound on to the
    // base class.
    if (edit && width_ && code == kEditChanged) {
        if (id == kWidth || id == kHeight)
            sizeChanged(id == kWidth);
        else
            percentChanged(id == kWidthPercent);
        return 1;
    }
    if (edit && width_ && code == kEditLostFocus) {
        standardForm(id);
        return 1;
    }
    // The box ticks itself (BS_AUTOCHECKBOX), so the flag is flipped in step with it and not read
    // back; both must start out agreeing, as setupWindow arranges. Ticking rescales nothing until
    // the next edit.
    if (code == kClicked && id == kProportional) {
        proportional_ = proportional_ ? 0 : 1;
        return 1;
    }
    if (code == kClicked && id == kApply) {
        applyResize();
        return 1;
    }
    return PDialog::processNotificationEvent(e);
}

void ResizeDlg::sayDoesNotFit() {
    // "The result does not fit in the design area."
    constexpr int kResultDoesNotFit = 9962;
    showAppMessageBox(this, getStringResManager()->get(kResultDoesNotFit), 0);
}

void ResizeDlg::applyResize() {
    if (!window_ || !width_ || !height_) return;
    const double w = readNumber(width_->getText()), h = readNumber(height_->getText());
    // Both sizes 0 also covers two empty or unreadable edits; this ends without a message.
    if (w == 0 && h == 0) return;
    // Sizes are compared by magnitude, so the limit holds for negative numbers too.
    if (!std::isfinite(w) || !std::isfinite(h) || std::fabs(w) > kLargestSize || std::fabs(h) > kLargestSize) {
        sayDoesNotFit();
        return;
    }
    // Catches a single size of 0, which would flatten the selection onto a line.
    if (!usableFactor(widthFactor_) || !usableFactor(heightFactor_)) return;
    PSelection* selection = window_->getSelection(0);
    if (!selection) return;
    PHandle<PBoxForm> box = selection->getHandles();
    if (!box) return;
    const DPoint c1 = box->getCornerHandle(1), c2 = box->getCornerHandle(2), c3 = box->getCornerHandle(3);
    // This is the midpoint between corners 1 and 2, the box's centre when corner 3 lies between
    // them. With c3 (0,0), c2 (40,0) and c1 (0,20) it is (20,10). Going by corners keeps it right
    // for a turned box.
    const DPoint fixed = c3 + (c2 - c3) * 0.5 + (c1 - c3) * 0.5;
    PCommand* command = new PTransformGroupCmd(window_, P2DTrans::scaling(widthFactor_, heightFactor_), fixed);
    // The log takes the command over, so it is deleted here only when there is no log.
    if (PCommandLog* log = window_->getCommandLog())
        log->add(command);
    else
        delete command;
    // Starts again from the applied size. After going from 50 to 75, typing 150 gives the factor
    // 2, not 3.
    baseWidth_ = w;
    baseHeight_ = h;
    widthFactor_ = heightFactor_ = 1.0;
    show(widthPercent_, lastWidthPercent_, percentText(100));
    show(heightPercent_, lastHeightPercent_, percentText(100));
}

// Tests the displayed percentages. Apply has set them back to 100, so OK straight after it does
// not scale a second time.
void ResizeDlg::okEvent() {
    if (widthPercent_ && heightPercent_) {
        const double wp = readNumber(widthPercent_->getText()), hp = readNumber(heightPercent_->getText());
        if (!IS_EQUAL(wp, 100, kResizeDlgTolerance) || !IS_EQUAL(hp, 100, kResizeDlgTolerance)) applyResize();
    }
    PDialog::okEvent();
}
