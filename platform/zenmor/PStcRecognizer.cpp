/*
 * Splits a stitch array into pieces named by their first and last stitch, then measures a piece or
 * draws its outline from the same array. recognizer walks the stitches once and answers runs,
 * unless the process-wide script holds pieces, which it then hands out instead. Pieces keep
 * indexes and no stitches, so the measuring methods must be given the array the indexes came from,
 * and they test the range before reading it. Outlines go through recognisedPolyline, which turns
 * points into straight Bezier pieces.
 */
#include "zenmor/PStcRecognizer.h"
#include "core/platform.h"
#include <cmath>

namespace {
struct RecognizerScript {
    std::vector<zenmor::ScriptedPiece> pieces;
};
RecognizerScript& recognizerScript() { return platform::processState<RecognizerScript>(); }

DPoint recognisedPoint(const PStitch& s) { return DPoint(s.x, s.y); }

// Flags are compared as whole values, not bit by bit; a stitch with any other value stays in its
// run.
bool plainStitch(const PStitch& s) {
    const int f = s.getFlags();
    return f != PSF_Jump && f != PSF_ColorChange && f != PSF_Trim;
}

PRecognizedStitches* makePiece(int kind, int first, int last, int thread, int command) {
    if (kind == kRecognizedRun) return new PRecognizedRun(first, last, thread, command);
    if (kind == kRecognizedSatin || kind == kRecognizedTatami)
        return new PRecognizedSatin(kind, first, last, thread, command);
    return new PRecognizedStitches(kind, first, last, thread, command);
}

// Straight pieces through the points; one point gives one piece standing
// still.
PBezierCurve recognisedPolyline(const std::vector<DPoint>& points) {
    std::vector<PBezier> pieces;
    if (points.size() == 1) pieces.emplace_back(points[0], points[0], points[0], points[0]);
    for (size_t i = 1; i < points.size(); ++i) {
        const DPoint a = points[i - 1], b = points[i];
        // Control points at the thirds keep the cubic straight and its parameter even along the
        // line; n points give n - 1 pieces.
        pieces.emplace_back(a, a + (b - a) * (1.0 / 3.0), a + (b - a) * (2.0 / 3.0), b);
    }
    return PBezierCurve(pieces, 0);
}

// Scripted pieces are not checked when they are made, so their range can lie outside the array.
bool pieceInRange(const PXArray<PStitch>& stitches, int first, int last) {
    return first >= 0 && first <= last && last < stitches.length();
}
}  // namespace

std::unique_ptr<PBezierCurve> PRecognizedRun::createOutline(const PXArray<PStitch>& stitches) const {
    if (!pieceInRange(stitches, getFirst(), getLast())) return nullptr;
    std::vector<DPoint> points;
    for (int i = getFirst(); i <= getLast(); ++i) points.push_back(recognisedPoint(stitches[i]));
    return std::make_unique<PBezierCurve>(recognisedPolyline(points));
}

double PRecognizedRun::getStitchLength(const PXArray<PStitch>& stitches) const {
    if (!pieceInRange(stitches, getFirst(), getLast()) || getFirst() == getLast()) return 0;
    double total = 0;
    for (int i = getFirst() + 1; i <= getLast(); ++i) {
        const DPoint d = recognisedPoint(stitches[i]) - recognisedPoint(stitches[i - 1]);
        total += std::hypot(d.x, d.y);
    }
    // Stitches 4 to 7 span three distances, hence the divisor 7 - 4; a single stitch has returned
    // above, before it could divide by zero.
    return total / (getLast() - getFirst());
}

double PRecognizedSatin::getDensity(const PXArray<PStitch>& stitches, double a, double b) const {
    if (!pieceInRange(stitches, getFirst(), getLast()) || getLast() - getFirst() < 2) return 0;
    const DPoint d = recognisedPoint(stitches[getLast()]) - recognisedPoint(stitches[getFirst()]);
    const double length = std::hypot(d.x, d.y);
    // Length is the straight distance between the end stitches: 10 swings over 20 units give 0.5,
    // times a and b. Ends on the same point give 0.
    return length > 0 ? (getLast() - getFirst()) / length * a * b : 0;
}

int PRecognizedSatin::createOutline(int option, double density, const PXArray<PStitch>& stitches, PBezierCurve*& side1,
                                    PBezierCurve*& side2,
                                    std::vector<std::pair<PBezierCurvePosition, PBezierCurvePosition>>& pairs,
                                    int& flag) const {
    (void)option, (void)density;
    side1 = side2 = nullptr;
    flag = 0;
    // Four stitches are the fewest that give each side two points.
    if (!pieceInRange(stitches, getFirst(), getLast()) || getLast() - getFirst() < 3) return 1;
    std::vector<DPoint> even, odd;
    for (int i = getFirst(); i <= getLast(); ++i)
        ((i - getFirst()) % 2 ? odd : even).push_back(recognisedPoint(stitches[i]));
    side1 = new PBezierCurve(recognisedPolyline(even));
    side2 = new PBezierCurve(recognisedPolyline(odd));
    // Five stitches split into 3 and 2, so there is one pair; k stays a piece index that both
    // sides have.
    const int swings = static_cast<int>(std::min(even.size(), odd.size())) - 1;
    for (int k = 0; k < swings; ++k) pairs.emplace_back(PBezierCurvePosition(k, 0), PBezierCurvePosition(k, 0));
    return 0;
}

// Keeps a reference, so the array must live until recognizer has run. A maxRun of zero or less
// counts as 1.
PStcRecognizer::PStcRecognizer(const PXArray<PStitch>& stitches, int maxRun, const StoOptions* options)
    : stitches_(stitches), maxRun_(maxRun > 0 ? maxRun : 1) {
    (void)options;
}

int PStcRecognizer::recognizer(std::list<PRecognizedStitches*>& pieces) {
    const auto& script = recognizerScript().pieces;
    if (!script.empty()) {
        for (const auto& p : script) pieces.push_back(makePiece(p.kind, p.first, p.last, p.thread, p.command));
        return static_cast<int>(script.size());
    }
    int count = 0;
    int first = -1;
    // Ends the open run at last; with none open, as after two jumps in a row, it adds nothing.
    auto close = [&](int last, int command) {
        if (first < 0) return;
        pieces.push_back(new PRecognizedRun(first, last, stitches_[first].getColor(), command));
        ++count;
        first = -1;
    };
    for (int i = 0; i < stitches_.length(); ++i) {
        const PStitch& s = stitches_[i];
        if (!plainStitch(s)) {
            close(i - 1, s.getFlags() == PSF_Jump ? 0 : s.getFlags());
            continue;
        }
        // Must come before the next line, so that stitch i opens the new run. With maxRun_ 3,
        // stitches 0 to 7 become 0-2, 3-5 and 6-7.
        if (first >= 0 && i - first >= maxRun_) close(i - 1, 0);
        if (first < 0) first = i;
    }
    close(stitches_.length() - 1, 0);
    return count;
}

void zenmor::setRecognizerScript(const std::vector<ScriptedPiece>& pieces) { recognizerScript().pieces = pieces; }
