// The break-up codes of path segments: one table from the segment's stitch
// clients and sub-paths to the kind of compound it is.
#include "fosmere/GenericSegment.h"
#include <iterator>

namespace {

// A segment with one client of the type and at least minPaths sub-paths
// has the code. An applique breaks up into its stages from one outline;
// every other kind needs two sub-paths to be a compound at all.
struct BreakupRow {
    int clientType;
    int minPaths;
    int code;
};
constexpr BreakupRow kBreakupRows[] = {
    {8, 2, 2},   // run
    {14, 2, 2},  // chain walk
    {15, 2, 2},  // moss walk
    {17, 2, 2},  // cross-stitch
    {24, 2, 3},  // laser cut: also becomes a laser applique
    {2, 2, 5},   // steil
    {0, 2, 6},   // satin path: by its columns
    {1, 2, 7},   // complex fill: by its polygons
    {3, 1, 8},   // applique
    {26, 2, 9},  // laser fill: also becomes a laser applique
    {9, 2, 10},  // artwork
    {18, 2, 11}, // cross-stitch fill: by its polygons
    {19, 2, 12}, // cascade fill
    {29, 2, 13}, // rhinestone fill: by its polygons
    {22, 2, 17}, // sequin: one piece per sub-path with its sequins
    {28, 2, 18}, // rhinestone
    {20, 2, 19}, // fur stitch: by its columns
};
// Two clients, a complex fill and then a steil (a fill with its border).
constexpr int kFillAndSteilCode = 14;
// Any other segment of several clients breaks up client by client.
constexpr int kEachClientCode = 4;

}  // namespace

int PathSeg::getBreakupCode(int unused) const {
    (void)unused;
    const int clients = clients_.length();
    if (clients == 0) return 0;
    if (clients > 1) {
        if (clients == 2 && clients_[0]->getClientType() == 1 && clients_[1]->getClientType() == 2)
            return kFillAndSteilCode;
        return kEachClientCode;
    }
    const int type = clients_[0]->getClientType();
    for (const BreakupRow& row : kBreakupRows)
        if (row.clientType == type) return paths_.length() >= row.minPaths ? row.code : 0;
    return 0;
}

void PathSeg::setSimplePaths(const SimplePathList& paths) {
    paths_ = paths;
    recomputeExtent();
    setOutOfDate(1);
}
