/*
 * Runs a dialog from a template held in code and moves its choices between profile, controls and
 * context. OnInitDialog reads the stored values, replaces the unusable ones, fills the style list
 * and pushes the result to the controls. While the dialog is open, the range handlers and the spin
 * notification keep the dependent controls in step. OnOK pulls the controls back, closes the
 * dialog and stores the result. The trim distance lives in m_trimDistance; the edit field only
 * shows its formatted text, which is not parsed back.
 */
#include "dialogs/AutoSequenceDlg.h"
#include "besko/PQuantity.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "hestor/PProfile.h"
#include "mfc/CDataExchange.h"
#include "tamsic/tamsic.h"
#include "win32/controls.h"
#include "win32/dialog.h"
#include <cstdio>

namespace {
constexpr DWORD kSeqRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kSeqGroup = WS_VISIBLE | BS_GROUPBOX;
using Seq = AutoSequenceDlg;
// WS_GROUP on the first radio of a set starts a new group, which runs to the next control with
// that style. Automatic radios uncheck one another within a group, so without it a click in one
// set would clear another. The ids of a set must stay consecutive and in this order, because the
// stored values are offsets from the first id.
constexpr DialogItem kAutoSequenceItems[] = {
    {WC_BUTTON, 1001, "Sequencing &order", kSeqGroup, 7, 7, 130, 78},
    {WC_BUTTON, Seq::IDC_NONE, "&None", kSeqRadio | WS_GROUP, 15, 20, 110, 10},
    {WC_BUTTON, Seq::IDC_PRESERVE, "&Preserve Original Order", BS_AUTORADIOBUTTON | WS_DISABLED, 15, 32, 110, 10},
    {WC_BUTTON, Seq::IDC_MIN_JUMP, "Minimize &jump", kSeqRadio, 15, 44, 110, 10},
    {WC_BUTTON, Seq::IDC_MIN_COLOUR, "Minimize &color change", kSeqRadio, 15, 56, 110, 10},
    {WC_BUTTON, Seq::IDC_BEST_QUALITY, "Best &Quality", kSeqRadio, 15, 68, 110, 10},
    {WC_BUTTON, 1004, "&Start/Stop", kSeqGroup, 7, 90, 130, 28},
    {WC_BUTTON, Seq::IDC_AUTO_START_STOP, "&Auto Start/Stop", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | WS_GROUP, 15,
     103, 110, 10},
    {WC_BUTTON, 1002, "&Trim", kSeqGroup, 145, 7, 130, 60},
    {WC_BUTTON, Seq::IDC_TRIM_NEVER, "Ne&ver", kSeqRadio | WS_GROUP, 153, 20, 60, 10},
    {WC_BUTTON, Seq::IDC_TRIM_ALWAYS, "Al&ways", kSeqRadio, 153, 32, 60, 10},
    {WC_BUTTON, Seq::IDC_TRIM_AT, "Tri&m at", kSeqRadio, 153, 46, 45, 10},
    {WC_EDIT, Seq::IDC_TRIM_DISTANCE, "", WS_VISIBLE | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL, 200, 45, 55, 12},
    {UPDOWN_CLASS, Seq::IDC_TRIM_SPIN, "Spin1", WS_VISIBLE | UDS_ARROWKEYS, 255, 45, 10, 12},
    {WC_BUTTON, 1003, "&Lock stitch", kSeqGroup, 145, 72, 130, 78},
    {WC_BUTTON, Seq::IDC_LOCK_NEVER, "N&ever", kSeqRadio | WS_GROUP, 153, 85, 80, 10},
    {WC_BUTTON, Seq::IDC_LOCK_ALWAYS, "Alwa&ys", kSeqRadio, 153, 97, 80, 10},
    {WC_BUTTON, Seq::IDC_LOCK_AROUND_TRIM, "Aroun&d trim", kSeqRadio, 153, 109, 80, 10},
    {WC_STATIC, -1, "Type:", WS_VISIBLE | SS_LEFT, 153, 125, 25, 10},
    {WC_COMBOBOX, Seq::IDC_LOCK_STYLE, "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | WS_GROUP, 180, 123,
     88, 80},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON | WS_GROUP, 164, 158, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 225, 158, 50, 14},
};
// The item count is worked out from the array, so a row added above needs no change here.
constexpr DialogTemplate kAutoSequenceTemplate{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "Auto Sequence",
    "MS Sans Serif",
    8,
    0,
    0,
    282,
    179,
    kAutoSequenceItems,
    static_cast<int>(sizeof kAutoSequenceItems / sizeof kAutoSequenceItems[0])};

