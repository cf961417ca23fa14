// Stitch recognition: a stitch array classified into recognised pieces
// (plain blocks, runs, satins, tatami fills), each naming its first and last
// stitch. Tests may script the pieces; unscripted, each stretch of plain
// stitches between jumps, trims and colour changes is one run.
#pragma once
#include "besko/PXArray.h"
#include "orrimet/PBezier.h"
#include "yarrick/PStitch.h"
#include <list>
#include <memory>
#include <utility>
#include <vector>

class StoOptions;

// The kinds of recognised piece.
enum PRecognizedKind : int { kRecognizedBlock = 5, kRecognizedRun = 6, kRecognizedSatin = 11, kRecognizedTatami = 14 };

class PRecognizedStitches {
public:
    PRecognizedStitches(int kind, int first, int last, int thread, int command)
        : kind_(kind), first_(first), last_(last), thread_(thread), command_(command) {}
    virtual ~PRecognizedStitches() = default;
    int getKind() const { return kind_; }
    int getFirst() const { return first_; }
    int getLast() const { return last_; }
    // The thread number (the stitches' colour) and the machine command that
    // follows the piece (0 none).
    int getThreadNumber() const { return thread_; }
    int getMachineCommand() const { return command_; }

private:
    int kind_, first_, last_, thread_, command_;
};

class PRecognizedRun : public PRecognizedStitches {
public:
    PRecognizedRun(int first, int last, int thread, int command)
        : PRecognizedStitches(kRecognizedRun, first, last, thread, command) {}
    // The run as straight pieces from stitch to stitch (stitch units); null
    // for a range outside the stitches.
    std::unique_ptr<PBezierCurve> createOutline(const PXArray<PStitch>& stitches) const;
    int getStyle() const { return 0; }
    // The mean stitch length (stitch units); 0 for one stitch.
    double getStitchLength(const PXArray<PStitch>& stitches) const;
};

// A column of stitches swinging between two sides: a satin, or a tatami
// fill (rows) with its connection type.
class PRecognizedSatin : public PRecognizedStitches {
public:
    PRecognizedSatin(int kind, int first, int last, int thread, int command)
        : PRecognizedStitches(kind, first, last, thread, command) {}
    // Swings per stitch unit of the column's length, scaled by a and b.
    double getDensity(const PXArray<PStitch>& stitches, double a, double b) const;
    // The two sides through the even and the odd stitches, and a position
    // pair per swing; 0 when both sides could be made, 1 otherwise. flag
    // receives the column's end kind (0 here).
    int createOutline(int option, double density, const PXArray<PStitch>& stitches, PBezierCurve*& side1,
                      PBezierCurve*& side2, std::vector<std::pair<PBezierCurvePosition, PBezierCurvePosition>>& pairs,
                      int& flag) const;
    int isTrueSatin() const { return getKind() == kRecognizedSatin ? 1 : 0; }
    int getConnectionType() const { return 0; }
};
using PRecognizedTatami = PRecognizedSatin;

class PStcRecognizer {
public:
    // The stitches are read, not kept beyond recognizer; maxRun bounds a
    // piece's stitch count.
    PStcRecognizer(const PXArray<PStitch>& stitches, int maxRun, const StoOptions* options);
    // Fills the list with new pieces (the caller's) in stitch order; answers
    // how many.
    int recognizer(std::list<PRecognizedStitches*>& pieces);

private:
    const PXArray<PStitch>& stitches_;
    int maxRun_;
};

namespace zenmor {
// A piece a test asks the recogniser to answer instead of its own reading.
struct ScriptedPiece {
    int kind = kRecognizedRun;
    int first = 0;
    int last = 0;
    int thread = 0;
    int command = 0;
};
// From now on every recognition answers these pieces (an empty list: the
// recogniser's own reading again). Reset between tests.
void setRecognizerScript(const std::vector<ScriptedPiece>& pieces);
}  // namespace zenmor
