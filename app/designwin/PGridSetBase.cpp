/*
 * Builds the grid dialog in two stages. During static initialisation the template and its two
 * drawn pictures are registered as resources under fixed names. Later the constructor opens the
 * dialog by the template's name, and setupWindow, once the base has made the window, wraps the
 * controls in objects and attaches the two colour pickers to their buttons.
 */
#include "designwin/PGridSetBase.h"
#include "win32/dialog.h"
#include "win32/resource.h"
#include <array>
#include <cstdint>

namespace {
constexpr DWORD kText = WS_VISIBLE;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// ES_NUMBER keeps typed characters to digits, though pasted text can still hold others. The
// spacing fields go without it, so a decimal point can be typed.
constexpr DWORD kNumber = kEdit | ES_NUMBER;
constexpr DWORD kGridSetBaseColour = WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
using B = PGridSetBase;

// The order of the rows is the tab order. WS_GROUP starts a group that runs to the next row
// carrying it, and this is what makes the radio buttons exclusive: the three grid styles end at
// the snap check box, and corner and centre end at OK. A row moved or put in between can split a
// group or join two.
const DialogItem kGridSetBaseItems[] = {
    {WC_BUTTON, 30072, "Minor grid", WS_VISIBLE | BS_GROUPBOX, 7, 7, 266, 66},
    {WC_STATIC, B::kMinorPicture, "IDB_DISTANCE", WS_VISIBLE | SS_BITMAP, 14, 20, 40, 40},
    {WC_STATIC, 30000, "&Horizontal spacing:", kText, 64, 21, 80, 8},
    {WC_EDIT, B::kHorzSpacing, "", kEdit | WS_GROUP, 150, 19, 70, 12},
    {WC_STATIC, 30020, "&Vertical spacing:", kText, 64, 37, 80, 8},
    {WC_EDIT, B::kVertSpacing, "", kEdit, 150, 35, 70, 12},
    {WC_STATIC, 30073, "Color:", kText, 64, 54, 80, 8},
    {WC_BUTTON, B::kMinorColour, "", kGridSetBaseColour, 150, 51, 40, 14},
    {WC_BUTTON, 30071, "Major grid", WS_VISIBLE | BS_GROUPBOX, 7, 79, 266, 82},
    {WC_STATIC, B::kMajorPicture, "IDB_HIGHLIGHT", WS_VISIBLE | SS_BITMAP, 14, 92, 40, 40},
    {WC_STATIC, 30074, "Highlight every:", kText, 64, 91, 80, 8},
    {WC_STATIC, 30075, "Horizontal:", kText, 64, 107, 80, 8},
    {WC_EDIT, B::kHorzLines, "", kNumber, 150, 105, 30, 12},
    {WC_STATIC, 30076, "lines", kText, 186, 107, 30, 8},
    {WC_STATIC, 30077, "Vertical:", kText, 64, 123, 80, 8},
    {WC_EDIT, B::kVertLines, "", kNumber, 150, 121, 30, 12},
    {WC_STATIC, 30078, "lines", kText, 186, 123, 30, 8},
    {WC_STATIC, 30079, "Color:", kText, 64, 142, 80, 8},
    {WC_BUTTON, B::kMajorColour, "", kGridSetBaseColour, 150, 139, 40, 14},
    {WC_BUTTON, B::kGridStyleGroup, "&Grid style", WS_VISIBLE | BS_GROUPBOX, 7, 167, 128, 64},
    {WC_BUTTON, B::kSolidLines, "&Solid lines", kRadio | WS_GROUP, 14, 180, 110, 10},
    {WC_BUTTON, B::kDashedLines, "&Dashed lines", kRadio, 14, 196, 110, 10},
    {WC_BUTTON, B::kDots, "D&ots", kRadio, 14, 212, 110, 10},
    {WC_BUTTON, B::kSnap, "S&nap to grid", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | WS_GROUP, 145, 169, 120, 10},
    {WC_BUTTON, B::kSnapStyleGroup, "Snap st&yle", WS_VISIBLE | BS_GROUPBOX, 145, 183, 128, 48},
    {WC_BUTTON, B::kSnapCorner, "&Corner", kRadio | WS_GROUP, 152, 196, 110, 10},
    {WC_BUTTON, B::kSnapCentre, "C&enter", kRadio, 152, 212, 110, 10},
    {WC_BUTTON, B::kOk, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON | WS_GROUP, 166, 250, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 223, 250, 50, 14},
};
const DialogTemplate kGridSetBaseTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                          "Grid Settings",
                                          "MS Sans Serif",
                                          8,
                                          0,
                                          0,
                                          280,
                                          275,
                                          kGridSetBaseItems,
                                          static_cast<int>(sizeof kGridSetBaseItems / sizeof kGridSetBaseItems[0])};

// The two pictures beside the grid fields, 32 x 32: the minor grid's dots
// with the spacing between two of them marked, and the major grid's lines
// with every fourth one highlighted.
constexpr int kPictureSize = 32;
using Picture = std::array<uint32_t, kPictureSize * kPictureSize>;
constexpr uint32_t kWhite = 0xFFFFFF, kGrey = 0xA0A0A0, kDark = 0x404040, kBlue = 0x2050C0;

