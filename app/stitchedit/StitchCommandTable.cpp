#include "stitchedit/StitchCommandTable.h"
#include <iterator>

namespace {
constexpr StitchCommandEntry kCommands[] = {
    {701, 801, 0, 0, 0},                         // normal
    {702, 802, 4, 0, 0},                         // slow
    {703, 803, 5, 0, 0},                         // fast
    {704, 804, 6, 0, 0},                         // stop
    {705, 805, 7, 0, 0},                         // end/rewind
    {706, 806, 1, 0, 0},                         // jump
    {707, 807, 3, 0, 0},                         // trim
    {708, 808, 8, 0, 0},                         // borer on
    {709, 809, 9, 0, 0},                         // borer off
    {710, 810, 10, 0, 0},                        // changeover
    {711, 811, 18, 0, 0},                        // sequin start
    {712, 812, 19, 0, 0},                        // sequin end
    {713, 813, 20, 0, 0},                        // drop sequin
    {716, 814, 20, 1, 0},                        // drop sequin on the second head
    {717, 815, 21, 0, 0},                        // frame out
    {718, 816, 24, 0, 0},                        // laser on
    {719, 817, 25, 0, 0},                        // laser off
    {724, 820, 26, 0, 0},                        // tension 0
    {725, 821, 27, 0, 0},                        // tension 1
    {726, 822, 28, 0, 0},                        // tension 2
    {727, 818, 37, 0, 0},                        // auto frame
    {728, 819, 22, 0, 0},                        // two stop
    {729, 823, 16, 0, 1},                        // moss
    {730, 824, 15, 0, 1},                        // chain
    {731, 825, 17, 0, 1}, {732, 826, 38, 0, 1},  // coiling
    {733, 827, 39, 0, 1},                        // taping
    {734, 828, 40, 0, 1},                        // lock-stitch chenille: standard
    {735, 829, 41, 0, 1},                        // taping
    {736, 830, 42, 0, 1},                        // coiling
    {737, 831, 43, 0, 1},                        // zigzag 4 to 9
    {738, 832, 44, 0, 1}, {739, 833, 45, 0, 1}, {740, 834, 46, 0, 1},
    {741, 835, 47, 0, 1}, {742, 836, 48, 0, 1}, {743, 837, 23, 0, 0},  // three stop
};
}  // namespace

const StitchCommandEntry* stitchCommandBySetId(int id) {
    for (const StitchCommandEntry& e : kCommands)
        if (e.setId == id) return &e;
    return nullptr;
}

const StitchCommandEntry* stitchCommandByInsertId(int id) {
    for (const StitchCommandEntry& e : kCommands)
        if (e.insertId == id) return &e;
    return nullptr;
}

bool flagsCarryColour(int flags) { return flags == 15 || flags == 16 || flags == 17 || flags == 38 || flags == 39; }
