/*
 * Asks how segments are to be lined up across and down, with a drawn picture above each choice.
 * During static initialization the pictures are painted in memory and registered as bitmaps
 * together with the dialog template that names them. The constructor zeroes both results,
 * setupWindow attaches the radio buttons in the order of kChoiceIds, and transfer turns each
 * direction's checked button into its code on OK. That order is shared: a button's place in the
 * table decides its code.
 */
#include "dialogs/PAlignDlg.h"
#include "kestrow/PStringResManager.h"
#include "win32/dialog.h"
#include "win32/resource.h"
#include <array>
#include <cstdint>
#include <utility>

namespace {
constexpr DWORD kAlignDlgRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
// For a static control with SS_BITMAP the item's text is the name of a bitmap resource, not a
// caption; the names have to match those registered below.
constexpr DWORD kPicture = WS_VISIBLE | SS_BITMAP;
constexpr int kAlignDlgChecked = 0, kClear = 2;  // the window library's check states
using A = PAlignDlg;

// Each direction: a group of four pictures, each above its choice.
const DialogItem kAlignDlgItems[] = {
    {WC_BUTTON, A::kAcrossGroup, "Horizontal alignment", WS_VISIBLE | BS_GROUPBOX, 7, 7, 190, 62},
    {WC_STATIC, -1, "H1", kPicture, 16, 19, 24, 24},
    {WC_BUTTON, A::kLeft, "&Left", kAlignDlgRadio | WS_GROUP, 14, 50, 42, 10},
    {WC_STATIC, -1, "H2", kPicture, 62, 19, 24, 24},
    {WC_BUTTON, A::kRight, "&Right", kAlignDlgRadio, 60, 50, 42, 10},
    {WC_STATIC, -1, "H3", kPicture, 108, 19, 24, 24},
    {WC_BUTTON, A::kCentreAcross, "Ce&nter", kAlignDlgRadio, 106, 50, 42, 10},
    {WC_STATIC, -1, "NONE", kPicture, 154, 19, 24, 24},
    {WC_BUTTON, A::kNoneAcross, "None", kAlignDlgRadio, 152, 50, 40, 10},
    {WC_BUTTON, A::kDownGroup, "Vertical alignment", WS_VISIBLE | BS_GROUPBOX, 7, 75, 190, 62},
    {WC_STATIC, -1, "V1", kPicture, 16, 87, 24, 24},
    {WC_BUTTON, A::kTop, "&Top", kAlignDlgRadio | WS_GROUP, 14, 118, 42, 10},
    {WC_STATIC, -1, "V2", kPicture, 62, 87, 24, 24},
    {WC_BUTTON, A::kBottom, "&Bottom", kAlignDlgRadio, 60, 118, 42, 10},
    {WC_STATIC, -1, "V3", kPicture, 108, 87, 24, 24},
    {WC_BUTTON, A::kCentreDown, "&Center", kAlignDlgRadio, 106, 118, 42, 10},
    {WC_STATIC, -1, "NONE", kPicture, 154, 87, 24, 24},
    {WC_BUTTON, A::kNoneDown, "None", kAlignDlgRadio, 152, 118, 40, 10},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON | WS_GROUP, 204, 7, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 204, 25, 50, 14},
};
// Inside PAlignDlg's members the same name means the class's string "#6301", which is what the
// constructor passes on; this structure is used only for the registration below.
const DialogTemplate kTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                               "Align Segments",
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               261,
                               144,
                               kAlignDlgItems,
                               static_cast<int>(sizeof kAlignDlgItems / sizeof kAlignDlgItems[0])};

// The pictures, 32 x 32: three bars of different lengths lined up on a
// guide (left, right or centre; for the vertical group the same turned a
// quarter), and for none the bars left where they lie.
constexpr int kSize = 32;
using Picture = std::array<uint32_t, kSize * kSize>;
constexpr uint32_t kAlignDlgWhite = 0xFFFFFF, kGuide = 0xC02020, kBar = 0x2050C0;

void put(Picture& p, int x, int y, uint32_t colour, bool turned) {
    // Swapping the coordinates turns the picture on its side, so one drawing serves both
    // directions: left becomes top, right becomes bottom.
    if (turned) std::swap(x, y);
    if (x >= 0 && x < kSize && y >= 0 && y < kSize) p[static_cast<size_t>(y * kSize + x)] = colour;
}

