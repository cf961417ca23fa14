/*
 * Runs the stitch file options dialog on a StoOptions object that the caller keeps. setupWindow
 * copies the options into the controls and into sequins_, or shows the defaults with editing
 * disabled when there is no object. While the dialog is open, clicks keep the two connection boxes
 * consistent and the sequin button hands out sequins_. okEvent parses and checks the edits into
 * members, and transfer then writes these, the box states and the sequin values to the options.
 * transfer does no checking of its own, so it relies on okEvent having succeeded first.
 */
#include "files/PMergeOptionDlg.h"
#include "besko/PQuantity.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "kestrow/PEvent.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "win32/dialog.h"
#include "win32/resource.h"
#include "zenmor/StoOptions.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
using D = PMergeOptionDlg;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kEditStyle = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kBox = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
// Checked is 0, so a state must not be tested as a boolean; checked() in the class makes the
// comparison.
constexpr int kChecked = 0, kClear = 2;  // the window library's check states
constexpr int kNotBetween = 3857;        // "%s value must be between %s and %s."

// The labels of the five edits, in their order: the message of a refused
// value names its field by them.
const char* const kLabels[] = {"Maximum ISD:", "Maximum density variation:", "Run stitch length variation:",
                               "Maximum stitch length:", "Minimum stitches for run:"};
// Indexes into kLabels: a field added or moved there must be added or moved here too, or refuse
// names the wrong field.
enum : int { kIsdLabel, kDensityLabel, kRunLabel, kLengthLabel, kCountLabel };

// The labels come from kLabels, so the text on the dialog and the field name in a refusal stay the
// same.
const DialogItem kMergeOptionDlgItems[] = {
    {WC_STATIC, -1, kLabels[kIsdLabel], kLabel, 8, 6, 200, 10},
    {WC_EDIT, D::kMaxIsdEdit, "", kEditStyle, 8, 17, 103, 12},
    {WC_STATIC, -1, kLabels[kDensityLabel], kLabel, 8, 33, 200, 10},
    {WC_EDIT, D::kDensityVariationEdit, "", kEditStyle, 8, 44, 103, 12},
    {WC_STATIC, -1, kLabels[kRunLabel], kLabel, 8, 60, 200, 10},
    {WC_EDIT, D::kRunLengthVariationEdit, "", kEditStyle, 8, 71, 103, 12},
    {WC_STATIC, -1, kLabels[kLengthLabel], kLabel, 8, 87, 200, 10},
    {WC_EDIT, D::kMaxStitchLengthEdit, "", kEditStyle, 8, 98, 103, 12},
    {WC_STATIC, -1, kLabels[kCountLabel], kLabel, 8, 114, 200, 10},
    {WC_EDIT, D::kMinRunStitchesEdit, "", kEditStyle, 8, 125, 103, 12},
    {WC_BUTTON, D::kPreserveConnectionsBox, "&Preserve connections as stitch segments.", kBox, 8, 141, 205, 10},
    {WC_BUTTON, D::kAutoDetectBox, "Auto-detect connections", kBox, 8, 157, 205, 10},
    {WC_BUTTON, D::kIgnoreZeroLengthBox, "&Ignore zero-length stitches.", kBox, 8, 173, 205, 10},
    {WC_BUTTON, D::kSequinButton, "Sequin...", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 150, 17, 50, 14},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 62, 189, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 127, 189, 50, 14},
};
// The item count is computed from the array, so a new row above needs no change here.
const DialogTemplate kMergeOptionDlgDialog{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "Stitch File Options",
    "MS Sans Serif",
    8,
    0,
    0,
    240,
    210,
    kMergeOptionDlgItems,
    static_cast<int>(sizeof kMergeOptionDlgItems / sizeof kMergeOptionDlgItems[0])};

// Registers the template during static initialization. It has to stay below the items and the
// template, because objects of one source file are initialized in the order they are defined.
const bool kMergeOptionDlgResources = [] {
    platform::resources::addDialogTemplate(D::kTemplate, kMergeOptionDlgDialog);
    return true;
}();

