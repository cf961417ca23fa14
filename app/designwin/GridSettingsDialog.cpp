/*
 * Edits the grid and snap settings of the design window that is the dialog's parent. The window
 * keeps a density and a number of subdivisions per axis, while the user sees the spacing between
 * neighbouring lines, so setupWindow converts one way and transfer converts back. Nothing is
 * written to the window until OK, when validate must return 0 before transfer runs and the dialog
 * closes.
 */
#include "designwin/GridSettingsDialog.h"
#include "besko/PQuantity.h"
#include "designwin/DesignWin.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include <cmath>
#include <cstdlib>
#include <string>

namespace {
// Densities and lengths closer to zero than this are replaced by 1 before they are divided by.
constexpr double kEpsilon = 1e-9;
constexpr int kErrorCaption = 9994;
// The message of each validation result (0 has none).
constexpr int kValidationText[] = {0, 9996, 9996, 9995, 9997};
constexpr int kChecked = 0;  // the window library's first check state

// atoi gives 0 for text that doesn't start with a number, and validate then refuses it. It stops
// at the first other character, so "4x" counts as 4.
int gridSettingsDialogLines(const PEdit* edit) { return edit ? std::atoi(edit->getText().c_str()) : 0; }
bool checked(const PCheckBox* box) { return box && box->getCheck() == kChecked; }
// Off is written as 2, but checked only compares with 0, so any other state reads as off, as does
// a null box.
void gridSettingsDialogCheck(PCheckBox* box, bool on) {
    if (box) box->setCheck(on ? kChecked : 2);
}
}  // namespace

GridSettingsDialog::GridSettingsDialog(PWindowObject* parent, PAppInterface* app) : PGridSetBase(parent, app) {}

GridSettingsDialog::~GridSettingsDialog() = default;

// Null when the parent is not a DesignWin, so callers test the result.
DesignWin* GridSettingsDialog::window() const { return dynamic_cast<DesignWin*>(getParent()); }

int GridSettingsDialog::setupWindow() {
    PGridSetBase::setupWindow();
    DesignWin* w = window();
    if (isError() || !w) return 1;
    double dx = w->getXDensity(), dy = w->getYDensity();
    if (std::fabs(dx) < kEpsilon) dx = 1;
    if (std::fabs(dy) < kEpsilon) dy = 1;
    int sx = w->getXSubdivisions(), sy = w->getYSubdivisions();
    if (sx == 0) sx = 1;
    if (sy == 0) sy = 1;
    // 1 / density is the distance between main lines, in centimetres when units is 1 and in inches
    // otherwise. Density 0.5 with 4 subdivisions gives 2 cm, or 20 mm, and so a spacing of 5 mm.
    auto spacingText = [](double density, int subdivisions, int units) {
        return units == 1 ? PMillimeter((1 / density) * 10 / subdivisions).getString(5, 1)
                          : PInch((1 / density) / subdivisions).getString(4, 3);
    };
    horzSpacing_->setText(spacingText(dx, sx, w->getHorzRulerUnits()));
    vertSpacing_->setText(spacingText(dy, sy, w->getVertRulerUnits()));
    horzLines_->setText(std::to_string(sx));
    vertLines_->setText(std::to_string(sy));
    int style = w->getGridStyle();
    gridSettingsDialogCheck(solidLines_, style == 0);
    gridSettingsDialogCheck(dots_, style == 1);
    gridSettingsDialogCheck(dashedLines_, style == 2);
    // The two radios show one flag from both sides, so exactly one of them is set.
    gridSettingsDialogCheck(snapCentre_, w->isSnapToCenter() != 0);
    gridSettingsDialogCheck(snapCorner_, w->isSnapToCenter() == 0);
    gridSettingsDialogCheck(snap_, w->isSnapOn() != 0);
    enableSnapStyles(w->isSnapOn() != 0);
    majorColour_.setColour(w->getGridMainColor().getColorRef());
    minorColour_.setColour(w->getGridSubdividerColor().getColorRef());
    return 1;
}

void GridSettingsDialog::enableSnapStyles(bool on) {
    for (PRadioButton* b : {snapCorner_, snapCentre_})
        if (b && b->getHWND()) EnableWindow(b->getHWND(), on ? TRUE : FALSE);
}

