/*
 * Shows the command on a stitch node, lets the user pick an add or change command and turns the
 * pick into a code for the caller. One table, kCommands, drives the radios in the template, the
 * match with the node's stitch code and the result codes. On opening, the members are filled from
 * the segment settings and the stitch and then loaded into the controls; after that OnCommand
 * routes clicks and edits to refreshEnabling and the two text handlers. filling_ holds those back
 * during loading. OnOK validates through DoDataExchange before it sets m_resultCode.
 */
#include "dialogs/CCommandDlg.h"
#include "dialogs/SequinCommandDlg.h"
#include "dialogs/SequinLabels.h"
#include "kestrow/PStringResManager.h"
#include "mfc/CDataExchange.h"
#include "tamsic/Sequins.h"
#include "tamsic/tamsic.h"
#include "win32/controls.h"
#include "win32/dialog.h"
#include "yarrick/PStcDesign.h"
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <variant>

namespace {
using Cmd = CCommandDlg;
constexpr DWORD kCmdRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kCmdGroup = WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kCmdEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// UDS_AUTOBUDDY ties a spin to the control just before it in the template, so each spin with this
// style must directly follow its edit.
constexpr DWORD kCmdSpin = WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS;

// One command radio: its label, the stitch code that checks it (and the
// sequin head for a drop, -1 for any), and the codes it answers.
struct CommandRow {
    int radio;
    const char* label;
    int stitchCode, sequinHead, addCode, changeCode;
    short x, y;
};
// Fast, say, is checked for stitch code 5 and answers 803 for add and 703 for change. Only the two
// drop rows share a stitch code, 20, and so need a sequin head to tell them apart. The ids must
// lie within IDC_FIRST_COMMAND to IDC_LAST_COMMAND, the range CheckRadioButton works on.
constexpr CommandRow kCommands[] = {
    {1003, "No Command/Normal", 0, -1, 801, 701, 14, 62},
    {1004, "Jump", 1, -1, 806, 706, 14, 74},
    {1005, "Slow", 4, -1, 802, 702, 14, 86},
    {1006, "Fast", 5, -1, 803, 703, 14, 98},
    {1007, "Trim", 3, -1, 807, 707, 14, 110},
    {1008, "Color Change", 2, -1, 789, 788, 14, 122},
    {1010, "Stop", 6, -1, 804, 704, 14, 134},
    {1011, "Two Stop", 22, -1, 819, 728, 14, 146},
    {1046, "Three Stop", 23, -1, 837, 743, 14, 158},
    {1012, "Changeover", 10, -1, 810, 710, 14, 170},
    {1013, "End/Rewind", 7, -1, 805, 705, 14, 182},
    {1014, "Borer On", 8, -1, 808, 708, 14, 194},
    {1015, "Borer Off", 9, -1, 809, 709, 14, 206},
    {1016, "Laser On", 24, -1, 816, 718, 14, 218},
    {1017, "Laser Off", 25, -1, 817, 719, 14, 230},
    {1018, "Frame Out", 21, -1, 815, 717, 14, 242},
    {1019, "Auto Frame", 37, -1, 818, 727, 14, 254},
    {1020, "Tension 0", 26, -1, 820, 724, 14, 266},
    {1021, "Tension 1", 27, -1, 821, 725, 14, 278},
    {1022, "Tension 2", 28, -1, 822, 726, 14, 290},
    {1024, "Sequin Start", 18, -1, 811, 711, 160, 62},
    {1025, "Sequin End", 19, -1, 812, 712, 160, 74},
    {1026, "Drop Sequin", 20, 0, 813, 713, 160, 86},
    {1027, "Drop Sequin 2", 20, 1, 814, 716, 160, 98},
    {1029, "Chain", 15, -1, 824, 730, 160, 138},
    {1030, "Moss(Loop)", 16, -1, 823, 729, 160, 150},
    {1031, "Coiling", 38, -1, 826, 732, 160, 162},
    {1032, "Taping", 39, -1, 827, 733, 160, 174},
    {1037, "Standard", 40, -1, 828, 734, 160, 230},
    {1038, "Taping", 41, -1, 829, 735, 160, 242},
    {1039, "Coiling", 42, -1, 830, 736, 160, 254},
    {1040, "Zigzag 4", 43, -1, 831, 737, 160, 266},
    {1041, "Zigzag 5", 44, -1, 832, 738, 222, 230},
    {1042, "Zigzag 6", 45, -1, 833, 739, 222, 242},
    {1043, "Zigzag 7", 46, -1, 834, 740, 222, 254},
    {1044, "Zigzag 8", 47, -1, 835, 741, 222, 266},
    {1045, "Zigzag 9", 48, -1, 836, 742, 222, 278},
};

// The name of a stitch code (its string resource and text).
struct CodeName {
    int code, stringId;
    const char* text;
};
// Codes 11 to 14 have a name but no command row, so a node carrying one shows its name with no
// radio checked.
constexpr CodeName kCodeNames[] = {
    {0, 155, "Normal"},
    {1, 83, "Jump"},
    {2, 147, "Needle "},
    {3, 73, "Trim"},
    {4, 142, "Slow"},
    {5, 143, "Fast"},
    {6, 80, "Stop"},
    {7, 156, "End/Rewind"},
    {8, 75, "Borer on"},
    {9, 76, "Borer off"},
    {10, 1854, "Changeover"},
    {11, 2195, "Begin"},
    {12, 2197, "Upper trim"},
    {13, 2293, "Needle Up"},
    {14, 74, "Trim-Jumps"},
    {15, 1989, "Chenille Chain"},
    {16, 1988, "Chenille Moss"},
    {18, 2751, "Sequin Start"},
    {19, 2752, "Sequin End"},
    {20, 2753, "Drop Sequin"},
    {21, 2754, "Frame Out"},
    {22, 77, "Two stops"},
    {23, 3965, "Three Stops"},
    {24, 2755, "Laser On"},
    {25, 2756, "Laser Off"},
    {26, 2200, "Tension 0"},
    {27, 2201, "Tension 1"},
    {28, 2202, "Tension 2"},
    {37, 3855, "Auto Frame"},
    {38, 3932, "Chenille Coiling"},
    {39, 3933, "Chenille Taping"},
    {40, 3934, "Lock Stitch Chenille Standard"},
    {41, 3935, "Lock Stitch Chenille Taping"},
    {42, 3936, "Lock Stitch Chenille Coiling"},
    {43, 3937, "Lock Stitch Chenille Zigzag 4"},
    {44, 3938, "Lock Stitch Chenille Zigzag 5"},
    {45, 3939, "Lock Stitch Chenille Zigzag 6"},
    {46, 3940, "Lock Stitch Chenille Zigzag 7"},
    {47, 3941, "Lock Stitch Chenille Zigzag 8"},
    {48, 3942, "Lock Stitch Chenille Zigzag 9"},
};

constexpr DialogItem kCommandItems[] = {
    {WC_STATIC, -1, "Current Command:", WS_VISIBLE | SS_LEFT, 7, 9, 60, 10},
    {WC_STATIC, Cmd::IDC_CURRENT, "", WS_VISIBLE | SS_LEFT, 70, 9, 216, 10},
    {WC_BUTTON, -1, "Action", kCmdGroup, 7, 24, 279, 26},
    {WC_BUTTON, Cmd::IDC_ADD, "Add", kCmdRadio | WS_GROUP, 14, 35, 50, 10},
    {WC_BUTTON, Cmd::IDC_CHANGE, "Change", kCmdRadio, 80, 35, 50, 10},
    {WC_BUTTON, -1, "Commands", kCmdGroup, 7, 52, 146, 252},
    {WC_EDIT, Cmd::IDC_NEEDLE, "", kCmdEdit | WS_GROUP, 90, 121, 30, 12},
    {UPDOWN_CLASS, Cmd::IDC_NEEDLE_SPIN, "", kCmdSpin, 120, 121, 10, 12},
    {WC_BUTTON, 1023, "Sequin", kCmdGroup, 153, 52, 133, 74},
    {WC_BUTTON, Cmd::IDC_SETTINGS, "Settings...", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 222, 108, 58, 14},
    {WC_BUTTON, 1028, "Chenille", kCmdGroup, 153, 128, 133, 90},
    {WC_STATIC, Cmd::IDC_NEEDLE_HEIGHT_LABEL, "Needle Height", WS_VISIBLE | SS_LEFT, 160, 188, 60, 10},
    {WC_EDIT, Cmd::IDC_NEEDLE_HEIGHT, "", kCmdEdit, 222, 186, 30, 12},
    {UPDOWN_CLASS, Cmd::IDC_NEEDLE_HEIGHT_SPIN, "", kCmdSpin, 252, 186, 10, 12},
    {WC_STATIC, Cmd::IDC_LOOPER_LABEL, "Looper Number", WS_VISIBLE | SS_LEFT, 160, 202, 60, 10},
    {WC_EDIT, Cmd::IDC_LOOPER, "", kCmdEdit, 222, 200, 30, 12},
    {UPDOWN_CLASS, Cmd::IDC_LOOPER_SPIN, "", UDS_ALIGNRIGHT | UDS_ARROWKEYS | WS_VISIBLE, 252, 200, 10, 12},
    {WC_BUTTON, 1036, "Lock Stitch Chenille", kCmdGroup, 153, 220, 133, 84},
    {WC_STATIC, Cmd::IDC_NIPPLE_LABEL, "Nipple Stroke", WS_VISIBLE | SS_LEFT, 160, 290, 60, 10},
    {WC_EDIT, Cmd::IDC_NIPPLE, "", kCmdEdit, 222, 288, 30, 12},
    {UPDOWN_CLASS, Cmd::IDC_NIPPLE_SPIN, "", kCmdSpin, 252, 288, 10, 12},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON | WS_GROUP, 172, 330, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 236, 330, 50, 14},
};

