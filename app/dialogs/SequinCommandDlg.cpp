/*
 * Edits the size, hole size, shape and colour of two sequin devices side by side. Each device
 * bundles four settings, their controls and four pointers to the caller's variables. setValues
 * stores the pointers and has to be called before setupWindow, where showDevice moves the caller's
 * values into the settings and from there into the controls. okEvent goes the other way in two
 * steps: takeDeviceValues checks the controls and fills the taken arrays, and writeDeviceValues
 * copies these out only when nothing was refused.
 */
#include "dialogs/SequinCommandDlg.h"
#include "althrom/ThreadPalette.h"
#include "corvane/PSequinShapeCombo.h"
#include "dialogs/SequinLabels.h"
#include "kestrow/GBitmap.h"
#include "kestrow/PImgComboBox.h"
#include "tamsic/Sequins.h"
#include "win32/dialog.h"
#include <string>

namespace {
// Sizes and hole sizes: millimetres in the settings, fifths of a millimetre
// in the caller's variables.
constexpr double kFifthsPerMm = 5.0;
// The limits of all four lengths; in the caller's variables they amount to 0.5 to 500 fifths.
constexpr double kMinMm = 0.1, kMaxMm = 100.0;
constexpr int kTextLimit = 200;
constexpr int kDropList = 3;

constexpr DWORD kSequinCommandDlgEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// Sorted by text, so an entry's position says nothing about the shape; the shape is selected and
// read back by its text.
constexpr DWORD kShapeCombo =
    WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT | CBS_HASSTRINGS;
// Not sorted, unlike the shape list: takeDeviceValues passes the selected index straight to the
// colour setting, so the entries have to stay in the setting's order.
constexpr DWORD kColourCombo =
    WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

using Dlg = SequinCommandDlg;
// The second column repeats the first 127 units further right; a change of layout in one needs the
// same change in the other.
const DialogItem kSequinCommandItems[] = {
    {WC_BUTTON, Dlg::kSequin1Group, "Sequin 1", WS_VISIBLE | BS_GROUPBOX, 7, 7, 120, 150},
    {WC_STATIC, -1, "Size:", WS_VISIBLE, 15, 20, 100, 8},
    {WC_EDIT, Dlg::kSize1, "", kSequinCommandDlgEdit, 15, 30, 100, 12},
    {WC_STATIC, -1, "Hole Size:", WS_VISIBLE, 15, 48, 100, 8},
    {WC_EDIT, Dlg::kHole1, "", kSequinCommandDlgEdit, 15, 58, 100, 12},
    {WC_STATIC, -1, "Sequin Shape:", WS_VISIBLE, 15, 76, 100, 8},
    {WC_COMBOBOX, Dlg::kShape1, "", kShapeCombo, 15, 86, 100, 80},
    {WC_STATIC, -1, "Sequin Color:", WS_VISIBLE, 15, 116, 100, 8},
    {WC_COMBOBOX, Dlg::kColour1, "", kColourCombo, 15, 126, 100, 80},
    {WC_BUTTON, Dlg::kSequin2Group, "Sequin 2", WS_VISIBLE | BS_GROUPBOX, 134, 7, 120, 150},
    {WC_STATIC, -1, "Size:", WS_VISIBLE, 142, 20, 100, 8},
    {WC_EDIT, Dlg::kSize2, "", kSequinCommandDlgEdit, 142, 30, 100, 12},
    {WC_STATIC, -1, "Hole Size:", WS_VISIBLE, 142, 48, 100, 8},
    {WC_EDIT, Dlg::kHole2, "", kSequinCommandDlgEdit, 142, 58, 100, 12},
    {WC_STATIC, -1, "Sequin Shape:", WS_VISIBLE, 142, 76, 100, 8},
    {WC_COMBOBOX, Dlg::kShape2, "", kShapeCombo, 142, 86, 100, 80},
    {WC_STATIC, -1, "Sequin Color:", WS_VISIBLE, 142, 116, 100, 8},
    {WC_COMBOBOX, Dlg::kColour2, "", kColourCombo, 142, 126, 100, 80},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 146, 164, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 204, 164, 50, 14},
};
const DialogTemplate kSequinCommandTemplate{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "Sequin Command Settings",
    "MS Sans Serif",
    8,
    0,
    0,
    261,
    185,
    kSequinCommandItems,
    static_cast<int>(sizeof kSequinCommandItems / sizeof kSequinCommandItems[0])};

const bool kSequinCommandResources = [] {
    platform::resources::addDialogTemplate(SequinCommandDlg::kTemplate, kSequinCommandTemplate);
    return true;
}();

// The combo's list: the setting's texts, and its current text when it is
// not among them.
PList<PString> choicesOf(const PSetting& setting) {
    // An extra text goes to the end, which keeps the indexes of the setting's own choices
    // unchanged; fillColours relies on this.
    PList<PString> texts = setting.getPossibleStrings();
    const PString current = setting.getString();
    if (!texts.contains(current)) texts.add(current);
    return texts;
}
}  // namespace

