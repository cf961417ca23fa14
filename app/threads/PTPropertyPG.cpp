/*
 * Shows one thread's brand, name, code, type, thickness and colour values on a property page, and
 * writes the editable ones back. The constructor settles whether the thread is a custom one;
 * isEditable() combines that with the caller's flag and decides both what setupWindow() enables
 * and what transfer() stores. showColourValues() derives the red, green, blue, hue, saturation and
 * luminance boxes from the thread's colour and puts the colour's text into the code box as well.
 */
#include "threads/PTPropertyPG.h"
#include "althrom/ThreadDB.h"
#include "dovane/dovane.h"
#include "kestrow/PComboBox.h"
#include "kestrow/PControl.h"
#include "threads/ThreadDatabase.h"
#include "threads/ThreadSwatchWindows.h"
#include "win32/dialog.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr DWORD kPTPropertyPGLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kPTPropertyPGEditStyle = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// Boxes with this style are disabled from the start, so the user cannot type in them. Brand, code
// and the six colour values are filled by the page alone.
constexpr DWORD kShown = WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | WS_DISABLED;
using P = PTPropertyPG;

const DialogItem kPTPropertyPGItems[] = {
    {WC_STATIC, -1, "Brand name:", kPTPropertyPGLabel, 15, 10, 50, 8},
    {WC_EDIT, P::kBrand, "", kShown, 70, 8, 150, 12},
    {WC_STATIC, -1, "Color:", kPTPropertyPGLabel, 15, 26, 50, 8},
    {WC_EDIT, P::kColourName, "", kPTPropertyPGEditStyle, 70, 24, 150, 12},
    {WC_STATIC, -1, "Code:", kPTPropertyPGLabel, 15, 42, 50, 8},
    {WC_EDIT, P::kCode, "", kShown, 70, 40, 60, 12},
    {WC_STATIC, -1, "Type:", kPTPropertyPGLabel, 135, 42, 25, 8},
    {WC_COMBOBOX, P::kType, "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 160, 40, 60, 80},
    {WC_STATIC, -1, "Thickness:", kPTPropertyPGLabel, 15, 56, 50, 8},
    {WC_EDIT, P::kThickness, "", kPTPropertyPGEditStyle, 70, 54, 60, 12},
    {WC_STATIC, -1, "Red", kPTPropertyPGLabel, 45, 70, 25, 8},
    {WC_STATIC, -1, "Green", kPTPropertyPGLabel, 75, 70, 25, 8},
    {WC_STATIC, -1, "Blue", kPTPropertyPGLabel, 105, 70, 25, 8},
    {WC_EDIT, P::kRed, "", kShown, 45, 80, 25, 12},
    {WC_EDIT, P::kGreen, "", kShown, 75, 80, 25, 12},
    {WC_EDIT, P::kBlue, "", kShown, 105, 80, 25, 12},
    {WC_STATIC, -1, "Hue", kPTPropertyPGLabel, 140, 70, 25, 8},
    {WC_STATIC, -1, "Sat", kPTPropertyPGLabel, 170, 70, 25, 8},
    {WC_STATIC, -1, "Lum.", kPTPropertyPGLabel, 200, 70, 25, 8},
    {WC_EDIT, P::kHue, "", kShown, 140, 80, 25, 12},
    {WC_EDIT, P::kSaturation, "", kShown, 170, 80, 25, 12},
    {WC_EDIT, P::kLuminance, "", kShown, 200, 80, 25, 12},
};
const DialogTemplate kPage{WS_CHILD | WS_CAPTION | DS_CONTROL,
                           "General",
                           "MS Sans Serif",
                           8,
                           0,
                           0,
                           237,
                           149,
                           kPTPropertyPGItems,
                           static_cast<int>(sizeof kPTPropertyPGItems / sizeof kPTPropertyPGItems[0])};

const bool kPTPropertyPGResources = [] {
    platform::resources::ensureDialogTemplate(P::kTemplate, kPage);
    return true;
}();

PString number(long value) { return PString(std::to_string(value).c_str()); }

}  // namespace

// Reads the leading number and ignores what follows it: "0.4 mm" gives 0.4. Text without a number,
// the empty text included, counts as 0 and succeeds. A negative, infinite or NaN value fails and
// leaves millimetres untouched.
bool readThickness(const PString& text, double& millimetres) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin) {
        millimetres = 0;
        return true;
    }
    if (!std::isfinite(value) || value < 0) return false;
    millimetres = value;
    return true;
}