// The template: the fixed controls, then one radio per command row.
DialogTemplate commandTemplate() {
    // Static, because the returned template holds a bare pointer into the vector.
    static std::vector<DialogItem> items = [] {
        std::vector<DialogItem> v(std::begin(kCommandItems), std::end(kCommandItems));
        // Only the first command radio starts a group, so the rest act as one set with it. The
        // colour change's ends at 14 + 74 = 88, just short of the needle edit at 90.
        for (const CommandRow& r : kCommands)
            v.push_back(DialogItem{WC_BUTTON, r.radio, r.label,
                                   kCmdRadio | (r.radio == Cmd::IDC_FIRST_COMMAND ? DWORD(WS_GROUP) : DWORD(0)), r.x,
                                   r.y, r.radio == Cmd::IDC_COLOR_CHANGE ? short(74) : short(60), 10});
        return v;
    }();
    return DialogTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                          "Command",
                          "MS Sans Serif",
                          8,
                          0,
                          0,
                          293,
                          353,
                          items.data(),
                          static_cast<int>(items.size())};
}

const CommandRow* rowOf(int radio) {
    for (const CommandRow& r : kCommands)
        if (r.radio == radio) return &r;
    return nullptr;
}

// The resource string wins when it has text, else the table's own; a code without a row gives an
// empty name.
PString codeName(int code) {
    for (const CodeName& c : kCodeNames)
        if (c.code == code) {
            PStringResManager* strings = getStringResManager();
            PString s = strings ? strings->get(c.stringId) : PString();
            return s.length() ? s : PString(c.text);
        }
    return PString();
}

