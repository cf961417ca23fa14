/*
 * Edits four values of the caller through pointers it does not own. The template is registered at
 * start-up; setValues comes before opening, because setupWindow reads the repeats and the
 * relative-to flag through those pointers and transfer writes the values back. Offsets are handed
 * over as raw text, with no parsing here.
 */
#include "dialogs/CopygrouDlg.h"
#include "dialogs/UnitLabels.h"
#include "win32/dialog.h"

namespace {
// The edits keep at most this many characters.
constexpr int kCopygrouDlgTextLength = 42;
constexpr int kCopygrouDlgChecked = 0, kCopygrouDlgUnchecked = 2;
constexpr DWORD kEditStyle = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

// WS_GROUP on First opens the radio group and WS_GROUP on the X edit closes it, so the automatic
// radio buttons clear just each other.
const DialogItem kCopyItems[] = {
    {WC_BUTTON, CopygrouDlg::kRelativeGroup, "&Relative to", WS_VISIBLE | BS_GROUPBOX, 6, 10, 79, 40},
    {WC_BUTTON, CopygrouDlg::kFirst, "&First", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 13, 21, 60, 10},
    {WC_BUTTON, CopygrouDlg::kLast, "&Last", WS_VISIBLE | BS_AUTORADIOBUTTON, 13, 36, 60, 10},
    {WC_STATIC, CopygrouDlg::kXLabel, "&X offset", WS_VISIBLE | SS_RIGHT, 88, 16, 64, 8},
    {WC_STATIC, CopygrouDlg::kYLabel, "&Y offset", WS_VISIBLE | SS_RIGHT, 88, 36, 64, 8},
    {WC_STATIC, CopygrouDlg::kRepeatsLabel, "&Repeats:", WS_VISIBLE | SS_RIGHT, 93, 56, 59, 8},
    {WC_EDIT, CopygrouDlg::kXEdit, "", kEditStyle | WS_GROUP, 155, 15, 45, 12},
    {WC_EDIT, CopygrouDlg::kYEdit, "", kEditStyle, 155, 35, 45, 12},
    {WC_EDIT, CopygrouDlg::kRepeatsEdit, "", kEditStyle, 155, 55, 45, 12},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 42, 79, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 98, 79, 50, 14},
};
const DialogTemplate kCopyTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                   "Enter Duplicate Displacement",
                                   "MS Sans Serif",
                                   8,
                                   0,
                                   0,
                                   205,
                                   102,
                                   kCopyItems,
                                   static_cast<int>(sizeof kCopyItems / sizeof kCopyItems[0])};

// A lambda run during static initialisation registers the template under its name, so the
// constructor can pass that name alone.
const bool kCopyResources = [] {
    platform::resources::addDialogTemplate(CopygrouDlg::kTemplate, kCopyTemplate);
    return true;
}();
}  // namespace

CopygrouDlg::CopygrouDlg(PWindowObject* parent, int metric) : PDialog(parent, kTemplate), metric_(metric) {
    (void)kCopyResources;
}

// Clears pointers and deletes nothing: the values are the caller's, and the controls were created
// with this dialog as parent.
CopygrouDlg::~CopygrouDlg() {
    first_ = last_ = nullptr;
    xLabel_ = yLabel_ = nullptr;
    xEdit_ = yEdit_ = repeatsEdit_ = nullptr;
    x_ = y_ = repeats_ = nullptr;
    relativeToLast_ = nullptr;
}

void CopygrouDlg::setValues(PString* x, PString* y, int* relativeToLast, PString* repeats) {
    x_ = x;
    y_ = y;
    relativeToLast_ = relativeToLast;
    repeats_ = repeats;
}

int CopygrouDlg::setupWindow() {
    int ok = PDialog::setupWindow();
    // No controls are attached when the window failed to set up.
    if (isError()) return ok;
    new PGroupBox(this, kRelativeGroup);
    first_ = new PRadioButton(this, kFirst);
    last_ = new PRadioButton(this, kLast);
    xLabel_ = new PStatic(this, kXLabel);
    yLabel_ = new PStatic(this, kYLabel);
    new PStatic(this, kRepeatsLabel);
    xEdit_ = new PEdit(this, kXEdit);
    yEdit_ = new PEdit(this, kYEdit);
    repeatsEdit_ = new PEdit(this, kRepeatsEdit);
    for (PEdit* edit : {xEdit_, yEdit_, repeatsEdit_}) edit->limitText(kCopygrouDlgTextLength);
    // Only the repeats and the flag start from the caller's values; both offsets open empty
    // whatever their strings hold.
    repeatsEdit_->setText(repeats_ ? *repeats_ : PString());
    xEdit_->setText("");
    yEdit_->setText("");
    addUnitToLabels({xLabel_, yLabel_}, metric_);
    const int last = relativeToLast_ && *relativeToLast_ != 0;
    // The window library's states: 0 checked, 2 unchecked.
    first_->setCheck(last ? kCopygrouDlgUnchecked : kCopygrouDlgChecked);
    last_->setCheck(last ? kCopygrouDlgChecked : kCopygrouDlgUnchecked);
    return ok;
}

// Works in direction 1 only, from controls to caller. Each pointer is tested, so a value not given
// or a control not yet created is skipped.
void CopygrouDlg::transfer(int direction) {
    if (direction != 1) return;
    if (x_ && xEdit_) *x_ = xEdit_->getLine(0);
    if (y_ && yEdit_) *y_ = yEdit_->getLine(0);
    // First unchecked counts as last: the flag becomes 1, the same meaning setupWindow reads.
    if (relativeToLast_ && first_) *relativeToLast_ = first_->getCheck() == kCopygrouDlgChecked ? 0 : 1;
    if (repeats_ && repeatsEdit_) *repeats_ = repeatsEdit_->getLine(0);
}
