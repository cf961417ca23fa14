/*
 * Drags a base point of a lettering, previews the result in XOR and ends as a command. Past the
 * threshold, pickerMoved asks the lettering once for the geometry around the point and then lets
 * it recompute the preview on each move. There are two paths: arc or circle edit points fill the
 * edit curves and points and end as a SelEditPointCmd, while other base points work on the
 * segments in lists_ and end as a SelBasePointCmd. xorDraw and createCommand read what the last
 * move left behind.
 */
#include "corvane/PBasePointPickSession.h"
#include "corvane/PToolWin.h"
#include "corvane/SelBasePointCmd.h"
#include "corvane/SelEditPointCmd.h"
#include "fosmere/GenericSegment.h"
#include "kestrow/GDevice.h"
#include <cmath>

namespace {
// A filled-looking marker: the square (5, -5), (-5, -5), (-5, 5), (5, 5)
// scaled, turned to the direction and moved to the centre, drawn closed.
void marker(GDevice& device, const DPoint& centre, double size, const DVector& d) {
    // The direction must have unit length, or the turn would scale the square too. With direction
    // (0, 1) and size 1 the corner (5, -5) lands at (5, 5) from the centre. Starting at the last
    // corner lets four lines close the shape.
    const DPoint corners[4] = {DPoint(5, -5), DPoint(-5, -5), DPoint(-5, 5), DPoint(5, 5)};
    auto at = [&](const DPoint& c) {
        DPoint s = c * size;
        return centre + DPoint(s.x * d.x - s.y * d.y, s.x * d.y + s.y * d.x);
    };
    device.moveTo(at(corners[3]));
    for (const DPoint& c : corners) device.lineTo(at(c));
}

void circle(GDevice& device, const DPoint& centre, double r) {
    // The circle is a polygon of twelve sides; the last step has the angle 2 pi and so closes it.
    const int sides = 12;
    device.moveTo(centre + DPoint(r, 0));
    for (int i = 1; i <= sides; ++i) {
        double a = 2 * M_PI * i / sides;
        device.lineTo(centre + DPoint(r * std::cos(a), r * std::sin(a)));
    }
}

// A zero vector gives (1, 0), which avoids a division by zero and leaves a marker unturned.
DVector basePointPickSessionUnit(const DVector& v) {
    double len = std::hypot(v.x, v.y);
    return len > 0 ? v * (1.0 / len) : DVector(1, 0);
}
}  // namespace

// The tolerance is squared as it comes, since the pick factory has already tripled it.
PBasePointPickSession::PBasePointPickSession(PGTextBase* lettering, SimplePath* curve, int index, double tolerance,
                                             const DPoint& point, int vertical, int mode)
    : lettering_(lettering),
      curve_(curve),
      threshold_(tolerance * tolerance),
      start_(point),
      index_(index),
      vertical_(vertical),
      mode_(mode) {}

PBasePointPickSession::~PBasePointPickSession() { clearLists(); }

// The session owns the segments in these lists. Emptying lists_ also makes the next move past the
// threshold query the lettering again.
void PBasePointPickSession::clearLists() {
    for (PList<GenericSegment*>& list : lists_)
        for (int i = 0; i < list.length(); ++i) delete list[i];
    lists_.clear();
}

void PBasePointPickSession::pickerMoved(const Input& input) {
    if (start_.squaredDistance(input.point) >= threshold_) moved_ = 1;
    if (!lettering_ || !moved_) return;
    arcEdit_ = lettering_->isArcOrCircleEditPoint(index_);
    if (arcEdit_) {
        // An empty list means the lettering has not been asked yet; later moves reuse the first
        // answer.
        if (editPoints_.isEmpty()) {
            ++queries_;
            lettering_->hitPointQuery(curve_, index_, editPoints_, editForm_, mode_);
        }
        last_ = input.point;
        lettering_->movingEditPointsQueryAndProcessing(input.point, movedEditPoints_, curve_, index_, editCurves_,
                                                       mode_);
        return;
    }
    if (lists_.empty()) {
        ++queries_;
        lettering_->hitPointQuery(curve_, index_, mode_, lists_, first_, second_, positions_, boxPoint_);
    }
    // For a box point or centre point the command needs the pointer itself, so it is kept here;
    // the other branch leaves its result in first_, second_ and positions_.
    if (boxPoint_ || lettering_->isCenterPoint()) {
        pointer_ = input.point;
        lettering_->movingBoxPointQueryAndProcessing(input.point, lists_, first_, second_, positions_, curve_, index_,
                                                     boxVector_, boxScale_, boxPoints_, boxPointAt_, boxValue_,
                                                     vertical_, mode_);
    } else {
        lettering_->movingPointsQueryAndSlide(input.point, lists_, first_, second_, positions_, curve_, index_,
                                              vertical_, mode_);
    }
}

