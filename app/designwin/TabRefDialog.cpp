/*
 * Turns pen presses on a tablet and a typed size into the numbers a tablet mapping needs.
 * setupWindow opens the tablet and reads its extent; processEvent then records up to three points
 * from the packets and refreshes the preview and the measured size. Typed lengths are kept in
 * millimetres while tablet distances are thousandths of an inch, and artworkSize brings both to
 * design units through unitFactor_. okEvent lets the dialog go on only when check finds no
 * problem. setMapping must come before transfer, which otherwise writes nothing.
 */
#include "designwin/TabRefDialog.h"
#include "besko/PQuantity.h"
#include "besko/angles.h"
#include "kestrow/GContext.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "win32/windows.h"
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
constexpr double kRefsEpsilon = 1e-9;
constexpr double kMmPerInch = 25.4;
constexpr int kCaptionText = 863, kTabletSizeText = 864, kOpenErrorText = 865, kArtworkSizeText = 866;
constexpr int kRadioOn = 0, kRadioOff = 2;  // the window library's check states

// The program's string, or the text when the program has none of that id.
PString refsString(int id, const char* fallback) {
    PString s = getStringResManager()->get(id);
    return s.length() ? s : PString(fallback);
}

const char* const kLineText = "The three reference points lie on one line. Enter them again.";
const char* const kNoSizeText = "The artwork needs a width and a height above zero.";

// The starting artwork size: 5 centimetres or 2 inches.
double startingMm(int metric) { return metric ? 50.0 : 2 * kMmPerInch; }

void fillCircle(GContext& gc, GPoint c, const GColor& colour) {
    // The right and bottom edges lie one past the last pixel, so a centre at 10 covers pixels 8 to
    // 12, five in each direction.
    RECT r{c.x - 2, c.y - 2, c.x + 3, c.y + 3};
    // A circle of radius 2 is this plus-shaped patch: the square without its
    // corner pixels.
    gc.fillRectangle(RECT{r.left + 1, r.top, r.right - 1, r.bottom}, colour.getColorRef());
    gc.fillRectangle(RECT{r.left, r.top + 1, r.right, r.bottom - 1}, colour.getColorRef());
}
}  // namespace

// strtod takes the number and whatever follows it is the unit, so "5 CM" gives 50 and a bare "2"
// gives 50.8 when not metric. On failure mm is left untouched. Zero and negative lengths pass
// here; check refuses them when the size mode uses that field.
bool parseArtworkLength(const PString& text, int metric, double& mm) {
    const std::string s = text.c_str();
    const char* begin = s.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // No digits leave end at begin. The finite test refuses "inf" and "nan", and also numbers too
    // large for a double, which strtod returns as infinity.
    if (end == begin || !std::isfinite(value)) return false;
    std::string unit(end);
    // With nothing but blanks the search gives npos and the whole string goes. The next line's
    // npos + 1 then wraps to 0, which is harmless on an empty string.
    unit.erase(0, unit.find_first_not_of(" \t"));
    unit.erase(unit.find_last_not_of(" \t") + 1);
    // The cast to unsigned char matters: tolower is undefined for the negative values a plain char
    // can hold.
    for (char& c : unit) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (unit.empty()) unit = metric ? "cm" : "in";
    if (unit == "mm")
        mm = value;
    else if (unit == "cm")
        mm = value * 10;
    else if (unit == "in" || unit == "\"")
        mm = value * kMmPerInch;
    else
        return false;
    return true;
}

TabRefDialog::TabRefDialog(PWindowObject* parent, int metric)
    : TabRefsBase(parent),
      tablet_(this),
      // The fields start with these sizes, so they are the stored ones too.
      heightMm_(startingMm(metric)),
      widthMm_(startingMm(metric)),
      metric_(metric) {}

TabRefDialog::~TabRefDialog() {
    tablet_.close();
    preview_ = nullptr;
    ok_ = nullptr;
    mapping_ = nullptr;
}

// The factor must not be zero, since artworkSize divides by it. The mapping has to outlive the
// dialog's use of it.
void TabRefDialog::setMapping(double unitFactor, TabletMapping* mapping) {
    unitFactor_ = unitFactor;
    mapping_ = mapping;
}

// Takes thousandths of an inch, the tablet's own unit, so millimetre values must be divided by
// 25.4 and multiplied by 1000 first: 50 mm is about 1968.5, shown as "5.00 cm".
PString TabRefDialog::lengthText(double thousandths) const {
    const double inches = thousandths / 1000.0;
    if (!metric_) return PInch(inches).getString(0, 2);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f cm", inches * 2.54);
    return PString(buffer);
}

