/*
 * Shows and stores the chenille, borer, changeover and penetration settings of the machine format
 * being edited. The values live in the sheet's currentOptions, not in the page: they are copied to
 * the controls when the page becomes active and back when it is left or another changeover is
 * picked. Both directions run through transferOptions, which also limits what was typed and marks
 * the sheet as modified when a value differs. Two tables of text and value pairs serve both to
 * fill the lists and to read them back.
 */
#include "broskel/MFAdvancedPage.h"
#include "broskel/CMachineFormats.h"
#include "broskel/Resources.h"
#include "broskel/Templates.h"
#include "mfc/CDataExchange.h"
#include <algorithm>

IMPLEMENT_DYNAMIC(MFAdvancedPage, MFPropertyPage)

namespace {

// A control's number links its row in the item table to its DDX line and, for the changeover list,
// to the message map, so the three must agree. Items that the code does not address have -1 in the
// table; the needle label has its own number because it is shown and hidden.
enum : int {
    kMFAdvancedPageTemplate = 14017,
    IDC_MFADVANCEDPAGE_MIN_LENGTH = 14057,
    IDC_ANGLE = 14058,
    IDC_MFADVANCEDPAGE_MAX_LENGTH = 14059,
    IDC_BORER_OFFSET = 14060,
    IDC_NEEDLE = 14062,
    IDC_NEEDLE_SPIN = 14064,
    IDC_NEEDLE_LABEL = 14065,
    IDC_CHANGEOVER = 14066,
    IDC_PENETRATION = 14075
};

constexpr DWORD kMFAdvancedPageChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kMFAdvancedPageDropDown = kMFAdvancedPageChild | CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;
// ES_NUMBER lets the user type digits only. The borer offset's row leaves it out, because that
// value may be negative and needs a minus sign.
constexpr DWORD kMFAdvancedPageNumber = kMFAdvancedPageChild | ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP;
const DialogItem kMFAdvancedPageItems[] = {
    {WC_BUTTON, -1, "Chenille Settings", kMFAdvancedPageChild | BS_GROUPBOX, 7, 4, 218, 54},
    {WC_STATIC, -1, "Maximum Length:", kMFAdvancedPageChild, 14, 16, 90, 8},
    {WC_EDIT, IDC_MFADVANCEDPAGE_MAX_LENGTH, "", kMFAdvancedPageNumber, 110, 14, 40, 12},
    {WC_STATIC, -1, "Minimum Length:", kMFAdvancedPageChild, 14, 30, 90, 8},
    {WC_EDIT, IDC_MFADVANCEDPAGE_MIN_LENGTH, "", kMFAdvancedPageNumber, 110, 28, 40, 12},
    {WC_STATIC, -1, "Maximum Turning Angle:", kMFAdvancedPageChild, 14, 44, 90, 8},
    {WC_EDIT, IDC_ANGLE, "", kMFAdvancedPageNumber, 110, 42, 40, 12},
    {WC_BUTTON, -1, "Borer Settings", kMFAdvancedPageChild | BS_GROUPBOX, 7, 60, 218, 34},
    {WC_STATIC, -1, "Borer Offset:", kMFAdvancedPageChild, 14, 74, 50, 8},
    {WC_EDIT, IDC_BORER_OFFSET, "", kMFAdvancedPageChild | ES_AUTOHSCROLL | WS_TABSTOP, 66, 72, 40, 12},
    {WC_STATIC, IDC_NEEDLE_LABEL, "Needle #:", kMFAdvancedPageChild, 120, 74, 40, 8},
    {WC_EDIT, IDC_NEEDLE, "", kMFAdvancedPageNumber, 162, 72, 30, 12},
    {UPDOWN_CLASS, IDC_NEEDLE_SPIN, "", kMFAdvancedPageChild | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 192,
     72, 8, 12},
    {WC_BUTTON, -1, "Changeover Settings", kMFAdvancedPageChild | BS_GROUPBOX, 7, 96, 218, 28},
    {WC_STATIC, -1, "Changeover as:", kMFAdvancedPageChild, 14, 108, 60, 8},
    {WC_COMBOBOX, IDC_CHANGEOVER, "", kMFAdvancedPageDropDown, 80, 106, 80, 60},
    {WC_BUTTON, -1, "Penetration Style", kMFAdvancedPageChild | BS_GROUPBOX, 7, 126, 218, 56},
    {WC_STATIC, -1,
     "Set the penetration style based on how your machine penetrates the fabric with each individual stitch.",
     kMFAdvancedPageChild, 14, 136, 204, 24},
    {WC_COMBOBOX, IDC_PENETRATION, "", kMFAdvancedPageDropDown, 14, 162, 120, 60},
};
const DialogTemplate kMFAdvancedPagePage =
    libraryTemplate(WS_CHILD | DS_CONTROL | WS_CAPTION, "Advanced", 232, 190, kMFAdvancedPageItems);

// The changeover entries in list order and the value each stands for.
struct Choice {
    int text;
    int value;
};
constexpr Choice kChangeovers[] = {{IDS_CHANGEOVER_LASER_BORER, StitchOptions::ChangeoverLaserBorer},
                                   {IDS_CHANGEOVER_BORER, StitchOptions::ChangeoverBorer},
                                   {IDS_CHANGEOVER_SEQUIN, StitchOptions::ChangeoverSequin},
                                   {IDS_CHANGEOVER, StitchOptions::Changeover}};
// A row's text is also its key when the choice is read back, so two rows of one table must not
// share a text.
constexpr Choice kPenetrations[] = {{IDS_PENETRATE_END, StitchOptions::PenetrateAtEnd},
                                    {IDS_PENETRATE_BOTH, StitchOptions::PenetrateAtBothEnds},
                                    {IDS_PENETRATE_EITHER, StitchOptions::PenetrateEither}};

// Fills the list and selects the value's entry (the fallback's for a value
// the list does not hold).
template <size_t N>
void fillChoices(CComboBox& combo, const Choice (&choices)[N], int value, int fallback) {
    combo.ResetContent();
    int chosen = -1;
    for (const Choice& c : choices) {
        // The position comes from AddString rather than from counting. It stays valid because
        // these lists are unsorted, so later entries do not move earlier ones.
        int at = combo.AddString(broskelString(c.text).c_str());
        if (c.value == value || (chosen < 0 && c.value == fallback)) chosen = at;
    }
    combo.SetCurSel(chosen);
}

// The value of the selected text; the fallback for any other text.
template <size_t N>
int mFAdvancedPageReadChoice(const CString& selected, const Choice (&choices)[N], int fallback) {
    for (const Choice& c : choices)
        if (selected == broskelString(c.text).c_str()) return c.value;
    return fallback;
}

}  // namespace