// The profile keys, in the order they are written.
constexpr const char* kKeySequenceType = "Sequence Type";
constexpr const char* kKeyAutoStartStop = "Auto Start Stop";
constexpr const char* kKeyTrimType = "Trim Type";
constexpr const char* kKeyTrimDistance = "Trim Distance";
constexpr const char* kKeyLockStitchType = "LockStitch Type";
constexpr const char* kKeyLockStitchStyle = "LockStitch Style";

// Null while no application runs; both the reading and the writing side have to allow for that.
PProfile* seqProfile() {
    IConsoleApp* console = getConsoleApp();
    return console ? console->getConfigProfile() : nullptr;
}

// A stored value, or its default when the profile has none or the stored
// one lies outside lo..hi.
int seqValue(PProfile* profile, const char* key, int dflt, int lo, int hi) {
    // With a range of 0 to 2 and a default of 2, a stored 7 gives 2, and so does a missing key.
    const int v = profile ? profile->getIntVal(AutoSequenceDlg::kSection, key, dflt) : dflt;
    return v >= lo && v <= hi ? v : dflt;
}

// The names of the lock-stitch start styles, in list order.
PList<PString> lockStartStyles() { return gConnectionLockTypeData.getStrings(); }

// The radio of the group that is checked, as its offset from the first;
// -1 for none.
int checkedOffset(HWND dialog, int first, int last) {
    // Relies on consecutive ids: with IDC_TRIM_AT (1023) checked and 1021 as first, the answer is
    // 2.
    for (int id = first; id <= last; ++id)
        if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) return id - first;
    return -1;
}
}  // namespace

BEGIN_MESSAGE_MAP(AutoSequenceDlg, CDialog)
ON_COMMAND_RANGE(AutoSequenceDlg::IDC_TRIM_NEVER, AutoSequenceDlg::IDC_TRIM_AT, OnTrimType)
ON_COMMAND_RANGE(AutoSequenceDlg::IDC_LOCK_NEVER, AutoSequenceDlg::IDC_LOCK_AROUND_TRIM, OnLockStitchType)
END_MESSAGE_MAP()

AutoSequenceDlg::AutoSequenceDlg(PADContext* context, CWnd* parent)
    : CDialog(static_cast<UINT>(IDD), parent), context_(context) {
    // The base was given only the id; the template has to be known under it before the dialog is
    // run.
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kAutoSequenceTemplate);
}

// The dialog is allocated with new and nothing here deletes it, so the caller has to. The context
// must outlive it, since OnOK writes through the pointer.
AutoSequenceDlg* createAutoSequenceDlg(PADContext* context, HWND parent) {
    return new AutoSequenceDlg(context, parent ? CWnd::FromHandle(parent) : nullptr);
}

CString AutoSequenceDlg::formatTrimDistance(int points) {
    IConsoleApp* console = getConsoleApp();
    PProfileUserContext* user = console ? console->getUserContext() : nullptr;
    PUnitPreferences* units = user ? user->getUnitPreferences() : nullptr;
    // Millimetres also serve when the application, its user context or the unit preferences are
    // absent.
    const int code = units ? units->getEmbroideryUnits() : PUnitPreferences::kMillimetres;
    // Ten tenths make a millimetre and 254 make an inch: 50 becomes 5.00 mm or 50 / 254 = 0.1969
    // in. Other unit codes get the plain number with "pt".
    if (code == PUnitPreferences::kMillimetres) return CString(PMillimeter(points / 10.0).getString(0, 2).c_str());
    if (code == PUnitPreferences::kInches) return CString(PInch(points / 254.0).getString(0, 4).c_str());
    char text[32];
    std::snprintf(text, sizeof text, "%3.1f pt", static_cast<double>(points));
    return CString(text);
}

