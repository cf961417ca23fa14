/*
 * Lets the user set the offset tool's options and turns a typed distance into design units.
 * setupWindow attaches the controls and fills them, processNotificationEvent enables or greys
 * dependent controls as choices change, okEvent refuses to close on an unusable distance, and
 * transfer writes the results through the caller's pointers. Any of those pointers may be null;
 * its value is then skipped. End shapes can be chosen only for an enclosed offset without area
 * offset, and repeats only with copy offset.
 */
#include "dialogs/OffsetDialog.h"
#include "besko/PQuantity.h"
#include "kestrow/PEvent.h"
#include "win32/dialog.h"
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {
// The window library's check states.
constexpr int kOffsetDialogChecked = 0, kOffsetDialogUnchecked = 2;
// Applied twice: while the user types, and again in transfer.
constexpr int kMinRepeats = 1, kMaxRepeats = 20;
constexpr double kDesignLimit = 1073741824.0;
constexpr double kTenthsPerMillimetre = 10.0, kOffsetDialogTenthsPerInch = 254.0;
constexpr DWORD kOffsetDialogRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kOffsetDialogCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kOffsetDialogEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

// The order matters: WS_GROUP on the first radio of a set starts a new group that runs to the next
// WS_GROUP, and automatic radio buttons clear each other only within their group. The one on "Area
// offset" closes the set of end shapes.
const DialogItem kOffsetItems[] = {
    {WC_BUTTON, OffsetDialog::kTypeGroup, "Type", WS_VISIBLE | BS_GROUPBOX, 4, 4, 244, 51},
    {WC_BUTTON, OffsetDialog::kSideOfSegment, "Side of segment", kOffsetDialogRadio | WS_GROUP, 40, 24, 80, 10},
    {WC_BUTTON, OffsetDialog::kEnclosedSegment, "Enclosed segment", kOffsetDialogRadio, 160, 24, 80, 10},
    {WC_BUTTON, OffsetDialog::kCornerGroup, "Corner shape", WS_VISIBLE | BS_GROUPBOX, 4, 60, 120, 88},
    {WC_BUTTON, OffsetDialog::kCornerMiter, "Miter", kOffsetDialogRadio | WS_GROUP, 40, 76, 70, 10},
    {WC_BUTTON, OffsetDialog::kCornerRound, "Round", kOffsetDialogRadio, 40, 100, 70, 10},
    {WC_BUTTON, OffsetDialog::kCornerBevel, "Bevel", kOffsetDialogRadio, 40, 124, 70, 10},
    {WC_BUTTON, OffsetDialog::kEndsGroup, "Ends", WS_VISIBLE | BS_GROUPBOX, 128, 60, 120, 88},
    {WC_BUTTON, OffsetDialog::kEndNone, "None", kOffsetDialogRadio | WS_GROUP, 164, 72, 70, 10},
    {WC_BUTTON, OffsetDialog::kEndMiter, "Miter", kOffsetDialogRadio, 164, 90, 70, 10},
    {WC_BUTTON, OffsetDialog::kEndRound, "Round", kOffsetDialogRadio, 164, 108, 70, 10},
    {WC_BUTTON, OffsetDialog::kEndBevel, "Bevel", kOffsetDialogRadio, 164, 126, 70, 10},
    {WC_BUTTON, OffsetDialog::kAreaOffset, "Area offset", kOffsetDialogCheck | WS_GROUP, 4, 154, 100, 10},
    {WC_BUTTON, OffsetDialog::kSpecifyDistance, "Specify distance", kOffsetDialogCheck, 4, 169, 100, 10},
    {WC_EDIT, OffsetDialog::kDistanceEdit, "", kOffsetDialogEdit | WS_DISABLED, 118, 168, 60, 12},
    {WC_BUTTON, OffsetDialog::kCopyOffset, "Copy offset", kOffsetDialogCheck, 4, 184, 100, 10},
    {WC_BUTTON, OffsetDialog::kReduceNodes, "Reduce nodes", kOffsetDialogCheck, 4, 199, 100, 10},
    {WC_STATIC, OffsetDialog::kRepeatsLabel, "Repeats", WS_VISIBLE, 16, 219, 60, 8},
    {WC_EDIT, OffsetDialog::kRepeatsEdit, "", kOffsetDialogEdit, 118, 219, 40, 12},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 136, 245, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 189, 245, 50, 14},
};
const DialogTemplate kOffsetTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                     "Offset",
                                     "MS Sans Serif",
                                     8,
                                     0,
                                     0,
                                     252,
                                     273,
                                     kOffsetItems,
                                     static_cast<int>(sizeof kOffsetItems / sizeof kOffsetItems[0])};