bool isChenilleRadio(int id) { return id >= Cmd::IDC_CHAIN && id <= Cmd::IDC_TAPING; }
bool isLockChenilleRadio(int id) { return id >= Cmd::IDC_LOCK_STANDARD && id <= Cmd::IDC_LOCK_ZIGZAG_9; }

std::string windowText(HWND dialog, int id) {
    char text[256] = {};
    ::GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}
}  // namespace

CCommandDlg::CCommandDlg(PStcNode* node, CWnd* parent) : CDialog(static_cast<UINT>(IDD), parent), node_(node) {
    static const DialogTemplate tmpl = commandTemplate();
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), tmpl);
}

// Digits win over letters: "b(2)" gives 2 and "a3" gives 3. The search skips 0 and 7 to 9, so "73"
// starts at the 3 and "70" gives 0, while "12" is read as 12 and cut to 6. Only small letters
// count.
int CCommandDlg::looperOf(const char* text) {
    if (!text) return 0;
    const char* digit = std::strpbrk(text, "123456");
    if (digit) {
        // Read on as a number; one too long for an int is past 6 anyway.
        long value = 0;
        for (const char* p = digit; std::isdigit(static_cast<unsigned char>(*p)) && value <= 6; ++p)
            value = value * 10 + (*p - '0');
        return value > 6 ? 6 : static_cast<int>(value < 1 ? 1 : value);
    }
    const char* letter = std::strpbrk(text, "abcdef");
    return letter ? *letter - 'a' + 1 : 0;
}