// Runs in both directions, as m_bSaveAndValidate tells: controls to members on saving, members to
// controls otherwise. The combo's selection is not exchanged here; OnInitDialog sets it and OnOK
// reads it.
void AutoSequenceDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LOCK_STYLE, m_lockStyleCombo);
    DDX_Text(dx, IDC_TRIM_DISTANCE, m_trimDistanceText);
    DDX_Check(dx, IDC_AUTO_START_STOP, m_autoStartStop);
    // The three radio groups, each by the offset of its checked radio.
    struct Group {
        int first, last;
        int* value;
    } groups[] = {{IDC_NONE, IDC_BEST_QUALITY, &m_sequenceType},
                  {IDC_TRIM_NEVER, IDC_TRIM_AT, &m_trimType},
                  {IDC_LOCK_NEVER, IDC_LOCK_AROUND_TRIM, &m_lockStitchType}};
    for (const Group& g : groups) {
        // Saving a group without a checked radio stores -1. In the other direction a value outside
        // the group, such as the initial -1, checks nothing, so no id beyond the group is ever
        // passed on.
        if (dx->m_bSaveAndValidate)
            *g.value = checkedOffset(m_hWnd, g.first, g.last);
        else if (*g.value >= 0 && *g.value <= g.last - g.first)
            CheckRadioButton(m_hWnd, g.first, g.last, g.first + *g.value);
    }
}

BOOL AutoSequenceDlg::OnInitDialog() {
    // Must come first: the base call runs the first data exchange, which attaches m_lockStyleCombo
    // to its window. Filling the list below needs that.
    CDialog::OnInitDialog();
    PProfile* profile = seqProfile();
    m_sequenceType = seqValue(profile, kKeySequenceType, 0, 0, 4);
    m_autoStartStop = seqValue(profile, kKeyAutoStartStop, 1, 0, 1);
    m_trimType = seqValue(profile, kKeyTrimType, 2, 0, 2);
    // The default of 50 is 5 mm; the upper limit is the member, so a caller may change it before
    // the dialog runs.
    m_trimDistance = seqValue(profile, kKeyTrimDistance, 50, 0, m_trimDistanceMax);
    m_lockStitchType = seqValue(profile, kKeyLockStitchType, 0, 0, 2);
    // Only a negative style is corrected here; the upper limit is the length of the list, which is
    // read further down.
    const int storedStyle = profile ? profile->getIntVal(kSection, kKeyLockStitchStyle, 0) : 0;
    initialStyle_ = storedStyle < 0 ? 0 : storedStyle;
    // Offset 1 is the Preserve radio, which the template leaves hidden and disabled. A stored 1
    // therefore opens as None, and OK stores 0 unless the user picks another order.
    if (m_sequenceType == 1) m_sequenceType = 0;
    m_trimDistanceText = formatTrimDistance(m_trimDistance);
    const PList<PString> styles = lockStartStyles();
    for (int i = 0; i < styles.length(); ++i) {
        const int at = m_lockStyleCombo.AddString(styles[i].c_str());
        // The item data carries the style's index, so OnOK gets the style from the item itself and
        // not from its position in the list.
        m_lockStyleCombo.SetItemData(at, static_cast<DWORD_PTR>(i));
    }
    if (styles.length() > 0) {
        // A stored index beyond the list, say 9 with 5 styles, falls back to the first style
        // instead of reading past the end.
        if (initialStyle_ >= styles.length()) initialStyle_ = 0;
        m_lockStyleCombo.SelectString(-1, styles[initialStyle_].c_str());
    }
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_BEST_QUALITY), SW_HIDE);
    // Offset 4 is Best Quality, hidden just above, so it becomes 3, Minimize color change. This
    // has to happen before UpdateData, or a radio the user cannot see would be checked.
    if (m_sequenceType == 4) m_sequenceType = 3;
    // The second exchange shows the values read above. The two enable calls must follow it,
    // because they look at the radios on screen and not at the members.
    UpdateData(FALSE);
    enableTrimDistance();
    enableLockStyle();
    return TRUE;
}