SequinCommandDlg::SequinCommandDlg(PWindowObject* parent, const ThreadPalette* palette, PAppInterface* app)
    : SequinCommandDlg(parent, kTemplate, palette, app) {}

// Does the work for the other constructor as well, and allows a different template, provided it
// has controls with the same ids.
SequinCommandDlg::SequinCommandDlg(PWindowObject* parent, const char* templateName, const ThreadPalette* palette,
                                   PAppInterface* app)
    : PDialog(parent, templateName, app), palette_(palette) {
    (void)kSequinCommandResources;
    const PString shape = gSequinShapeData.getLastStandardShape();
    devices_[0].shape = std::make_unique<PChoiceStringData>(&gSequinShape, shape, &gSequinShapeManager);
    devices_[1].shape = std::make_unique<PChoiceStringData>(&gSequin2Shape, shape, &gSequinShapeManager);
    devices_[0].colour = std::make_unique<ThreadSetting>(&gSequinColor, ThreadIdentifier{1});
    devices_[1].colour = std::make_unique<ThreadSetting>(&gSequin2Color, ThreadIdentifier{1});
    // The first device gets 7.0 with a hole of 1.6, the second 3.0 with a hole of 1.2, in
    // millimetres and with common limits.
    devices_[0].size = std::make_unique<PMeasureData>(&gSequinSize, 7.0, kMinMm, kMaxMm);
    devices_[1].size = std::make_unique<PMeasureData>(&gSequin2Size, 3.0, kMinMm, kMaxMm);
    devices_[0].hole = std::make_unique<PMeasureData>(&gSequinHoleSize, 1.6, kMinMm, kMaxMm);
    devices_[1].hole = std::make_unique<PMeasureData>(&gSequin2HoleSize, 1.2, kMinMm, kMaxMm);
}

SequinCommandDlg::~SequinCommandDlg() {
    for (Device& d : devices_) {
        d.shapeCombo = nullptr;
        d.colourCombo = nullptr;
        d.sizeEdit = d.holeEdit = nullptr;
    }
}

// Any of the pointers may be null: that value is then shown from the setting alone and not written
// back.
void SequinCommandDlg::setValues(PGUIDWrapper* shape1, PGUIDWrapper* shape2, int* needle1, int* needle2, double* size1,
                                 double* size2, double* hole1, double* hole2) {
    devices_[0].shapeOut = shape1;
    devices_[1].shapeOut = shape2;
    devices_[0].needleOut = needle1;
    devices_[1].needleOut = needle2;
    devices_[0].sizeOut = size1;
    devices_[1].sizeOut = size2;
    devices_[0].holeOut = hole1;
    devices_[1].holeOut = hole2;
}

int SequinCommandDlg::setupWindow() {
    const int ok = PDialog::setupWindow();
    // After an error no controls are created, and okEvent notices this by the null sizeEdit.
    if (isError()) return ok;
    const int ids[2][4] = {{kShape1, kColour1, kSize1, kHole1}, {kShape2, kColour2, kSize2, kHole2}};
    for (int i = 0; i < 2; ++i) {
        Device& d = devices_[i];
        d.shapeCombo = new PSequinShapeCombo(this, ids[i][0], 0);
        d.colourCombo = new PImgComboBox(this, ids[i][1], 0);
        d.sizeEdit = new PEdit(this, ids[i][2]);
        d.holeEdit = new PEdit(this, ids[i][3]);
    }
    new PButton(this, IDOK);
    new PButton(this, IDCANCEL);
    for (Device& d : devices_) showDevice(d);
    return ok;
}

void SequinCommandDlg::showDevice(Device& d) {
    const int densityUnits = getDensityUnits(), measureUnits = getMeasureUnits(),
              embroideryUnits = getEmbroideryUnits(), absolute = isAbsoluteDensity();
    // Shape: a known identifier names the shape; the list keeps the regular shapes.
    if (d.shapeOut) {
        const PString name = sequinShapeNameOf(*d.shapeOut);
        // An identifier without a name leaves the setting's shape as it was.
        if (!name.str().empty()) d.shape->setString(name);
    }
    d.shapeCombo->clearList();
    for (const PString& text : choicesOf(*d.shape)) d.shapeCombo->addString(text);
    d.shapeCombo->FilterShapes(0);
    // Selected by text, because sorting and filtering change the positions.
    d.shapeCombo->setSelString(d.shape->getString());

    // Needles count from 1 and the setting's entries from 0, so needle 3 selects entry 2; 0 or
    // less leaves the setting alone.
    if (d.needleOut && *d.needleOut > 0) d.colour->setSelectedInd(*d.needleOut - 1);
    // Follows the selection above because the list also takes in the current text when it is not
    // among the choices.
    fillColours(d);
    d.colourCombo->setSelString(d.colour->getString());

    // 35 fifths become 7.0 mm for the setting; getStringInUnits below then gives the text in the
    // user's units.
    if (d.sizeOut) d.size->setString(std::to_string(*d.sizeOut / kFifthsPerMm).c_str());
    if (d.holeOut) d.hole->setString(std::to_string(*d.holeOut / kFifthsPerMm).c_str());
    d.sizeEdit->setText(d.size->getStringInUnits(1.0, densityUnits, measureUnits, embroideryUnits, absolute));
    d.holeEdit->setText(d.hole->getStringInUnits(1.0, densityUnits, measureUnits, embroideryUnits, absolute));
}