// Runs during static initialization, so that the template is registered under its name before a
// dialog asks for it.
const bool kOffsetResources = [] {
    platform::resources::addDialogTemplate(OffsetDialog::kTemplate, kOffsetTemplate);
    return true;
}();

// A whole number typed into the repeats edit: false for empty or other text.
bool readWhole(const PString& text, long& value) {
    const std::string s = text.str();
    const char* begin = s.c_str();
    while (*begin == ' ') ++begin;
    char* end = nullptr;
    // strtol reports overflow only through errno, which it never resets on success, so it has to
    // be cleared first.
    errno = 0;
    const long v = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE) return false;
    while (*end == ' ') ++end;
    // Blanks may surround the number, but nothing else may follow: " 12 " gives 12, "3x" is
    // refused. value is untouched on failure.
    if (*end) return false;
    value = v;
    return true;
}

// The corner shape of each corner radio: 0 miter, 2 round, 1 bevel.
constexpr int kCornerOfRadio[3] = {0, 2, 1};
}  // namespace

// Only stores the pointers; the values behind them are first read in setupWindow and must outlive
// the dialog's use.
OffsetDialog::OffsetDialog(PWindowObject* parent, const Units& units, int* specifyDistance, double* distance,
                           int* cornerShape, int* offsetType, int* endShape, int* copyOffset, int* areaOffset,
                           int* reduceNodes, int* repeats, PAppInterface* app)
    : PDialog(parent, kTemplate, app),
      units_(units),
      specifyDistance_(specifyDistance),
      distance_(distance),
      cornerShape_(cornerShape),
      offsetType_(offsetType),
      endShape_(endShape),
      copyOffset_(copyOffset),
      areaOffset_(areaOffset),
      reduceNodes_(reduceNodes),
      repeats_(repeats) {
    (void)kOffsetResources;
}

OffsetDialog::~OffsetDialog() {
    side_ = enclosed_ = nullptr;
    for (auto*& c : corners_) c = nullptr;
    for (auto*& e : ends_) e = nullptr;
    copy_ = specify_ = area_ = reduce_ = nullptr;
    distanceEdit_ = repeatsEdit_ = nullptr;
    repeatsLabel_ = nullptr;
}

// Checked is 0 in this library, so the state has to be compared, not tested for truth. A missing
// box counts as unchecked.
bool OffsetDialog::checked(const PCheckBox* box) const { return box && box->getCheck() == kOffsetDialogChecked; }

// Changes only whether the end shapes can be clicked. The checked one stays checked, and transfer
// still reads it while greyed.
void OffsetDialog::enableEnds(int on) {
    for (PRadioButton* e : ends_)
        if (e) e->enable(on);
}

void OffsetDialog::enableRepeats(int on) {
    if (repeatsLabel_) repeatsLabel_->enable(on);
    if (repeatsEdit_) repeatsEdit_->enable(on);
}