// Gives tenths of a millimetre for either unit, so 4 mm is 40 and 1 inch is 254. validate only
// looks at whether the result is above zero.
double GridSettingsDialog::spacing(const PEdit* edit, int units) const {
    if (!edit) return 0;
    PString text = edit->getText();
    double tenths = units == 1 ? PMillimeter(text).getValue() * 10 : PMillimeter(PInch(text)).getValue() * 10;
    // "inf" or "nan" is no spacing either.
    return std::isfinite(tenths) ? tenths : 0;
}

// The result is an index into kValidationText, so the two must keep the same order: 1 is a bad
// horizontal spacing, 2 a bad vertical one, 3 both and 4 a line count below 1. The counts are
// checked first, so 4 hides a bad spacing.
int GridSettingsDialog::validate() const {
    DesignWin* w = window();
    int hu = w ? w->getHorzRulerUnits() : 1, vu = w ? w->getVertRulerUnits() : 1;
    double h = spacing(horzSpacing_, hu), v = spacing(vertSpacing_, vu);
    int nx = gridSettingsDialogLines(horzLines_), ny = gridSettingsDialogLines(vertLines_);
    if (nx <= 0 || ny <= 0) return 4;
    if (h <= 0 && v <= 0) return 3;
    if (h <= 0) return 1;
    if (v <= 0) return 2;
    return 0;
}

int GridSettingsDialog::processEvent(PEvent& e) {
    // The two colour buttons are drawn by their pickers. A draw request for another control
    // returns 0 without reaching the base class.
    if (e.getMessage() == WM_DRAWITEM) {
        auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(e.getLParam());
        if (di && (di->CtlID == kMajorColour || di->CtlID == kMinorColour)) {
            (di->CtlID == kMajorColour ? majorColour_ : minorColour_).DrawItem(di);
            return 1;
        }
        return 0;
    }
    return PGridSetBase::processEvent(e);
}

int GridSettingsDialog::processNotificationEvent(PEvent& e) {
    if (e.getMessage() != WM_COMMAND || e.getNotifyCode() != BN_CLICKED) return 0;
    switch (e.getCommandId()) {
    case kMajorColour: majorColour_.showColourPopup(); return 1;
    case kMinorColour: minorColour_.showColourPopup(); return 1;
    case kSnap: enableSnapStyles(checked(snap_)); return 1;
    // A failed check shows its message and leaves the dialog open. transfer runs before
    // closeWindow because it reads the values from the controls.
    case kOk: {
        int result = validate();
        if (result != 0) {
            PStringResManager* strings = getStringResManager();
            PMessageBox(this, 0, 1).execute(strings->get(kErrorCaption), strings->get(kValidationText[result]));
            return 1;
        }
        transfer(1);
        closeWindow(1);
        return 1;
    }
    }
    return PGridSetBase::processNotificationEvent(e);
}

void GridSettingsDialog::transfer(int direction) {
    DesignWin* w = window();
    if (direction != 1 || !w || !horzSpacing_) return;
    int nx = gridSettingsDialogLines(horzLines_), ny = gridSettingsDialogLines(vertLines_);
    // The reverse of the conversion in setupWindow: 4 lines at 5 mm make 20 mm, or 2 cm, which
    // gives density 0.5.
    auto density = [](const PEdit* edit, int count, int units) {
        PString text = edit->getText();
        double e = count * (units == 1 ? PMillimeter(text).getValue() : PInch(text).getValue());
        if (std::fabs(e) < kEpsilon) e = 1;
        return units == 1 ? 1 / (e / 10) : 1 / e;
    };
    // Only edited fields are written, so an untouched density isn't replaced by one worked out
    // from its formatted text.
    if (horzSpacing_->isModified()) w->setXDensity(density(horzSpacing_, nx, w->getHorzRulerUnits()), 1);
    if (vertSpacing_->isModified()) w->setYDensity(density(vertSpacing_, ny, w->getVertRulerUnits()), 1);
    if (horzLines_->isModified()) w->setXSubdivisions(nx, 1);
    if (vertLines_->isModified()) w->setYSubdivisions(ny, 1);
    w->setSnapOn(checked(snap_) ? 1 : 0, 1);
    w->setSnapToCenter(checked(snapCentre_) ? 1 : 0, 1);
    // The style numbers match those in setupWindow: 0 solid, 1 dots, 2 dashed.
    if (checked(solidLines_)) w->setGridStyle(0, 1);
    if (checked(dashedLines_)) w->setGridStyle(2, 1);
    if (checked(dots_)) w->setGridStyle(1, 1);
    w->setGridMainColor(GColor(majorColour_.getColour()), 1);
    w->setGridSubdividerColor(GColor(minorColour_.getColour()), 1);
}