CString CCommandDlg::looperTextOf(int looper) {
    if (looper < 1) looper = 1;
    if (looper > 6) looper = 6;
    char text[8];
    std::snprintf(text, sizeof text, "%c(%d)", 'a' + looper - 1, looper);
    return CString(text);
}

int CCommandDlg::codeOf(int radio, int action) {
    const CommandRow* r = rowOf(radio);
    return r ? (action == 0 ? r->addCode : r->changeCode) : -1;
}

int CCommandDlg::checkedRadio() const {
    for (const CommandRow& r : kCommands)
        if (IsDlgButtonChecked(m_hWnd, r.radio) == BST_CHECKED) return r.radio;
    return 0;
}

void CCommandDlg::enable(int id, bool on) { ::EnableWindow(::GetDlgItem(m_hWnd, id), on ? TRUE : FALSE); }

void CCommandDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_CURRENT, m_currentCommand);
    if (dx->m_bSaveAndValidate) {
        m_action = IsDlgButtonChecked(m_hWnd, IDC_ADD) == BST_CHECKED ? 0 : 1;
    } else {
        CheckRadioButton(m_hWnd, IDC_ADD, IDC_CHANGE, m_action == 0 ? IDC_ADD : IDC_CHANGE);
    }
    DDX_Text(dx, IDC_NEEDLE, m_needle);
    // Checked even while the needle edit is disabled, so its text must stay in range whatever
    // command is chosen; the other range checks below work alike.
    DDV_MinMaxInt(dx, m_needle, 1, m_needleCount);
    // Needle height 10 is shown and typed as "H". Saving takes "H" as 10 without parsing it as a
    // number, loading writes "H" for 10, and other values go through the number exchange and its 0
    // to 10 check.
    if (dx->m_bSaveAndValidate && windowText(m_hWnd, IDC_NEEDLE_HEIGHT) == "H") {
        m_needleHeight = 10;
    } else if (dx->m_bSaveAndValidate || m_needleHeight != 10) {
        DDX_Text(dx, IDC_NEEDLE_HEIGHT, m_needleHeight);
        DDV_MinMaxInt(dx, m_needleHeight, 0, 10);
    } else {
        ::SetDlgItemText(m_hWnd, IDC_NEEDLE_HEIGHT, "H");
    }
    // m_looper is not read from the control here: onLooperChanged sets it from the typed text, and
    // only the text itself is exchanged.
    DDV_MinMaxInt(dx, m_looper, 1, 6);
    DDX_Text(dx, IDC_LOOPER, m_looperText);
    DDX_Text(dx, IDC_NIPPLE, m_nippleStroke);
    DDV_MinMaxInt(dx, m_nippleStroke, 0, 8);
}

BOOL CCommandDlg::OnInitDialog() {
    // Writing to the edits raises EN_CHANGE, so the handlers are held off until the members and
    // controls are filled.
    filling_ = true;
    CDialog::OnInitDialog();
    // Clamped before the needle spin's range is set from it; the default count of 50 becomes 49.
    if (m_needleCount > kMaxNeedles) m_needleCount = kMaxNeedles;
    if (m_needleCount < 1) m_needleCount = 1;
    const struct {
        int id, lo, hi;
    } spins[] = {{IDC_NEEDLE_SPIN, 1, m_needleCount},
                 {IDC_NEEDLE_HEIGHT_SPIN, 0, 10},
                 {IDC_LOOPER_SPIN, 1, 6},
                 {IDC_NIPPLE_SPIN, 0, 8}};
    for (const auto& s : spins) {
        ::SendDlgItemMessage(m_hWnd, s.id, UDM_SETRANGE32, static_cast<WPARAM>(s.lo), s.hi);
    }
    // The tension radios are hidden but still take part: a node with code 26 checks radio 1020 and
    // can yield change code 724.
    for (int id = IDC_TENSION_0; id <= IDC_TENSION_2; ++id) ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
    // The sequin values: the segment's settings where it has any, else
    // the stitch's, alike for both heads.
    if (!segmentSettings_.isEmpty()) {
        readSequinSettings(segmentSettings_);
    } else if (node_) {
        const PStitch& st = node_->getStitch();
        for (int head = 0; head < 2; ++head) {
            m_sequinShape[head] = sequinShapeOfNumber(st.getSequinShape());
            m_sequinSize[head] = st.getSequinXRadius();
            m_sequinHole[head] = st.getSequinHoleRadius();
            m_sequinNeedle[head] = st.getSequinNeedle();
        }
    }
    // Sets members from the stitch, so it must come before the UpdateData(FALSE) that shows them,
    // and it picks initialRadio_ for the check below.
    showCurrentCommand();
    UpdateData(FALSE);
    if (initialRadio_) CheckRadioButton(m_hWnd, IDC_FIRST_COMMAND, IDC_LAST_COMMAND, initialRadio_);
    filling_ = false;
    // These run by hand because the notifications of the fill were ignored; refreshEnabling needs
    // the radios checked above.
    onNeedleHeightChanged();
    onLooperChanged();
    refreshEnabling();
    return TRUE;
}