BEGIN_MESSAGE_MAP(MFAdvancedPage, MFPropertyPage)
ON_CBN_SELCHANGE(IDC_CHANGEOVER, OnSelchangeChangeover)
END_MESSAGE_MAP()

MFAdvancedPage::MFAdvancedPage() : MFPropertyPage(kMFAdvancedPageTemplate) {
    // Registers the page's layout under its template number, which the base constructor was given;
    // the window is created from it later.
    platform::resources::ensureDialogTemplate(kMFAdvancedPageTemplate, kMFAdvancedPagePage);
}

void MFAdvancedPage::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_MFADVANCEDPAGE_MAX_LENGTH, maxLengthEdit);
    DDX_Control(dx, IDC_MFADVANCEDPAGE_MIN_LENGTH, minLengthEdit);
    DDX_Control(dx, IDC_ANGLE, angleEdit);
    DDX_Control(dx, IDC_BORER_OFFSET, borerOffsetEdit);
    DDX_Control(dx, IDC_NEEDLE, needleEdit);
    DDX_Control(dx, IDC_NEEDLE_SPIN, needleSpin);
    DDX_Control(dx, IDC_NEEDLE_LABEL, needleLabel);
    DDX_Control(dx, IDC_CHANGEOVER, changeoverCombo);
    DDX_Control(dx, IDC_PENETRATION, penetrationCombo);
}

BOOL MFAdvancedPage::OnInitDialog() {
    // The base call comes first because it runs DoDataExchange, which attaches needleSpin and
    // needleEdit to their windows; SetBuddy and SetRange need those.
    MFPropertyPage::OnInitDialog();
    needleSpin.SetBuddy(&needleEdit);
    needleSpin.SetRange(0, 999);
    return TRUE;
}

// Reloads on each activation, because the main page may have loaded another format into the shared
// options since the last visit.
BOOL MFAdvancedPage::OnSetActive() {
    transferOptions(0);
    return MFPropertyPage::OnSetActive();
}

BOOL MFAdvancedPage::OnKillActive() {
    transferOptions(1);
    return MFPropertyPage::OnKillActive();
}

// Stores at once, so the sheet holds the new changeover before the page is left.
void MFAdvancedPage::OnSelchangeChangeover() {
    UpdateData(TRUE);
    transferOptions(1);
}