Picture distancePicture() {
    Picture p;
    p.fill(kWhite);
    // Pixels lie row by row: (4, 16) is index 16 * 32 + 4 = 516.
    auto at = [&](int x, int y) -> uint32_t& { return p[static_cast<size_t>(y * kPictureSize + x)]; };
    // Dots of 2 x 2 pixels start at 4, 12, 20 and 28, so the last reaches 29 and stays inside the
    // picture.
    for (int y = 4; y < kPictureSize; y += 8)
        for (int x = 4; x < kPictureSize; x += 8) at(x, y) = at(x + 1, y) = at(x, y + 1) = at(x + 1, y + 1) = kDark;
    // A double arrow from one dot to the next across the middle row.
    const int row = 16;
    for (int x = 5; x <= 13; ++x) at(x, row) = kBlue;
    // The arrow heads cover rows 14 to 18, clear of the dots in rows 12 to 13 and 20 to 21.
    for (int d = 1; d <= 2; ++d) {
        at(5 + d, row - d) = at(5 + d, row + d) = kBlue;
        at(13 - d, row - d) = at(13 - d, row + d) = kBlue;
    }
    return p;
}

Picture highlightPicture() {
    Picture p;
    p.fill(kWhite);
    for (int y = 0; y < kPictureSize; ++y)
        for (int x = 0; x < kPictureSize; ++x) {
            // Lines lie 4 pixels apart and highlighted ones 16 apart, at 4 and 20. Each
            // highlighted line is also a minor one, so major has to be tested first.
            const bool major = x % 16 == 4 || y % 16 == 4;
            const bool minor = x % 4 == 0 || y % 4 == 0;
            if (major)
                p[static_cast<size_t>(y * kPictureSize + x)] = kBlue;
            else if (minor)
                p[static_cast<size_t>(y * kPictureSize + x)] = kGrey;
        }
    return p;
}

// The record registered holds only a pointer to the pixels, so the picture passed in must outlive
// the resource.
void addPicture(LPCSTR name, const Picture& pixels) {
    ResourceBitmap b;
    b.width = b.height = b.cellWidth = kPictureSize;
    b.pixels = pixels.data();
    platform::resources::addModuleResource(RT_BITMAP, name, &b, sizeof b);
}

const bool kGridSetBaseResources = [] {
    // The constructor opens the dialog by this same name; change both together.
    platform::resources::addDialogTemplate("PGridSet", kGridSetBaseTemplate);
    // Static, so that the pixels the bitmap records point to last beyond this initialiser.
    static const Picture distance = distancePicture(), highlight = highlightPicture();
    addPicture("IDB_DISTANCE", distance);
    addPicture("IDB_HIGHLIGHT", highlight);
    return true;
}();

// A control missing from the dialog is passed over, and its picker stays without a window.
void gridSetBasePlace(CColourPicker& button, HWND dialog, int id) {
    if (HWND h = GetDlgItem(dialog, id)) button.SubclassWindow(h);
}
}  // namespace

PGridSetBase::PGridSetBase(PWindowObject* parent, PAppInterface* app) : PDialog(parent, "PGridSet", app) {
    (void)kGridSetBaseResources;
}

// Only clears the pointers: deleting the controls here would free them a second time.
PGridSetBase::~PGridSetBase() {
    horzSpacing_ = vertSpacing_ = horzLines_ = vertLines_ = nullptr;
    minorPicture_ = majorPicture_ = nullptr;
    solidLines_ = dashedLines_ = dots_ = snapCentre_ = snapCorner_ = nullptr;
    gridStyleGroup_ = snapStyleGroup_ = nullptr;
    snap_ = nullptr;
    okButton_ = cancelButton_ = nullptr;
}

int PGridSetBase::setupWindow() {
    PDialog::setupWindow();
    // After a failed base setup the control pointers stay null, so a derived dialog must check for
    // the error itself before using them.
    if (isError()) return 1;
    horzSpacing_ = new PEdit(this, kHorzSpacing);
    vertSpacing_ = new PEdit(this, kVertSpacing);
    horzLines_ = new PEdit(this, kHorzLines);
    vertLines_ = new PEdit(this, kVertLines);
    minorPicture_ = new PStatic(this, kMinorPicture);
    majorPicture_ = new PStatic(this, kMajorPicture);
    // Each group box is made before its radio buttons, which take the pointer to it.
    gridStyleGroup_ = new PGroupBox(this, kGridStyleGroup);
    solidLines_ = new PRadioButton(this, kSolidLines, gridStyleGroup_);
    dashedLines_ = new PRadioButton(this, kDashedLines, gridStyleGroup_);
    dots_ = new PRadioButton(this, kDots, gridStyleGroup_);
    snap_ = new PCheckBox(this, kSnap);
    snapStyleGroup_ = new PGroupBox(this, kSnapStyleGroup);
    snapCentre_ = new PRadioButton(this, kSnapCentre, snapStyleGroup_);
    snapCorner_ = new PRadioButton(this, kSnapCorner, snapStyleGroup_);
    okButton_ = new PButton(this, IDOK);
    cancelButton_ = new PButton(this, IDCANCEL);
    // The pickers are members, not heap objects like the other controls, and take over windows the
    // template already made.
    gridSetBasePlace(majorColour_, getHWND(), kMajorColour);
    gridSetBasePlace(minorColour_, getHWND(), kMinorColour);
    return 1;
}