// The largest length (in points) and count the options keep, and the
// largest variation in percent.
constexpr double kMaxPoints = 32767.0;
constexpr int kMaxCount = 10000;
constexpr double kMaxPercent = 10000.0;

// A number as short as it reads: 15, 15.5, 0.125.
std::string shortNumber(double v) {
    char text[32];
    // Six significant digits hide binary rounding: 0.07 * 100 is slightly more than 7 and still
    // reads "7".
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

// The leading number of a text; false when there is none or it is not finite.
bool leadingNumber(const std::string& text, double& value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod stops at the first character that is not part of the number, so "15%" gives 15. For
    // "abc" end stays at begin, which counts as no number, and "inf" or "1e999" fail the finite
    // test.
    value = std::strtod(begin, &end);
    return end != begin && std::isfinite(value);
}
}  // namespace

PMergeOptionDlg::PMergeOptionDlg(PWindowObject* parent, StoOptions* options, PAppInterface* app, int)
    : PDialog(parent, kTemplate, app), options_(options) {
    (void)kMergeOptionDlgResources;
    // Starting values only: setupWindow replaces all of them with those of its source options.
    sequins_.usePattern = 0;
    sequins_.pattern = StoOptions::getDefault().getSequinPattern();
    sequins_.shape[0] = sequins_.shape[1] = PGUIDWrapper::circle();
    sequins_.size[0] = 35.0;
    sequins_.size[1] = 15.0;
    sequins_.holeSize[0] = 8.0;
    sequins_.holeSize[1] = 6.0;
    sequins_.needle[0] = 2;
    sequins_.needle[1] = 9;
    // The lengths show in the person's embroidery units.
    IConsoleApp* console = getConsoleApp();
    PProfileUserContext* user = console ? console->getUserContext() : nullptr;
    // Only the embroidery units are replaced; the other three settings are passed back as they
    // were. Without a console, user or preferences the dialog keeps the units it already has.
    if (PUnitPreferences* units = user ? user->getUnitPreferences() : nullptr)
        setUnits(getDensityUnits(), getMeasureUnits(), units->getEmbroideryUnits(), isAbsoluteDensity());
}

PMergeOptionDlg::~PMergeOptionDlg() = default;

// A point is a tenth of a millimetre, so 35 points are 3.5 mm and 254 points are one inch. The
// factors here and in readLength must stay inverse to each other.
PString PMergeOptionDlg::lengthText(double points, int units) {
    if (units == PUnitPreferences::kMillimetres) return PMillimeter(points / 10.0).getString(0, 2);
    if (units == PUnitPreferences::kInches) return PInch(points / 254.0).getString(0, 4);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f pt", points);
    return PString(text);
}

// Looks for a leading number first, so a text without one is refused before any conversion, with
// points left untouched.
bool PMergeOptionDlg::readLength(const PString& text, int units, double& points) {
    const std::string s = text.str();
    double number = 0;
    if (!leadingNumber(s, number)) return false;
    const bool ownUnit = s.find("mm") != std::string::npos || s.find("cm") != std::string::npos ||
                         s.find("in") != std::string::npos || s.find('"') != std::string::npos;
    // "pt" is tested before the other units and wins over them. A bare number counts as points
    // only when the dialog shows neither millimetres nor inches: "35" is then 35 points, while in
    // a millimetre dialog "3.5" goes through the next branch and becomes 35.
    if (s.find("pt") != std::string::npos ||
        (!ownUnit && units != PUnitPreferences::kMillimetres && units != PUnitPreferences::kInches))
        points = number;
    else if (ownUnit || units == PUnitPreferences::kMillimetres)
        points = PMillimeter(text).getValue() * 10.0;
    else
        points = PInch(text).getValue() * 254.0;
    return std::isfinite(points);
}