PTPropertyPG::PTPropertyPG(PWindowObject* parent, ThreadProperty* thread, int editable, PAppInterface* app)
    : PPropertySheet(parent, "#70", app), thread_(thread), editable_(editable) {
    (void)kPTPropertyPGResources;
    // Brand 1 is the custom chart. The answer is kept from the start, so a later change of the
    // thread's brand does not alter whether the page can be edited.
    customAtStart_ = thread_ && thread_->brand == 1;
}

PTPropertyPG::~PTPropertyPG() {
    thread_ = nullptr;
    colourWindow_ = nullptr;
}

// The flag works the other way round from its name: 0 allows editing, and any other value makes
// the page read-only. A thread that is not custom is read-only whatever the flag says.
int PTPropertyPG::isEditable() const { return customAtStart_ && editable_ == 0 ? 1 : 0; }

int PTPropertyPG::setupWindow() {
    const int ok = PPropertySheet::setupWindow();
    if (isError() || !thread_) return ok;
    brand_ = new PEdit(this, kBrand);
    colourName_ = new PEdit(this, kColourName);
    code_ = new PEdit(this, kCode);
    type_ = new PComboBox(this, kType, 0);
    thickness_ = new PEdit(this, kThickness);
    const int valueIds[6] = {kRed, kGreen, kBlue, kHue, kSaturation, kLuminance};
    for (int i = 0; i < 6; ++i) values_[i] = new PEdit(this, valueIds[i]);
    colourWindow_ = new ColorWindow(this, 15, 68, 20, 18);
    PAppInterface* app = getApp();
    // A colour window that could not be made is treated as absent, and the page works on without
    // it; that is why the pointer is tested before it is disabled below.
    if (!(app ? app->makeWindow(colourWindow_) != nullptr : colourWindow_->create() != 0)) colourWindow_ = nullptr;

    brand_->setText(ThreadDB::brandToString(thread_->brand));
    colourName_->setText(thread_->name);
    code_->setText(thread_->code);
    char thickness[32];
    // Two decimals are shown, so a thickness of 0.4 appears as 0.40 and finer digits are lost when
    // the text is read back in transfer().
    std::snprintf(thickness, sizeof thickness, "%4.2f", thread_->getThickness());
    thickness_->setText(thickness);
    showColourValues();
    // Set again because showColourValues() has just replaced the code box's text with that of the
    // colour; without this line the thread's own code would not be seen, and OK would store the
    // colour text instead.
    code_->setText(thread_->code);
    if (isEditable()) {
        // An editable page lists all the types to choose from. The read-only branch adds the
        // thread's own type alone, which is then the entry at index 0.
        for (int type = 0; type < GThreadDB::getNumTypes(); ++type) type_->addString(GThreadDB::typeToString(type));
        type_->setSelString(GThreadDB::typeToString(thread_->getType()));
    } else {
        colourName_->enable(0);
        thickness_->enable(0);
        if (colourWindow_) colourWindow_->enable(0);
        type_->addString(GThreadDB::typeToString(thread_->getType()));
        type_->setSelIndex(0);
        type_->enable(0);
    }
    return ok;
}

void PTPropertyPG::showColourValues() {
    if (!thread_) return;
    const COLORREF c = thread_->colour;
    // Hue, saturation and luminance are scaled by 240 and rounded to the nearest whole number, so
    // a luminance of 0.5 shows as 120.
    const MSHSLColor hsl(c);
    const long shown[6] = {GetRValue(c),
                           GetGValue(c),
                           GetBValue(c),
                           std::lround(hsl.getHue() * 240),
                           std::lround(hsl.getSaturation() * 240),
                           std::lround(hsl.getLuminance() * 240)};
    for (int i = 0; i < 6; ++i)
        if (values_[i]) {
            values_[i]->clear();
            values_[i]->setText(number(shown[i]));
        }
    // The code follows the colour: after this call the box holds the colour's text, and transfer()
    // stores that as the code of an editable thread.
    if (code_) code_->setText(rgbString(c));
}

void PTPropertyPG::transfer(int direction) {
    if (direction != 1 || !colourName_ || !code_ || !type_ || !thread_) return;
    if (isEditable()) {
        thread_->name = colourName_->getLine(0);
        thread_->code = code_->getLine(0);
        double mm = 0;
        // Text that readThickness() refuses leaves the thread's old thickness in place, while the
        // other fields are still stored. An emptied box is not refused and sets 0.
        if (thickness_ && readThickness(thickness_->getLine(0), mm)) thread_->setThickness(mm);
        thread_->setType(GThreadDB::stringToType(type_->getSelString()));
    }
    live_ = 0;
}