int OffsetDialog::setupWindow() {
    const int ok = PDialog::setupWindow();
    if (isError()) return ok;
    new PGroupBox(this, kTypeGroup);
    new PGroupBox(this, kCornerGroup);
    new PGroupBox(this, kEndsGroup);
    side_ = new PRadioButton(this, kSideOfSegment);
    enclosed_ = new PRadioButton(this, kEnclosedSegment);
    corners_[0] = new PRadioButton(this, kCornerMiter);
    corners_[1] = new PRadioButton(this, kCornerRound);
    corners_[2] = new PRadioButton(this, kCornerBevel);
    // The four ids run on from kEndNone (3311 to 3314), so the index is also the end shape code: 2
    // is Round.
    for (int i = 0; i < 4; ++i) ends_[i] = new PRadioButton(this, kEndNone + i);
    copy_ = new PCheckBox(this, kCopyOffset);
    specify_ = new PCheckBox(this, kSpecifyDistance);
    area_ = new PCheckBox(this, kAreaOffset);
    reduce_ = new PCheckBox(this, kReduceNodes);
    distanceEdit_ = new PEdit(this, kDistanceEdit);
    repeatsLabel_ = new PStatic(this, kRepeatsLabel);
    repeatsEdit_ = new PEdit(this, kRepeatsEdit);
    new PButton(this, IDOK);
    new PButton(this, IDCANCEL);

    const int type = offsetType_ ? *offsetType_ : 0;
    const int end = endShape_ ? *endShape_ : 0;
    // Beside the segment there are no ends to shape: the caller's end shape is passed over, and
    // None is checked and greyed.
    if (type == 0) {
        side_->setCheck(kOffsetDialogChecked);
        ends_[0]->setCheck(kOffsetDialogChecked);
        enableEnds(0);
    } else {
        enclosed_->setCheck(kOffsetDialogChecked);
        // A code outside 0 to 3 falls back to None, which also keeps the index within ends_.
        ends_[end >= 0 && end < 4 ? end : 0]->setCheck(kOffsetDialogChecked);
    }
    // Area offset overrides the end shape even for the enclosed type. All four radios are set,
    // because the branch above may have checked another one.
    if (areaOffset_ && *areaOffset_) {
        area_->setCheck(kOffsetDialogChecked);
        for (int i = 0; i < 4; ++i) ends_[i]->setCheck(i == 0 ? kOffsetDialogChecked : kOffsetDialogUnchecked);
        enableEnds(0);
    }
    // Corner codes differ from the radio order: code 2 checks the second radio, Round. An unknown
    // code checks none, and unless the user picks one, transfer leaves the caller's value as it
    // was.
    const int corner = cornerShape_ ? *cornerShape_ : 0;
    for (int i = 0; i < 3; ++i)
        corners_[i]->setCheck(kCornerOfRadio[i] == corner ? kOffsetDialogChecked : kOffsetDialogUnchecked);
    copy_->setCheck(copyOffset_ && *copyOffset_ ? kOffsetDialogChecked : kOffsetDialogUnchecked);
    reduce_->setCheck(reduceNodes_ && *reduceNodes_ ? kOffsetDialogChecked : kOffsetDialogUnchecked);
    // The caller's distance, its flag and the repeat count are not shown: each opening starts with
    // no distance and one repeat.
    specify_->setCheck(kOffsetDialogUnchecked);
    distanceEdit_->enable(0);
    repeatsEdit_->setText("1");
    repeatsEdit_->setFocus();
    // Has to follow the setting of copy_ above, whose state it reads.
    enableRepeats(checked(copy_) ? 1 : 0);
    return ok;
}

// Converts by length, then unit, then factor: 2.5 mm at a factor of 2 gives 2.5 * 10 * 2 = 50
// design units. designUnits is written only on success.
bool OffsetDialog::readDistance(const PString& text, const Units& units, double& designUnits) {
    // A number with or without the unit; other text is no length.
    const std::string s = text.str();
    const char* begin = s.c_str();
    while (*begin == ' ') ++begin;
    char* end = nullptr;
    const double number = std::strtod(begin, &end);
    // strtod also accepts words such as "inf" and "nan", so finding a number is not enough.
    if (end == begin || !std::isfinite(number)) return false;
    const double length = units.metric ? PMillimeter(text).getValue() : PInch(text).getValue();
    // A zero, negative or non-finite factor counts as 1.
    const double factor = std::isfinite(units.unitFactor) && units.unitFactor > 0 ? units.unitFactor : 1.0;
    const double value = length * (units.metric ? kTenthsPerMillimetre : kOffsetDialogTenthsPerInch) * factor;
    // Checked after scaling, since the product can overflow or pass the limit though the typed
    // number was finite. Exactly 2^30 is still accepted.
    if (!std::isfinite(value) || !(value > 0) || value > kDesignLimit) return false;
    designUnits = value;
    return true;
}

void OffsetDialog::okEvent() {
    // With the box unchecked the distance is not looked at and cannot hold up OK.
    if (checked(specify_) && distanceEdit_) {
        double d = 0;
        if (!readDistance(distanceEdit_->getLine(0), units_, d)) {
            distanceEdit_->setFocus();
            distanceEdit_->selectAll();
            // Returning without the base call keeps the dialog open, with the text selected for
            // retyping.
            return;
        }
    }
    PDialog::okEvent();
}