void SequinCommandDlg::fillColours(Device& d) {
    PImgComboBox* combo = d.colourCombo;
    combo->clearList();
    // The high word of the dialog base units is the character height of the system font.
    const int side = HIWORD(static_cast<uint32_t>(GetDialogBaseUnits()));
    // The number of real choices, without the extra text choicesOf may add: with 5 of them, entry
    // 5 is that extra text and keeps image -1.
    const int choices = d.colour->getPossibleStrings().length();
    const PList<PString> texts = choicesOf(*d.colour);
    for (int i = 0; i < texts.length(); ++i) {
        int image = -1;
        // A swatch of the thread's colour, as high as a text cell; a needle
        // beyond the palette shows its number alone.
        if (palette_ && i < choices && i < palette_->length() && side > 0) {
            GBitmap swatch(side, side, (*palette_)[i].colour);
            image = combo->AddImage(swatch.getHandle());
        }
        combo->AddString(texts[i], image);
    }
}

bool SequinCommandDlg::takeLength(PMeasureData& setting, PEdit* edit, double& fifths) {
    const int densityUnits = getDensityUnits(), measureUnits = getMeasureUnits(),
              embroideryUnits = getEmbroideryUnits(), absolute = isAbsoluteDensity();
    const PString text = edit->getLine(0, kTextLimit);
    // An empty edit stops the OK without a message and leaves the setting as it is.
    if (text.str().empty()) return false;
    if (setting.setStringInUnits(text, 1.0, densityUnits, measureUnits, embroideryUnits, absolute) != 0) {
        // The previous value comes back, its text selected for retyping.
        edit->setText(setting.getStringInUnits(1.0, densityUnits, measureUnits, embroideryUnits, absolute));
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    // The accepted value is written back as the setting formats it, so the edit shows what was
    // understood.
    edit->setText(setting.getStringInUnits(1.0, densityUnits, measureUnits, embroideryUnits, absolute));
    // 7.0 mm comes back as 35 fifths, undoing the division in showDevice.
    fifths = std::get<double>(setting.getValue()) * kFifthsPerMm;
    return true;
}

// Stops at the first refusal, in the order shapes, colours, sizes, holes, each for both devices.
// Settings taken before it keep their new values; only the caller's variables are held back.
bool SequinCommandDlg::takeDeviceValues() {
    for (int i = 0; i < 2; ++i) {
        Device& d = devices_[i];
        const PString text = d.shapeCombo->getSelString();
        if (text.str().empty() || d.shape->setString(text) != 0) return false;
        auto shape = gSequinShapeManager.lookup(d.shape->getString());
        // A name the manager does not find gives a default identifier, not a refusal.
        takenShapes_[i] = shape ? shape->getID() : PGUIDWrapper();
    }
    for (int i = 0; i < 2; ++i) {
        Device& d = devices_[i];
        const int index = d.colourCombo->getSelIndex();
        if (index < 0) return false;
        if (d.colour->setSelectedInd(index) != 0) return false;
        takenNeedles_[i] = d.colour->getThreadId().needle;
    }
    for (int i = 0; i < 2; ++i)
        if (!takeLength(*devices_[i].size, devices_[i].sizeEdit, takenSizes_[i])) return false;
    for (int i = 0; i < 2; ++i)
        if (!takeLength(*devices_[i].hole, devices_[i].holeEdit, takenHoles_[i])) return false;
    return true;
}

// Cannot fail, which is why it is kept apart from the checking: the caller gets the values of both
// devices or none.
void SequinCommandDlg::writeDeviceValues() {
    for (int i = 0; i < 2; ++i) {
        Device& d = devices_[i];
        if (d.shapeOut) *d.shapeOut = takenShapes_[i];
        if (d.needleOut) *d.needleOut = takenNeedles_[i];
        if (d.sizeOut) *d.sizeOut = takenSizes_[i];
        if (d.holeOut) *d.holeOut = takenHoles_[i];
    }
}

void SequinCommandDlg::okEvent() {
    if (!devices_[0].sizeEdit) return PDialog::okEvent();
    // Every value is taken first; the caller hears of them only when all
    // eight are accepted.
    if (!takeDeviceValues()) return;
    writeDeviceValues();
    PDialog::okEvent();
}