int PMergeOptionDlg::setupWindow() {
    int ok = PDialog::setupWindow();
    // On an error the control pointers stay null, which is why okEvent, transfer and the click
    // handler test one of them before use.
    if (isError()) return ok;
    const StoOptions* source = options_ ? options_ : &StoOptions::getDefault();
    preserveConnectionsBox_ = new PCheckBox(this, kPreserveConnectionsBox);
    autoDetectBox_ = new PCheckBox(this, kAutoDetectBox);
    ignoreZeroLengthBox_ = new PCheckBox(this, kIgnoreZeroLengthBox);
    maxIsdEdit_ = new PEdit(this, kMaxIsdEdit);
    densityVariationEdit_ = new PEdit(this, kDensityVariationEdit);
    runLengthVariationEdit_ = new PEdit(this, kRunLengthVariationEdit);
    maxStitchLengthEdit_ = new PEdit(this, kMaxStitchLengthEdit);
    minRunStitchesEdit_ = new PEdit(this, kMinRunStitchesEdit);
    sequinButton_ = new PButton(this, kSequinButton);
    new PButton(this, IDOK);
    new PButton(this, IDCANCEL);

    const int type = source->getStoType();
    const bool preserve = source->getConnectionType() == StoOptions::kConnectionsAsStitchSegments;
    preserveConnectionsBox_->setCheck(preserve ? kChecked : kClear);
    // Preserving connections rules out detecting them, so auto-detect is cleared and locked,
    // whatever the options say about it. The type-dependent enabling further down may still change
    // which boxes are usable.
    if (preserve) {
        autoDetectBox_->setCheck(kClear);
        autoDetectBox_->enable(0);
    } else if (source->getAutoDetectConnections()) {
        autoDetectBox_->setCheck(kChecked);
        preserveConnectionsBox_->setCheck(kClear);
        // With auto-detect on, the preserve box stays usable just for outlines, where auto-detect
        // itself is disabled below and so could not be switched off to free it.
        preserveConnectionsBox_->enable(type == StoOptions::kOutlines ? 1 : 0);
    } else {
        autoDetectBox_->setCheck(kClear);
    }
    ignoreZeroLengthBox_->setCheck(source->getIgnoreZeroLengthStitches() ? kChecked : kClear);
    const int units = getEmbroideryUnits();
    // The text is rounded, and okEvent later reads the text, not the option. In millimetres two
    // decimals keep tenths of a point: 12.34 points show as 1.23 and come back as 12.3.
    maxIsdEdit_->setText(lengthText(source->getMaximumIsdAllowable(), units));
    maxStitchLengthEdit_->setText(lengthText(source->getMaxStitchLength(), units));
    // The options keep fractions and the dialog shows percent: 0.15 appears as "15%", and
    // takePercent divides by 100 again.
    densityVariationEdit_->setText(PString(shortNumber(source->getDensityVariationTolerance() * 100.0) + "%"));
    runLengthVariationEdit_->setText(PString(shortNumber(source->getRunStitchLengthVariation() * 100.0) + "%"));
    minRunStitchesEdit_->setText(PString(std::to_string(source->getMinStitchesForRun())));

    // A working copy: the sequin button changes this and not the options, which receive it in
    // transfer.
    sequins_.usePattern = source->getIsUseSequinPattern();
    sequins_.pattern = source->getSequinPattern();
    sequins_.shape[0] = source->getSequin1Shape();
    sequins_.shape[1] = source->getSequin2Shape();
    sequins_.needle[0] = source->getSequin1Needle();
    sequins_.needle[1] = source->getSequin2Needle();
    sequins_.size[0] = source->getSequin1Size();
    sequins_.size[1] = source->getSequin2Size();
    sequins_.holeSize[0] = source->getSequin1HoleSize();
    sequins_.holeSize[1] = source->getSequin2HoleSize();

    PEdit* edits[] = {maxIsdEdit_, densityVariationEdit_, runLengthVariationEdit_, maxStitchLengthEdit_,
                      minRunStitchesEdit_};
    // Decides by recognition type what can be edited. Without options nothing can; outlines use
    // the edits and the preserve box; other types lose the edits, and kNone loses the three boxes
    // as well.
    if (!options_) {
        for (PCheckBox* box : {preserveConnectionsBox_, autoDetectBox_, ignoreZeroLengthBox_}) box->enable(0);
        for (PEdit* edit : edits) edit->enable(0);
        sequinButton_->enable(0);
    } else if (type == StoOptions::kOutlines) {
        autoDetectBox_->enable(0);
        sequinButton_->enable(0);
        preserveConnectionsBox_->enable(1);
    } else {
        for (PEdit* edit : edits) edit->enable(0);
        if (type == StoOptions::kNone)
            for (PCheckBox* box : {preserveConnectionsBox_, autoDetectBox_, ignoreZeroLengthBox_}) box->enable(0);
    }
    // Without the sequin settings dialog no sequin value can be edited.
    if (!fileSeams().editSequins) sequinButton_->enable(0);
    return ok;
}