// Each setting's label tells which value it is and for which head. Settings are taken in list
// order, so a later one for the same value and head replaces an earlier one, and values the list
// does not name keep what they had.
void CCommandDlg::readSequinSettings(const PList<PSetting*>& settings) {
    constexpr double kFifthsPerMillimetre = 5;
    for (int i = 0; i < settings.length(); ++i) {
        const PSetting* s = settings[i];
        int head = 0;
        const SequinValue value = sequinValueOf(s ? s->getLabel() : nullptr, head);
        const double* mm = s ? std::get_if<double>(&s->getValue()) : nullptr;
        if (value == SequinValue::Shape) {
            const auto shape = gSequinShapeManager.lookup(s->getString());
            m_sequinShape[head] = shape ? shape->getID() : PGUIDWrapper();
        } else if (value == SequinValue::Size && mm) {
            // A size of 3 mm is kept as 3 * 5 = 15 fifths.
            m_sequinSize[head] = *mm * kFifthsPerMillimetre;
        } else if (value == SequinValue::Hole && mm) {
            m_sequinHole[head] = *mm * kFifthsPerMillimetre;
        } else if (value == SequinValue::Colour) {
            m_sequinNeedle[head] = s->getThreadIdentifier().needle;
        }
    }
}

// Builds the text of the current command and takes the stitch's own values into the members, which
// makes them the starting values of the edits. Without a node the defaults stay and no radio is
// chosen.
void CCommandDlg::showCurrentCommand() {
    if (!node_) return;
    const PStitch& st = node_->getStitch();
    const int code = st.getFlags();
    std::string text = codeName(code).str();
    // A drop matches only the row of its own head, so code 20 with variant 1 picks radio 1027.
    for (const CommandRow& r : kCommands)
        if (r.stitchCode == code && (r.sequinHead < 0 || r.sequinHead == st.variant)) initialRadio_ = r.radio;
    if (code == 20 && st.variant == 1) text += " 2";
    char extra[160];
    if (code == 2) {
        // Colours count from 0 and needles from 1: colour 4 is needle 5.
        m_needle = st.getColor() + 1;
        std::snprintf(extra, sizeof extra, " %d", m_needle);
        text += extra;
    } else if (code == 15 || code == 16 || code == 38 || code == 39) {
        m_needleHeight = st.getData();
        // Loopers repeat every six colours: colour 8 gives 8 % 6 + 1 = 3, shown as "c(3)".
        m_looper = st.getColor() % 6 + 1;
        m_looperText = looperTextOf(m_looper);
        std::snprintf(extra, sizeof extra, " [ Needle Height : %d; Looper Number : %s ]", m_needleHeight,
                      m_looperText.GetString());
        text += extra;
    } else if (code >= 40 && code <= 48) {
        m_nippleStroke = st.getData();
        std::snprintf(extra, sizeof extra, " [ Nipple Stroke : %d ]", m_nippleStroke);
        text += extra;
    }
    m_currentCommand = CString(text.c_str());
}

