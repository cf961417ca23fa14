/*
 * Collects an X and a Y displacement as text. The template is registered at start-up, setStrings
 * supplies the caller's strings, setupWindow attaches the controls, and transfer copies the typed
 * text out unparsed. Turning such text into a number is a separate step, readOffset, which reports
 * whether the result is finite.
 */
#include "dialogs/MoveDlg.h"
#include "dialogs/UnitLabels.h"
#include "win32/dialog.h"
#include <cmath>
#include <cstdlib>

namespace {
// The edits keep at most this many characters.
constexpr int kMoveDlgTextLength = 42;

// Each label stands just before its edit, so the label's Alt key moves the focus to that edit.
const DialogItem kMoveItems[] = {
    {WC_STATIC, MoveDlg::kXLabel, "&X offset", WS_VISIBLE | SS_LEFT, 7, 9, 60, 8},
    {WC_EDIT, MoveDlg::kXEdit, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 70, 7, 60, 12},
    {WC_STATIC, MoveDlg::kYLabel, "&Y offset", WS_VISIBLE | SS_LEFT, 7, 27, 60, 8},
    {WC_EDIT, MoveDlg::kYEdit, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 70, 25, 60, 12},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 140, 7, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 140, 25, 50, 14},
};
const DialogTemplate kMoveTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                   "Enter Displacement",
                                   "MS Sans Serif",
                                   8,
                                   0,
                                   0,
                                   198,
                                   46,
                                   kMoveItems,
                                   static_cast<int>(sizeof kMoveItems / sizeof kMoveItems[0])};

// Initialising this constant registers the template by name, which the constructor passes to the
// base class.
const bool kMoveResources = [] {
    platform::resources::addDialogTemplate(MoveDlg::kTemplate, kMoveTemplate);
    return true;
}();
}  // namespace

MoveDlg::MoveDlg(PWindowObject* parent, int metric) : PDialog(parent, kTemplate), metric_(metric) {
    (void)kMoveResources;
}

MoveDlg::~MoveDlg() {
    x_ = y_ = nullptr;
    xLabel_ = yLabel_ = nullptr;
    xEdit_ = yEdit_ = nullptr;
}

void MoveDlg::setStrings(PString* x, PString* y) {
    x_ = x;
    y_ = y;
}

int MoveDlg::setupWindow() {
    int ok = PDialog::setupWindow();
    if (isError()) return ok;
    xLabel_ = new PStatic(this, kXLabel);
    yLabel_ = new PStatic(this, kYLabel);
    xEdit_ = new PEdit(this, kXEdit);
    yEdit_ = new PEdit(this, kYEdit);
    addUnitToLabels({xLabel_, yLabel_}, metric_);
    for (PEdit* edit : {xEdit_, yEdit_}) {
        // Both edits open empty; text already in the caller's strings is not shown.
        edit->setText("");
        edit->limitText(kMoveDlgTextLength);
    }
    return ok;
}

void MoveDlg::transfer(int direction) {
    // Only direction 1, controls to caller, does anything.
    if (direction != 1) return;
    if (x_ && xEdit_) *x_ = xEdit_->getLine(0);
    if (y_ && yEdit_) *y_ = yEdit_->getLine(0);
}

bool MoveDlg::readOffset(const PString& text, double& value) {
    // Beyond the range of a double strtod answers an infinity.
    double v = std::strtod(text.c_str(), nullptr);
    // On failure value keeps what it had. Text with no leading number parses as 0 and succeeds,
    // and 12abc gives 12.
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}
