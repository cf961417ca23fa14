#include "dialogs/PDimensionDlg.h"
#include "dialogs/UnitLabels.h"
#include "win32/dialog.h"
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {
// The edits keep at most this many characters.
constexpr int kDimensionDlgTextLength = 42;
using D = PDimensionDlg;

const DialogItem kDimensionDlgItems[] = {
    {WC_STATIC, D::kXLabel, "&X size", WS_VISIBLE | SS_LEFT, 7, 9, 60, 8},
    {WC_EDIT, D::kXEdit, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 70, 7, 60, 12},
    {WC_STATIC, D::kYLabel, "&Y size", WS_VISIBLE | SS_LEFT, 7, 27, 60, 8},
    {WC_EDIT, D::kYEdit, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 70, 25, 60, 12},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 140, 7, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 140, 25, 50, 14},
};
const DialogTemplate kTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                               "Enter Size Parameters",
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               198,
                               46,
                               kDimensionDlgItems,
                               static_cast<int>(sizeof kDimensionDlgItems / sizeof kDimensionDlgItems[0])};

const bool kDimensionDlgResources = [] {
    platform::resources::addDialogTemplate(PDimensionDlg::kTemplate, kTemplate);
    return true;
}();

// The longest leading decimal number of the text (after blanks): a sign,
// digits with at most one point, and an exponent only when digits follow
// it. Empty when the text starts with no number.
std::string leadingNumber(const char* s) {
    while (std::isspace(static_cast<unsigned char>(*s))) ++s;
    const char* p = s;
    if (*p == '+' || *p == '-') ++p;
    const char* digits = p;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    bool any = p > digits;
    if (*p == '.') {
        const char* fraction = ++p;
        while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
        any = any || p > fraction;
    }
    if (!any) return {};
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        if (std::isdigit(static_cast<unsigned char>(*q))) {
            while (std::isdigit(static_cast<unsigned char>(*q))) ++q;
            p = q;
        }
    }
    return std::string(s, p);
}

// A word a reader of numbers takes for an infinity or a NaN.
bool namesNoFiniteNumber(const char* s) {
    const double v = std::strtod(s, nullptr);
    return !std::isfinite(v);
}
}  // namespace

PDimensionDlg::PDimensionDlg(PWindowObject* parent, int metric, int uniform)
    : PDialog(parent, kTemplate), metric_(metric), uniform_(uniform) {
    (void)kDimensionDlgResources;
}

PDimensionDlg::~PDimensionDlg() {
    x_ = y_ = nullptr;
    xLabel_ = yLabel_ = nullptr;
    xEdit_ = yEdit_ = nullptr;
}

void PDimensionDlg::setStrings(PString* x, PString* y) {
    x_ = x;
    y_ = y;
}

int PDimensionDlg::setupWindow() {
    int ok = PDialog::setupWindow();
    if (isError()) return ok;
    xLabel_ = new PStatic(this, kXLabel);
    yLabel_ = new PStatic(this, kYLabel);
    xEdit_ = new PEdit(this, kXEdit);
    yEdit_ = new PEdit(this, kYEdit);
    addUnitToLabels({xLabel_, yLabel_}, metric_);
    xEdit_->limitText(kDimensionDlgTextLength);
    yEdit_->limitText(kDimensionDlgTextLength);
    const PString xText = x_ ? *x_ : PString();
    // Uniform: the Y field shows the X size; the caller's Y text is only
    // replaced on OK.
    const PString yText = uniform_ ? xText : y_ ? *y_ : PString();
    yEdit_->setText(yText);
    if (uniform_) yEdit_->enable(0);
    xEdit_->setText(xText);
    return ok;
}

void PDimensionDlg::transfer(int direction) {
    if (direction != 1) return;
    if (x_ && xEdit_) *x_ = xEdit_->getLine(0);
    if (y_ && yEdit_) *y_ = yEdit_->getLine(0);
}

int PDimensionDlg::processNotificationEvent(PEvent& e) {
    if (uniform_ && xEdit_ && yEdit_ && e.getMessage() == WM_COMMAND && e.getCommandId() == kXEdit) {
        const PString line = xEdit_->getLine(0);
        if (yEdit_->getText() != line) yEdit_->setText(line);
        return 1;
    }
    return PDialog::processNotificationEvent(e);
}

bool PDimensionDlg::readSize(const PString& text, double unitsPerTyped, double& designUnits) {
    const std::string number = leadingNumber(text.c_str());
    // "inf", "nan" and their kind start with no decimal number, but name
    // sizes that make nothing rather than a size of 0.
    if (number.empty() && namesNoFiniteNumber(text.c_str())) return false;
    const double typed = number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr);
    const double size = typed * unitsPerTyped;
    if (!std::isfinite(typed) || !std::isfinite(size) || std::fabs(size) > kLargestSize) return false;
    designUnits = size;
    return true;
}