void CCommandDlg::refreshEnabling() {
    const bool add = IsDlgButtonChecked(m_hWnd, IDC_ADD) == BST_CHECKED;
    // The normal command and the tensions can be changed to but not added. In Add they are cleared
    // as well as disabled; going back to Change enables them but does not check one again.
    for (int id : {int(IDC_FIRST_COMMAND), 1020, 1021, 1022}) {
        if (add) CheckDlgButton(m_hWnd, id, BST_UNCHECKED);
        enable(id, !add);
    }
    const int code = node_ ? node_->getStitch().getFlags() : -1;
    // On a jump, colour change, trim or stop the changeover can only be added. For other codes its
    // state is not touched.
    if (code == 1 || code == 2 || code == 3 || code == 6) {
        if (!add) CheckDlgButton(m_hWnd, IDC_CHANGEOVER, BST_UNCHECKED);
        enable(IDC_CHANGEOVER, add);
    }
    // Read after the clearing above, which may have left no radio checked; OK is then off until
    // another command is picked.
    const int radio = checkedRadio();
    enable(IDC_NEEDLE, radio == IDC_COLOR_CHANGE);
    enable(IDC_NEEDLE_SPIN, radio == IDC_COLOR_CHANGE);
    for (int id : {int(IDC_NEEDLE_HEIGHT_LABEL), int(IDC_NEEDLE_HEIGHT), int(IDC_NEEDLE_HEIGHT_SPIN),
                   int(IDC_LOOPER_LABEL), int(IDC_LOOPER), int(IDC_LOOPER_SPIN)})
        enable(id, isChenilleRadio(radio));
    for (int id : {int(IDC_NIPPLE_LABEL), int(IDC_NIPPLE), int(IDC_NIPPLE_SPIN)})
        enable(id, isLockChenilleRadio(radio));
    enable(IDOK, radio != 0);
}

// Setting "H" raises EN_CHANGE again, but the text is then no longer "10" and the second call does
// nothing.
void CCommandDlg::onNeedleHeightChanged() {
    if (windowText(m_hWnd, IDC_NEEDLE_HEIGHT) == "10") ::SetDlgItemText(m_hWnd, IDC_NEEDLE_HEIGHT, "H");
}

void CCommandDlg::onLooperChanged() {
    const std::string text = windowText(m_hWnd, IDC_LOOPER);
    const int looper = looperOf(text.c_str());
    if (looper == 0) return;  // left as typed
    if (looper != m_looper) {
        m_looper = looper;
        m_looperText = looperTextOf(looper);
    }
    if (static_cast<int>(::SendDlgItemMessage(m_hWnd, IDC_LOOPER_SPIN, UDM_GETPOS32, 0, 0)) != looper)
        ::SendDlgItemMessage(m_hWnd, IDC_LOOPER_SPIN, UDM_SETPOS32, 0, looper);
    // Typing 3 rewrites the edit as "c(3)". That raises EN_CHANGE and calls this again, but the
    // text then equals m_looperText, so it ends there. Selecting it all lets the next key replace
    // it.
    if (text != m_looperText.GetString()) {
        ::SetDlgItemText(m_hWnd, IDC_LOOPER, m_looperText.GetString());
        ::SendDlgItemMessage(m_hWnd, IDC_LOOPER, EM_SETSEL, 0, -1);
    }
}

BOOL CCommandDlg::OnCommand(WPARAM wp, LPARAM lp) {
    const int id = LOWORD(wp), code = HIWORD(wp);
    if (!filling_) {
        // rowOf tells a command radio from other buttons, so a new row in the table is routed
        // without a change here.
        if (code == BN_CLICKED && (id == IDC_ADD || id == IDC_CHANGE || rowOf(id))) {
            refreshEnabling();
            return TRUE;
        }
        if (code == BN_CLICKED && id == IDC_SETTINGS) {
            runSequinSettings();
            return TRUE;
        }
        if (code == EN_CHANGE && id == IDC_NEEDLE_HEIGHT) onNeedleHeightChanged();
        if (code == EN_CHANGE && id == IDC_LOOPER) onLooperChanged();
    }
    return CDialog::OnCommand(wp, lp);
}

// The sequin dialog edits the eight values in place; it writes them only
// when all of them are accepted.
void CCommandDlg::runSequinSettings() {
    SequinCommandDlg settings(nullptr, palette_);
    settings.setValues(&m_sequinShape[0], &m_sequinShape[1], &m_sequinNeedle[0], &m_sequinNeedle[1], &m_sequinSize[0],
                       &m_sequinSize[1], &m_sequinHole[0], &m_sequinHole[1]);
    settings.execute();
}

void CCommandDlg::OnOK() {
    const int radio = checkedRadio();
    const int action = IsDlgButtonChecked(m_hWnd, IDC_ADD) == BST_CHECKED ? 0 : 1;
    // A value out of range makes UpdateData fail; the dialog then stays open and m_resultCode
    // keeps its value.
    if (!UpdateData(TRUE)) return;
    m_resultCode = radio ? codeOf(radio, action) : -1;
    // Called directly, because CDialog::OnOK would exchange and validate the data a second time.
    EndDialog(IDOK);
}