int TabRefDialog::setupWindow() {
    TabRefsBase::setupWindow();
    // The base creates its controls together, so height_ stands for all of them here.
    if (isError() || !height_) return 1;
    // Ok stays disabled until processEvent has recorded the third point.
    ok_ = new PButton(this, kOk);
    ok_->enable(0);
    setCaption(refsString(kCaptionText, "Enter Digitizer Reference Points"));
    preview_ = new PGroupBox(this, kPreview);
    byHeight_->setCheck(kRadioOn);
    height_->setFocus();
    const PString start = lengthText(startingMm(metric_) / kMmPerInch * 1000.0);
    height_->setText(start);
    width_->setText(start);
    // Must agree with the radio button checked above, which leaves the height as the one enabled
    // size field.
    sizeMode_ = 0;
    width_->enable(0);
    // The order must match kFactors in artworkSize, which looks the divisor up by this list's
    // index.
    for (const char* k : {"6x", "3x", "2x"}) factor_->addString(k);
    factor_->setSelIndex(0);
    factor_->enable(0);
    // When opening fails the extents stay 0, and tabletToPreview then puts each point in the
    // lower-left corner.
    if (tablet_.open() != 0) {
        tabletSize_->setText(refsString(kOpenErrorText, "Error opening the tablet"));
    } else {
        extentX_ = tablet_.getExtentX();
        extentY_ = tablet_.getExtentY();
        tabletSize_->setText(refsString(kTabletSizeText, "Tablet size: ") + lengthText(extentX_) + PString(" x ") +
                             lengthText(extentY_));
    }
    artworkSize_->setText("");
    return 1;
}

bool TabRefDialog::takeField(PEdit* field, double& mm) {
    // At most 200 characters are read.
    const PString text = field->getText(201);
    double value = 0;
    // A refused text leaves the stored length at its last valid value.
    if (!parseArtworkLength(text, metric_, value)) {
        field->selectAll();
        field->setFocus();
        MessageBeep(0);
        return false;
    }
    mm = value;
    // The text written back has to be one parseArtworkLength accepts, because the next loss of
    // focus reads it again.
    field->setText(lengthText(value / kMmPerInch * 1000.0));
    return true;
}

int TabRefDialog::processNotificationEvent(PEvent& e) {
    // height_ is null until the base has attached the controls, and the handlers below use them
    // unchecked.
    if (e.getMessage() == WM_COMMAND && height_) {
        const int id = e.getCommandId(), code = e.getNotifyCode();
        // The three radio ids are consecutive, so the subtraction gives mode 0, 1 or 2.
        if (code == BN_CLICKED && id >= kByHeight && id <= kByFactor) {
            sizeMode_ = id - kByHeight;
            height_->enable(sizeMode_ == 0);
            width_->enable(sizeMode_ == 1);
            factor_->enable(sizeMode_ == 2);
        } else if (code == EN_KILLFOCUS && (id == kHeight || id == kWidth)) {
            if (!takeField(id == kHeight ? height_ : width_, id == kHeight ? heightMm_ : widthMm_)) return 0;
        }
    }
    return TabRefsBase::processNotificationEvent(e);
}

int TabRefDialog::processEvent(PEvent& e) {
    if (e.getMessage() != WT_PACKET) return TabRefsBase::processEvent(e);
    PHandle<PTabletEventInfo> packet = readTabletPacket(e);
    if (packet.isNull()) return TabRefsBase::processEvent(e);
    const DPoint pen(static_cast<double>(packet->getX()), static_cast<double>(packet->getY()));
    // Only a press stores a point; other packets just move the pen's dot and the running
    // measurement.
    if (packet->getButtonChange() == 2) {
        // A fourth press starts a new set of three.
        if (count_ == 3) {
            count_ = 0;
            if (ok_) ok_->enable(0);
        }
        // The reset above keeps the index within 0 to 2.
        points_[count_++] = pen;
        if (count_ == 3 && ok_) ok_->enable(1);
    }
    drawPreview(pen);
    showArtworkSize(pen);
    return 1;
}

// Scales by the tablet's extent and turns y over, since tablet y grows upwards and pixels grow
// downwards. In a 100 by 50 rectangle at the origin, with an extent of 10000 by 5000, the point
// (2500, 1000) lands at (25, 40).
GPoint TabRefDialog::tabletToPreview(const DPoint& p, const RECT& r) const {
    const int width = r.right - r.left, height = r.bottom - r.top;
    // A tablet without an extent has no place for its points: its corner.
    const int dx = extentX_ > 0 ? static_cast<int>(width * p.x / extentX_) : 0;
    const int dy = extentY_ > 0 ? static_cast<int>(height * p.y / extentY_) : 0;
    return GPoint(r.left + dx, r.top + height - dy);
}