void OffsetDialog::transfer(int direction) {
    // side_ is the first control pointer setupWindow fills; while it is null there is nothing to
    // read.
    if (direction != 1 || !side_) return;
    if (offsetType_) *offsetType_ = checked(enclosed_) ? 1 : 0;
    if (cornerShape_)
        for (int i = 0; i < 3; ++i)
            if (checked(corners_[i])) *cornerShape_ = kCornerOfRadio[i];
    if (endShape_)
        for (int i = 0; i < 4; ++i)
            if (checked(ends_[i])) *endShape_ = i;
    if (copyOffset_) *copyOffset_ = checked(copy_) ? 1 : 0;
    if (areaOffset_) *areaOffset_ = checked(area_) ? 1 : 0;
    if (reduceNodes_) *reduceNodes_ = checked(reduce_) ? 1 : 0;
    double d = 0;
    // The text is read a second time here, as okEvent keeps no result. Without a valid distance
    // the caller gets flag 0 and distance 0.
    const bool typed = checked(specify_) && readDistance(distanceEdit_->getLine(0), units_, d);
    if (specifyDistance_) *specifyDistance_ = typed ? 1 : 0;
    if (distance_) *distance_ = typed ? d : 0.0;
    if (repeats_) {
        // Without copy offset the count is 1 whatever the edit holds. Otherwise it is clamped: 0
        // gives 1 and 50 gives 20.
        long n = kMinRepeats;
        // An emptied edit, or one that reads as no whole number, repeats once.
        if (!checked(copy_) || !readWhole(repeatsEdit_->getLine(0), n)) n = kMinRepeats;
        *repeats_ = static_cast<int>(n < kMinRepeats ? kMinRepeats : n > kMaxRepeats ? kMaxRepeats : n);
    }
}

int OffsetDialog::processNotificationEvent(PEvent& e) {
    // Commands may arrive before setupWindow has attached the controls; those go to the base
    // class, as does whatever the switch leaves by break.
    if (e.getMessage() != WM_COMMAND || !side_) return PDialog::processNotificationEvent(e);
    const int id = e.getCommandId();
    const int code = e.getNotifyCode();
    switch (id) {
    case kSpecifyDistance:
        // Checking the box offers one millimetre or one inch as a start; clearing it empties the
        // edit.
        if (checked(specify_)) {
            distanceEdit_->enable(1);
            const PString one = units_.metric ? PMillimeter(1.0).getString(0, 2) : PInch(1.0).getString(0, 2);
            distanceEdit_->setText(one);
            distanceEdit_->setFocus();
        } else {
            distanceEdit_->setText("");
            distanceEdit_->enable(0);
        }
        return 1;
    case kSideOfSegment:
        if (checked(side_)) enableEnds(0);
        return 1;
    case kEnclosedSegment:
        // Area offset wins: while it is checked, choosing the enclosed type leaves the ends
        // greyed. Clearing it below enables them again if that type is chosen.
        if (checked(enclosed_) && !checked(area_)) enableEnds(1);
        return 1;
    case kAreaOffset:
        if (checked(area_))
            enableEnds(0);
        else if (checked(enclosed_))
            enableEnds(1);
        return 1;
    case kCopyOffset: enableRepeats(checked(copy_) ? 1 : 0); return 1;
    case kRepeatsEdit: {
        if (code != EN_CHANGE) break;
        long n = 0;
        const PString text = repeatsEdit_->getLine(0);
        // Empty or half-typed text is left alone so that the user can retype; transfer settles
        // what remains.
        if (text.str().empty() || !readWhole(text, n)) break;
        // Corrects at once: 25 becomes "20", 0 becomes "1". Should setText raise another
        // EN_CHANGE, the new text is in range and the correction ends there.
        if (n < kMinRepeats || n > kMaxRepeats) {
            repeatsEdit_->setText(n < kMinRepeats ? "1" : "20");
            repeatsEdit_->setFocus();
        }
        return 1;
    }
    default: break;
    }
    return PDialog::processNotificationEvent(e);
}