// Locks the preserve box while auto-detect is checked and frees it otherwise. The opposite lock,
// on auto-detect, is set by the click handler.
void PMergeOptionDlg::connectionRule() { preserveConnectionsBox_->enable(checked(autoDetectBox_) ? 0 : 1); }

int PMergeOptionDlg::processNotificationEvent(PEvent& e) {
    if (e.getMessage() == WM_COMMAND && e.getNotifyCode() == BN_CLICKED && preserveConnectionsBox_) {
        switch (e.getCommandId()) {
        case kPreserveConnectionsBox:
            // An automatic check box has already toggled when its click is reported, so this reads
            // the new state.
            if (checked(preserveConnectionsBox_)) {
                autoDetectBox_->setCheck(kClear);
                autoDetectBox_->enable(0);
                if (options_) options_->setAutoDetectConnections(0);
            } else {
                autoDetectBox_->enable(1);
            }
            // When preserve was just checked, auto-detect is clear by now, so this leaves the
            // preserve box enabled and the person can uncheck it again.
            connectionRule();
            break;
        case kAutoDetectBox: connectionRule(); break;
        case kSequinButton:
            if (const auto& edit = fileSeams().editSequins) {
                PWindowObject* mainWindow = getApplication() ? getApplication()->getMainWindow() : nullptr;
                edit(mainWindow ? mainWindow : this, sequins_);
            }
            // The sequin button is finished here, whereas clicks on the boxes go on to the base
            // class.
            return 1;
        default: break;
        }
    }
    return PDialog::processNotificationEvent(e);
}

// Shared by the three take methods: shows the allowed range, then puts the person back on the
// field with its text selected for retyping.
void PMergeOptionDlg::refuse(PEdit* edit, int label, const PString& lowest, const PString& highest) {
    IConsoleApp* console = getConsoleApp();
    const PString caption = console ? console->getApplicationName() : PString("Error");
    std::string text = getStringResManager()->get(kNotBetween).str();
    const std::string args[] = {kLabels[label], lowest.str(), highest.str()};
    std::string out;
    for (size_t i = 0, next = 0; i < text.size(); ++i) {
        // Fills the placeholders by hand, in order, up to three. Inserted text is not scanned
        // again, so the percent sign in "10000%" is harmless, and a "%s" beyond the third is
        // copied as it stands.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's' && next < 3) {
            out += args[next++];
            ++i;
        } else {
            out += text[i];
        }
    }
    PMessageBox(this, 0, 1).execute(caption, PString(out));
    edit->setFocus();
    edit->selectAll();
}

// Changes points only on success. The limits in the message pass through lengthText, so they
// appear in the units the person types in: a lowest value of 0.1 points is 0.01 mm.
bool PMergeOptionDlg::takeLength(PEdit* edit, int label, double lowest, double& points) {
    const int units = getEmbroideryUnits();
    double v = 0;
    if (readLength(edit->getLine(0), units, v) && v >= lowest && v > 0 && v <= kMaxPoints) {
        points = v;
        return true;
    }
    refuse(edit, label, lengthText(lowest, units), lengthText(kMaxPoints, units));
    return false;
}