// Direction 0 copies the options to the controls; other values copy the controls to the options.
// Returns 0 when there is no sheet or the data exchange fails, else 1. What the format supports
// decides which fields take part: without a borer needle or chenille support, the stored values of
// those fields are left alone.
int MFAdvancedPage::transferOptions(int direction) {
    CMachineFormats* s = sheet();
    if (!s) return 0;
    StitchOptions& o = s->currentOptions;
    const bool chenille = o.getHasChenilleSupport() != 0;
    const bool borerNeedle = o.getHasBorerNeedle() != 0;
    if (direction == 0) {
        for (CWnd* w :
             {static_cast<CWnd*>(&needleLabel), static_cast<CWnd*>(&needleSpin), static_cast<CWnd*>(&needleEdit)})
            w->ShowWindow(borerNeedle ? SW_SHOW : SW_HIDE);
        if (borerNeedle) showNumber(needleEdit, o.getBorerNeedle());
        showNumber(borerOffsetEdit, o.getBorerOffset());
        fillChoices(changeoverCombo, kChangeovers, o.getReadChangeoverType(), StitchOptions::Changeover);
        for (CEdit* e : {&maxLengthEdit, &minLengthEdit, &angleEdit}) e->EnableWindow(chenille);
        if (chenille) {
            showNumber(maxLengthEdit, o.getMaxRealLength());
            showNumber(minLengthEdit, o.getMinRealLength());
            showNumber(angleEdit, o.getShortcutAngle());
        } else {
            // Emptied as well as disabled, so numbers of a format shown earlier do not stay in
            // view.
            for (CEdit* e : {&maxLengthEdit, &minLengthEdit, &angleEdit}) e->SetWindowText("");
        }
        fillChoices(penetrationCombo, kPenetrations, o.getPenetrationStyle(), StitchOptions::PenetrateEither);
        return UpdateData(FALSE) ? 1 : 0;
    }
    if (!UpdateData(TRUE)) return 0;
    const int changeover =
        mFAdvancedPageReadChoice(selectedText(changeoverCombo), kChangeovers, StitchOptions::Changeover);
    const int penetration =
        mFAdvancedPageReadChoice(selectedText(penetrationCombo), kPenetrations, StitchOptions::PenetrateEither);
    // Must be worked out before the two setters below, which overwrite the old values it compares
    // with.
    const bool changed = changeover != o.getReadChangeoverType() || penetration != o.getPenetrationStyle();
    o.setReadChangeoverType(changeover);
    o.setPenetrationStyle(penetration);
    // Limited before the cast, since a short cannot hold more: 40000 becomes 32767, where a bare
    // cast would wrap it to -25536.
    const short offset = static_cast<short>(std::clamp(readNumber(borerOffsetEdit), -32768, 32767));
    int needle = readNumber(needleEdit);
    // Keeps the number within 0..999, the range of the spin control: 1000 gives 999 and -5 gives
    // 0.
    needle = needle >= 1000 ? 999 : std::max(needle, 0);
    short maxLength = o.getMaxRealLength(), minLength = o.getMinRealLength(), angle = o.getShortcutAngle();
    if (chenille) {
        maxLength = static_cast<short>(std::clamp(readNumber(maxLengthEdit), 0, 32767));
        // The minimum may not exceed the maximum just read: a maximum of 50 and a minimum of 80
        // store 50 for both.
        int minimum = std::min(readNumber(minLengthEdit), static_cast<int>(maxLength));
        minLength = static_cast<short>(std::clamp(minimum, 0, 32767));
        int a = readNumber(angleEdit);
        // An angle outside 100..180 is replaced by 120 and not moved to the nearest limit: 99 and
        // 181 both give 120, while 100 and 180 stay.
        angle = static_cast<short>(a > 180 || a < 100 ? 120 : a);
    }
    // Compares before the setters run, and looks at the needle and chenille values only where the
    // format has them. The flag is set here but not cleared, so an earlier edit stays noted.
    if (!s->modified && (changed || offset != o.getBorerOffset() || (borerNeedle && needle != o.getBorerNeedle()) ||
                         (chenille && (maxLength != o.getMaxRealLength() || minLength != o.getMinRealLength() ||
                                       angle != o.getShortcutAngle()))))
        s->modified = 1;
    if (chenille) {
        o.setMaxRealLength(maxLength);
        o.setMinRealLength(minLength);
        o.setShortcutAngle(angle);
        // The limited values go back into the fields, so the user sees what was stored.
        showNumber(maxLengthEdit, maxLength);
        showNumber(minLengthEdit, minLength);
        showNumber(angleEdit, angle);
    }
    if (borerNeedle) {
        o.setBorerNeedle(static_cast<short>(needle));
        showNumber(needleEdit, needle);
    }
    o.setBorerOffset(offset);
    showNumber(borerOffsetEdit, offset);
    return UpdateData(FALSE) ? 1 : 0;
}