// The edit field is read-only in the template, so enabling it only changes its look; the spin is
// what changes the distance.
void AutoSequenceDlg::enableTrimDistance() {
    const BOOL on = IsDlgButtonChecked(m_hWnd, IDC_TRIM_AT) == BST_CHECKED ? TRUE : FALSE;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_TRIM_DISTANCE), on);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_TRIM_SPIN), on);
}

// The style matters for both "Always" and "Around trim"; with "Never" the list is disabled but
// keeps its selection, which OK still stores.
void AutoSequenceDlg::enableLockStyle() {
    const BOOL on = IsDlgButtonChecked(m_hWnd, IDC_LOCK_ALWAYS) == BST_CHECKED ||
                            IsDlgButtonChecked(m_hWnd, IDC_LOCK_AROUND_TRIM) == BST_CHECKED
                        ? TRUE
                        : FALSE;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_LOCK_STYLE), on);
}

void AutoSequenceDlg::OnTrimType(UINT) { enableTrimDistance(); }

void AutoSequenceDlg::OnLockStitchType(UINT) { enableLockStyle(); }

void AutoSequenceDlg::onSpin(int delta) {
    // The sign is turned round: from 50 a delta of -1 gives 51. A step that would leave the range
    // is dropped whole, not cut to the limit: at 118 a delta of -5 would give 123, so 118 stays.
    const int next = m_trimDistance - delta;
    if (next >= 0 && next <= m_trimDistanceMax) m_trimDistance = next;
    m_trimDistanceText = formatTrimDistance(m_trimDistance);
    ::SetDlgItemText(m_hWnd, IDC_TRIM_DISTANCE, m_trimDistanceText.GetString());
}

LRESULT AutoSequenceDlg::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NOTIFY && lp) {
        // NMUPDOWN starts with the common notification header, so the id and code can be read for
        // every WM_NOTIFY. iDelta has a meaning only once both have matched.
        const auto* note = reinterpret_cast<const NMUPDOWN*>(lp);
        if (static_cast<int>(note->hdr.idFrom) == IDC_TRIM_SPIN && static_cast<int>(note->hdr.code) == UDN_DELTAPOS) {
            onSpin(note->iDelta);
            return 0;
        }
    }
    return CDialog::WindowProc(msg, wp, lp);
}

void AutoSequenceDlg::OnOK() {
    // The style is read while the dialog is still open. Without a selection, as with an empty
    // list, it is 0.
    const int sel = m_lockStyleCombo.GetCurSel();
    const int style = sel >= 0 ? static_cast<int>(m_lockStyleCombo.GetItemData(sel)) : 0;
    // A failed exchange leaves the dialog open with context and profile untouched.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
    // Without a context nothing is stored at all, not even in the profile, though the dialog still
    // closes with IDOK.
    if (!context_) return;
    context_->sequenceType = m_sequenceType;
    context_->trimType = m_trimType;
    context_->lockStitchType = m_lockStitchType;
    // Still tenths of a millimetre, only widened to double: 5 mm arrives as 50.0.
    context_->trimDistance = static_cast<double>(m_trimDistance);
    context_->autoStartStop = m_autoStartStop;
    context_->lockStitchStyle = style;
    if (PProfile* profile = seqProfile()) {
        profile->setIntVal(kSection, kKeySequenceType, m_sequenceType);
        profile->setIntVal(kSection, kKeyAutoStartStop, m_autoStartStop);
        profile->setIntVal(kSection, kKeyTrimType, m_trimType);
        profile->setIntVal(kSection, kKeyTrimDistance, m_trimDistance);
        profile->setIntVal(kSection, kKeyLockStitchType, m_lockStitchType);
        profile->setIntVal(kSection, kKeyLockStitchStyle, style);
    }
}