bool PMergeOptionDlg::takePercent(PEdit* edit, int label, double& fraction) {
    double v = 0;
    // Zero is allowed here, unlike for lengths, and means no variation. The percent sign is
    // optional since only the leading number is read.
    if (leadingNumber(edit->getLine(0).str(), v) && v >= 0 && v <= kMaxPercent) {
        fraction = v / 100.0;
        return true;
    }
    refuse(edit, label, PString("0%"), PString(shortNumber(kMaxPercent) + "%"));
    return false;
}

bool PMergeOptionDlg::takeCount(PEdit* edit, int label, int& count) {
    double v = 0;
    // The range is tested on the rounded number, the same one that is stored: "2.6" is taken as 3,
    // and "0.4" rounds to 0 and is refused.
    if (leadingNumber(edit->getLine(0).str(), v) && std::lround(v) >= 1 && std::lround(v) <= kMaxCount) {
        count = static_cast<int>(std::lround(v));
        return true;
    }
    refuse(edit, label, PString("1"), PString(std::to_string(kMaxCount)));
    return false;
}

void PMergeOptionDlg::okEvent() {
    // Without options nothing is edited: every value stands as shown.
    if (options_ && maxIsdEdit_) {
        // Fields are checked from top to bottom, and the first refusal returns before the base
        // class can close the dialog. Members taken up to then hold new values, but the options
        // are still unchanged.
        if (!takeLength(maxIsdEdit_, kIsdLabel, 0.1, maxIsd_)) return;
        if (!takePercent(densityVariationEdit_, kDensityLabel, densityVariation_)) return;
        if (!takePercent(runLengthVariationEdit_, kRunLabel, runLengthVariation_)) return;
        // The stitch length is kept in whole points: less than one is none.
        if (!takeLength(maxStitchLengthEdit_, kLengthLabel, 1.0, maxStitchLength_)) return;
        if (!takeCount(minRunStitchesEdit_, kCountLabel, minRunStitches_)) return;
    }
    // Must follow the checks, because the members they fill are what transfer writes.
    PDialog::okEvent();
}

void PMergeOptionDlg::transfer(int direction) {
    // Only direction 1, controls to options, does anything; filling the controls is setupWindow's
    // work.
    if (direction != 1 || !options_ || !maxIsdEdit_) return;
    options_->setConnectionType(checked(preserveConnectionsBox_) ? StoOptions::kConnectionsAsStitchSegments
                                                                 : StoOptions::kConnectionsNotKept);
    options_->setAutoDetectConnections(checked(autoDetectBox_) ? 1 : 0);
    options_->setIgnoreZeroLengthStitches(checked(ignoreZeroLengthBox_) ? 1 : 0);
    options_->setMaximumIsdAllowable(maxIsd_);
    options_->setDensityVariationTolerance(densityVariation_);
    options_->setRunStitchLengthVariation(runLengthVariation_);
    // The cast drops the fraction, so 12.7 points become 12. The lower limit of 1.0 in okEvent
    // keeps the result from becoming 0.
    options_->setMaxStitchLength(static_cast<int>(maxStitchLength_));
    options_->setMinStitchesForRun(minRunStitches_);
    options_->setIsUseSequinPattern(sequins_.usePattern);
    options_->setSequinPattern(sequins_.pattern);
    options_->setSequin1Shape(sequins_.shape[0]);
    options_->setSequin2Shape(sequins_.shape[1]);
    options_->setSequin1Needle(sequins_.needle[0]);
    options_->setSequin2Needle(sequins_.needle[1]);
    options_->setSequin1Size(sequins_.size[0]);
    options_->setSequin2Size(sequins_.size[1]);
    options_->setSequin1HoleSize(sequins_.holeSize[0]);
    options_->setSequin2HoleSize(sequins_.holeSize[1]);
}
