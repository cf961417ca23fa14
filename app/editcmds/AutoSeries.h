// Connect Shapes: the selected open outlines are joined end to end into
// chains, each end to the nearest free end of another outline (the nearest
// pair first), and replaced by new path segments along the chains: one per
// chain, or one per outline oriented along its chain. One undoable step
// deletes the outlines and adds the new segments.
//
// Nothing is lost: an outline holding a closed path or an end that is not a
// finite point takes no part; an outline in no chain, or in a chain that
// could not be made whole, stays as it is (and so does every chain sharing
// an outline with it).
#pragma once
#include "besko/PHandle.h"
#include "besko/PList.h"
#include "besko/geometry.h"
#include "wendle/wendle.h"
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class GenericSegDesign;
class GenericSegment;
class IDesignWin;
class PathSeg;
class PSetting;

namespace autoseries {

// One open simple path taking part: an own copy of the path, the needle,
// stitch type and a copy of the settings of its segment (freed with the
// record), and which segment of the list it came from.
struct PathInfo {
    PathInfo() = default;
    PathInfo(const PathInfo& o);
    PathInfo& operator=(const PathInfo& o);
    PathInfo(PathInfo&&) noexcept = default;
    PathInfo& operator=(PathInfo&&) noexcept = default;
    ~PathInfo();
    std::unique_ptr<SimplePath> path;
    int needle = 0;
    int stitchType = 9;
    PList<PSetting*> settings;  // owned copies
    int segment = -1;           // index in the list of path segments
    // Path, needle and type are equal (settings are not compared).
    bool operator==(const PathInfo& o) const;
};

// An end: record k's begin is 2k, its end 2k + 1.
struct EndPair {
    double distance = 0;  // squared
    int a = 0;            // the end of the lower record
    int b = 0;
};
// Pairs in ascending squared distance; equal distances in candidate order.
using EndPairs = std::vector<EndPair>;

// The ends each chain enters its outlines by, in chain order.
struct ShapeChain {
    std::list<int> ends;
    int closed = 0;
};

struct Options {
    int closeShapes = 0;
    int combineShapes = 1;
    int preserveColors = 0;
    int preserveSegmentTypes = 0;
};

// The first and last vertex of the path; 0, or 1 without a vertex.
int getPathEnds(const SimplePath& path, DPoint& begin, DPoint& end);
// A record per open path of each segment. A segment with a closed path or
// a non-finite end is taken out of the list and gives no record.
void collectPathInfos(PList<PathSeg*>& segments, std::vector<PathInfo>& infos);
// Every pair of ends of two different records, in candidate order (for
// record i < j: begin-begin, begin-end, end-begin, end-end), sorted stably
// by squared distance. Quadratic: the reference the fast matching is held
// to.
void collectEndPairCandidates(const std::vector<PathInfo>& infos, EndPairs& candidates);
// Takes candidates in order whose two ends are both still free.
void matchEndsGreedy(const EndPairs& candidates, EndPairs& chosen);
// The same pairs as collecting every candidate and matching greedily, found
// by nearest-end searches in about n log n time and linear memory.
void matchEndsNearest(const std::vector<PathInfo>& infos, EndPairs& chosen);
// End -> (its partner, squared distance).
void buildEndPartnerMap(const EndPairs& chosen, std::map<int, std::pair<int, double>>& partners);
// Follows the pairs into chains, the longest joint first; a joint longer
// than maxDistance (squared distance beyond it) ends a chain. 1, or 0 when
// a chosen end's other end has no partner.
int buildChains(const EndPairs& chosen, std::list<ShapeChain>& chains, double maxDistance, int closeShapes);
// Reverses the list and swaps each triple's handles.
void reverseLocationTriples(std::vector<SimplePathLocationTriple>& triples);
// A path segment of the design on a copy of the path with a new client of
// the type, its default settings, then the given ones; null when the type
// has no client. The caller owns it.
std::unique_ptr<PathSeg> createPathSegFromSimplePath(GenericSegDesign& design, const SimplePath& path, int stitchType,
                                                     const PList<PSetting*>& settings);
// The new segments of the chains in chain order. A chain any of whose
// segments cannot be made gives none, and its records go into failedRecords.
void generateChainSegments(GenericSegDesign& design, const std::vector<PathInfo>& infos,
                           const std::list<ShapeChain>& chains, std::vector<std::unique_ptr<GenericSegment>>& out,
                           const Options& options, std::vector<int>* failedRecords = nullptr);

// The whole connection on the segments: 1 with the new segments in out and
// the segments they replace left in the list (the others taken out), 0 when
// nothing was done (no unified design window, no open outline, no chain).
int connectShapes(IDesignWin* window, PList<PathSeg*>& segments, double maxDistance, const Options& options,
                  std::vector<std::unique_ptr<GenericSegment>>& out);

// "Connect Shapes...": asks the options ("Connect Shapes" dialog) and logs
// the replacement of the selected open outlines as one command.
void runAutoSeries(IDesignWin* window);
// The same with the options given, no dialog; 1 when a command was logged.
int runAutoSeries(IDesignWin* window, const Options& options);

}  // namespace autoseries