// align: 1 start, 2 end, 3 centre, 0 none.
Picture barsPicture(int align, bool turned) {
    Picture p;
    p.fill(kAlignDlgWhite);
    const int lengths[] = {20, 12, 26}, rows[] = {6, 14, 22}, loose[] = {2, 14, 4};
    // The guide lies just beside the bars: at 2 with bars starting at 3, or at 29 with bars ending
    // at 28 (length 20 covers 9 to 28). For the centre it is 16, and length 20 covers 6 to 25.
    // With align 0 the value goes unused.
    const int guide = align == 1 ? 2 : align == 2 ? 29 : 16;
    for (int i = 0; i < 3; ++i) {
        const int len = lengths[i];
        const int start = align == 1 ? 3 : align == 2 ? 29 - len : align == 3 ? 16 - len / 2 : loose[i];
        for (int x = start; x < start + len; ++x)
            for (int y = rows[i]; y < rows[i] + 5; ++y) put(p, x, y, kBar, turned);
    }
    // Drawn after the bars, so that the centre guide stays visible across them.
    if (align)
        for (int y = 1; y < kSize - 1; ++y) put(p, guide, y, kGuide, turned);
    return p;
}

void addPicture(LPCSTR name, const Picture& pixels) {
    ResourceBitmap b;
    b.width = b.height = b.cellWidth = kSize;
    // Only a pointer to the pixels is stored, so the picture has to outlive the registration.
    b.pixels = pixels.data();
    platform::resources::addModuleResource(RT_BITMAP, name, &b, sizeof b);
}

const bool kAlignDlgResources = [] {
    // Registered by number; the "#6301" the constructor passes is the Windows text form of the
    // same id.
    platform::resources::addDialogTemplate(MAKEINTRESOURCE(PAlignDlg::kTemplateId), kTemplate);
    // Static, because the registered bitmaps point into these arrays after the initializer has
    // returned.
    static const Picture pictures[] = {barsPicture(1, false), barsPicture(2, false), barsPicture(3, false),
                                       barsPicture(1, true),  barsPicture(2, true),  barsPicture(3, true),
                                       barsPicture(0, false)};
    // In step with the pictures above. Both directions share "NONE".
    const char* names[] = {"H1", "H2", "H3", "V1", "V2", "V3", "NONE"};
    for (int i = 0; i < 7; ++i) addPicture(names[i], pictures[i]);
    return true;
}();

// The choices in the order they are read: across first, then down; each
// direction's codes 1 to 3, then its none.
constexpr int kChoiceIds[] = {A::kLeft, A::kRight,  A::kCentreAcross, A::kNoneAcross,
                              A::kTop,  A::kBottom, A::kCentreDown,   A::kNoneDown};
}  // namespace

// Zeroing here, before the dialog opens, means that a cancelled dialog reports nothing to do,
// since transfer writes only on OK.
PAlignDlg::PAlignDlg(PWindowObject* parent, PAppInterface* app, int* horizontal, int* vertical)
    : PDialog(parent, kTemplate, app), horizontal_(horizontal), vertical_(vertical) {
    (void)kAlignDlgResources;
    if (horizontal_) *horizontal_ = 0;
    if (vertical_) *vertical_ = 0;
}

PAlignDlg::~PAlignDlg() {
    horizontal_ = vertical_ = nullptr;
    for (PRadioButton*& choice : choices_) choice = nullptr;
}

int PAlignDlg::setupWindow() {
    int ok = PDialog::setupWindow();
    if (isError()) return ok;
    PStringResManager* strings = getStringResManager();
    const PString caption = strings ? strings->get(kCaptionString) : PString();
    // Without a string table or an entry in it, the template's own caption stays.
    if (caption.length() > 0) setCaption(caption);
    for (int i = 0; i < 8; ++i) {
        choices_[i] = new PRadioButton(this, kChoiceIds[i]);
        // OK pressed straight away therefore gives 3 across and 0 down.
        choices_[i]->setCheck(kChoiceIds[i] == kCentreAcross || kChoiceIds[i] == kNoneDown ? kAlignDlgChecked : kClear);
    }
    return ok;
}

void PAlignDlg::transfer(int direction) {
    if (direction != 1) return;
    // The first checked of the three codes of a direction; its none, or
    // nothing checked, gives 0.
    auto codeOf = [this](int first) {
        // first is where the direction starts in choices_, and the code is the place within it
        // plus one: with Bottom checked, codeOf(4) finds choices_[5] and returns 2. The none
        // buttons at 3 and 7 are not tested.
        for (int code = 1; code <= 3; ++code)
            if (const PRadioButton* choice = choices_[first + code - 1];
                choice && choice->getCheck() == kAlignDlgChecked)
                return code;
        return 0;
    };
    if (horizontal_) *horizontal_ = codeOf(0);
    if (vertical_) *vertical_ = codeOf(4);
}
