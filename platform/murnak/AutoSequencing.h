// Automatic sewing order: the sequencer takes a contour tree of elements and
// a context of options, reports the elements to a destination in the order
// they should be sewn, then asks the destination for the follow-up work the
// options call for (a new selection, automatic start and stop points, trims
// and lock stitches). Progress goes to a reporter.
//
// The orders: 0 (none) and 1 (original) keep the tree's order (each element
// before what it holds); 2 (fewest jumps) starts at the element whose
// centre lies nearest to the design's origin (the hoop's centre, where the
// machine starts) and always goes on to the element whose centre lies
// nearest; 3 and 4 (fewest colour changes) take the colours in order of
// first appearance and inside each colour go on to the nearest centre, the
// first colour from the origin, each later one from where the previous
// colour ended. Ties go to the element first in tree order.
#pragma once
#include "juniven/PADCTree.h"
#include <vector>

// The options of one sequencing run.
class PADContext {
public:
    PADContext();
    virtual ~PADContext();
    PADContext(const PADContext&) = default;
    PADContext& operator=(const PADContext&) = default;

    // 0 none, 1 preserve original order, 2 minimize jumps, 3 minimize
    // colour changes, 4 best quality.
    int sequenceType = 0;
    // 0 never, 1 always, 2 trim at the trim distance.
    int trimType = 2;
    // In tenths of a millimetre.
    double trimDistance = 50.0;
    // 0 off, 1 on.
    int autoStartStop = 1;
    // 0 never, 1 always, 2 around trims.
    int lockStitchType = 0;
    // An index into the list of lock-stitch start styles.
    int lockStitchStyle = 0;
};

// Receives what the sequencer decides.
class PADDestination {
public:
    virtual ~PADDestination();
    // The next element in sewing order.
    virtual void onElement(PADCTElement& element);
    // Every element was reported; the destination may select what it holds.
    // Its answer is not used.
    virtual int onSelectionReset();
    // Asked when the context wants automatic start and stop points.
    virtual void onStartStop();
    // Asked when the context wants trims or lock stitches.
    virtual void onTrimsAndLockStitches(PADContext& context);
};

// Hears how far a run has come.
class PADReporter {
public:
    virtual ~PADReporter();
    // A run of count elements begins.
    virtual void onStart(int count);
    // done of count elements were reported.
    virtual void onProgress(int done, int count);
    // The run ended with the result.
    virtual void onEnd(int result);
};

// Judged quality data of a design; the sequencer works without it.
class JudgementInfoDB;

// Orders the tree's elements by the context and reports them: the count of
// elements reported (every element of the tree once).
int AutoSequencing(PADCTree& tree, PADContext& context, PADDestination& destination, PADReporter& reporter,
                   JudgementInfoDB* judgement);

namespace murnak {
// The element order of the next run, by positions in tree order: the run
// reports these (positions outside the tree are skipped) in place of its
// own order, then forgets the script. A test reset forgets it too.
void scriptNextOrder(const std::vector<int>& positions);
// The elements in the order the context asks for, as positions in tree
// order (each element before what it holds).
std::vector<int> sequenceOrder(const std::vector<PADCTElement*>& elements, const PADContext& context);
}  // namespace murnak