void TabRefDialog::drawPreview(const DPoint& pen) {
    if (!preview_ || !preview_->getHWND()) return;
    RECT box{};
    GetWindowRect(preview_->getHWND(), &box);
    // The box's corners come in screen coordinates, but the drawing context is the dialog's, so
    // both are converted first.
    POINT a{box.left, box.top}, b{box.right, box.bottom};
    ScreenToClient(getHWND(), &a);
    ScreenToClient(getHWND(), &b);
    RECT r{a.x + 2, a.y + 12, b.x - 2, b.y - 2};
    GContext gc(this);
    // Filling the area also wipes the dots of the previous packet.
    gc.fillRectangle(r, GColor::LightGrey.getColorRef());
    // The smaller rectangle keeps a dot centred on its left or top edge within the grey area.
    r = RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    fillCircle(gc, tabletToPreview(pen, r), GColor(255, 0, 0));
    for (int i = 0; i < count_; ++i) fillCircle(gc, tabletToPreview(points_[i], r), GColor(0, 0, 255));
}

// Measures as far as the points allow: after one point, the width up to the pen; after two, a
// fixed width and the pen's distance from that base line; after three, the final size. The value
// -1 marks a side not yet measured, and without a point the text stays as it was.
void TabRefDialog::showArtworkSize(const DPoint& pen) {
    double w = -1, h = -1;
    if (count_ == 1) {
        w = points_[0].distance(pen);
    } else if (count_ == 2) {
        w = points_[0].distance(points_[1]);
        h = distanceToVector(pen, points_[0], points_[1]);
    } else if (count_ == 3) {
        w = points_[0].distance(points_[1]);
        h = distanceToVector(points_[2], points_[0], points_[1]);
    }
    if (w == -1 || !artworkSize_) return;
    PString text = refsString(kArtworkSizeText, "Artwork size: ") + lengthText(w);
    if (h != -1) text = text + PString(" x ") + lengthText(h);
    artworkSize_->setText(text);
}

// In modes 0 and 1 the typed side is kept and the other follows the proportions on the tablet.
// With 4 by 2 inches pressed, 50 mm typed as height and a unit factor of 0.1, the height is 500
// and the width 500 * 4 / 2 = 1000.
void TabRefDialog::artworkSize(double& width, double& height) const {
    // Tablet units are thousandths of an inch.
    auto design = [&](double d) { return d / 1000.0 * kMmPerInch / unitFactor_; };
    double wt = design(points_[0].distance(points_[1]));
    double ht = design(distanceToVector(points_[2], points_[0], points_[1]));
    // A side of zero becomes 1 so that the ratios below never divide by zero.
    if (std::fabs(wt) < kRefsEpsilon) wt = 1;
    if (std::fabs(ht) < kRefsEpsilon) ht = 1;
    switch (sizeMode_) {
    case 0:
        height = heightMm_ / unitFactor_;
        width = height * wt / ht;
        break;
    case 1:
        width = widthMm_ / unitFactor_;
        height = width * ht / wt;
        break;
    default: {
        static const double kFactors[] = {6, 3, 2};
        const int i = factor_ ? factor_->getSelIndex() : -1;
        // The factor divides: at "3x", 6 inches on the tablet become 2 in the design. Without a
        // selection the tablet size is taken as it is.
        const double k = i >= 0 && i < 3 ? kFactors[i] : 1;
        width = wt / k;
        height = ht / k;
    }
    }
}

int TabRefDialog::check() const {
    // Too few points count as no problem, as there is nothing to judge yet; transfer ignores such
    // a set as well.
    if (count_ < 3) return 0;
    const double base = points_[0].distance(points_[1]);
    // The base is tested first because two coinciding points give no line to measure the third
    // from.
    if (base < kRefsEpsilon || distanceToVector(points_[2], points_[0], points_[1]) < kRefsEpsilon) return 1;
    double w = 0, h = 0;
    artworkSize(w, h);
    // Written as negated comparisons so that a NaN is refused too.
    if (!(w > kRefsEpsilon) || !(h > kRefsEpsilon)) return 2;
    return 0;
}

void TabRefDialog::okEvent() {
    if (int problem = check()) {
        PMessageBox(this, 0, 1)
            .execute(refsString(kCaptionText, "Enter Digitizer Reference Points"),
                     problem == 1 ? kLineText : kNoSizeText);
        return;
    }
    TabRefsBase::okEvent();
}

void TabRefDialog::transfer(int direction) {
    if (direction != 1 || count_ < 3 || !mapping_) return;
    double w = 0, h = 0;
    artworkSize(w, h);
    mapping_->set(w, h, points_[0], points_[1], points_[2]);
}