void PBasePointPickSession::xorDraw(GDevice& device) {
    GPen oldPen = device.getPen();
    int oldXOR = device.getRasterMode() == R2_XORPEN ? 1 : 0;
    device.setPen(GPen(GColor(255, 255, 255), 0, 0));
    device.setXOR(1);
    double r = device.lengthDeviceToLogical(5);
    if (arcEdit_) {
        for (const std::vector<DPoint>& line : editCurves_) {
            if (line.empty()) continue;
            device.moveTo(line.front());
            for (const DPoint& p : line) device.lineTo(p);
        }
        int n = movedEditPoints_.length();
        // The first two points give the markers their direction, so nothing is marked when they
        // coincide. Of four points just the first three get a marker.
        if (n >= 2 && movedEditPoints_[0].squaredDistance(movedEditPoints_[1]) > 1e-9) {
            DVector d = basePointPickSessionUnit(movedEditPoints_[1] - movedEditPoints_[0]);
            for (int i = 0; i < (n == 4 ? 3 : n); ++i) marker(device, movedEditPoints_[i], 3 * r / 13.229, d);
        }
    } else {
        for (size_t i = 0; i < lists_.size(); ++i) {
            for (int k = 0; k < lists_[i].length(); ++k) {
                auto* t = dynamic_cast<PGTextBase*>(lists_[i][k]);
                if (!t) continue;
                const std::vector<DPoint>& points = t->getBasePoints();
                for (size_t j = 1; j < points.size(); ++j) {
                    device.moveTo(points[j - 1]);
                    device.lineTo(points[j]);
                }
            }
            // first_ may be shorter than lists_, hence the check.
            if (i < first_.size()) circle(device, first_[i], r);
        }
        int n = boxPoints_.length();
        if (n >= 4) {
            DPoint p0 = boxPoints_[0], p1 = boxPoints_[1], p2 = boxPoints_[2], p3 = boxPoints_[3];
            // With exactly four points the index wraps to 0, so the circle falls on the first
            // point; with five or more it is the fifth.
            DPoint p4 = boxPoints_[4 % n];
            double size = 2 * r / 13.229;
            // The sum of two unit vectors points along their bisector: (1, 0) and (0, 1) turn this
            // marker by 45 degrees. The other three follow the line from p0 to p2.
            marker(device, p0, size,
                   basePointPickSessionUnit(basePointPickSessionUnit(p2 - p0) + basePointPickSessionUnit(p3 - p2)));
            for (const DPoint& p : {p1, p2, p3}) marker(device, p, size, basePointPickSessionUnit(p2 - p0));
            circle(device, p4, r);
            device.moveTo(p1);
            device.lineTo(p4);
        }
    }
    device.setXOR(oldXOR);
    device.setPen(oldPen);
}

PCommand* PBasePointPickSession::createCommand(IDesignWin& window, int regenerate) {
    (void)regenerate;
    if (window.getEditState() != 1) return nullptr;
    // A click without a drag sets up the text box.
    int mode = moved_ ? mode_ : -1;
    // pickerMoved assigns arcEdit_ only after the drag has passed the threshold, so this command
    // carries the mode chosen at the press.
    if (arcEdit_) return new SelEditPointCmd(&window, lettering_, curve_, index_, last_, mode);
    // After a plain click no query has run, so the lists may be empty and zero values stand in for
    // their first entries.
    DVector second = second_.empty() ? DVector() : second_[0];
    std::pair<int, double> position = positions_.empty() ? std::pair<int, double>(0, 0.0) : positions_[0];
    DVector first = boxPoint_ || (lettering_ && lettering_->isCenterPoint()) ? pointer_
                    : first_.empty()                                         ? DVector()
                                                                             : first_[0];
    return new SelBasePointCmd(&window, lettering_, curve_, index_, first, second, position, vertical_, mode);
}
