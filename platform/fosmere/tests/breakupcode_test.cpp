// The break-up code of a path segment, from its clients' types and its
// number of sub-paths: one fixture per kind of compound, and the segments
// that are no compound at all. Every caller gets the same code whatever it
// passes.
#include "fosmere/GenericSegment.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

class BreakupcodeTypedClient : public StitchClientBase {
public:
    explicit BreakupcodeTypedClient(int type) : type_(type) {}
    int getClientType() const override { return type_; }

private:
    int type_;
};

struct BreakupFixture {
    std::vector<int> clientTypes;
    int paths;
    int code;
};

TEST(BreakupCode, OneCodePerKindOfCompound) {
    const BreakupFixture fixtures[] = {
        {{}, 3, 0},       // no client
        {{8}, 1, 0},      // a run of one sub-path is no compound
        {{1}, 1, 0},      // nor a fill of one outline
        {{13}, 4, 0},     // manual stitches do not break up
        {{23}, 2, 0},     // nor a sequin fill
        {{8}, 3, 2},      // run
        {{14}, 2, 2},     // chain walk
        {{24}, 2, 3},     // laser cut
        {{8, 0}, 2, 4},   // several clients
        {{2, 1}, 2, 4},   // a steil before a fill is not a bordered fill
        {{2}, 2, 5},      // steil
        {{0}, 2, 6},      // satin path
        {{1}, 2, 7},      // complex fill
        {{3}, 1, 8},      // applique, even of one outline
        {{26}, 2, 9},     // laser fill
        {{9}, 2, 10},     // artwork
        {{18}, 2, 11},    // cross-stitch fill
        {{19}, 2, 12},    // cascade fill
        {{29}, 3, 13},    // rhinestone fill
        {{1, 2}, 2, 14},  // a fill with its steil border
        {{22}, 2, 17},    // sequin
        {{28}, 2, 18},    // rhinestone
        {{20}, 2, 19},    // fur stitch
    };
    for (const BreakupFixture& f : fixtures) {
        std::vector<std::unique_ptr<SimplePath>> paths;
        std::vector<std::unique_ptr<BreakupcodeTypedClient>> clients;
        PathSeg seg;
        for (int i = 0; i < f.paths; ++i) {
            paths.push_back(std::make_unique<SimplePath>());
            paths.back()->addTriple(SimplePathVertexTriple(DPoint(10 * i, 0)));
            paths.back()->addTriple(SimplePathVertexTriple(DPoint(10 * i + 5, 5)));
            seg.addSimplePath(paths.back().get());
        }
        for (int t : f.clientTypes) {
            clients.push_back(std::make_unique<BreakupcodeTypedClient>(t));
            seg.addStitchClient(clients.back().get());
        }
        std::string what = "clients";
        for (int t : f.clientTypes) what += " " + std::to_string(t);
        what += ", paths " + std::to_string(f.paths);
        EXPECT_EQ(seg.getBreakupCode(0), f.code) << what;
        EXPECT_EQ(seg.getBreakupCode(1), f.code) << what;
    }
}

TEST(BreakupCode, SetSimplePathsReplacesThePathsAndTheExtent) {
    SimplePath a, b;
    a.addTriple(SimplePathVertexTriple(DPoint(0, 0)));
    a.addTriple(SimplePathVertexTriple(DPoint(4, 2)));
    b.addTriple(SimplePathVertexTriple(DPoint(10, 10)));
    b.addTriple(SimplePathVertexTriple(DPoint(20, 30)));
    PathSeg seg;
    seg.addSimplePath(&a);
    PathSeg::SimplePathList both;
    both.add(&a);
    both.add(&b);
    seg.setSimplePaths(both);
    DPoint lo, hi;
    ASSERT_TRUE(seg.getExtent(lo, hi));
    EXPECT_EQ(lo, DPoint(0, 0));
    EXPECT_EQ(hi, DPoint(20, 30));
    EXPECT_TRUE(seg.isOutOfDate());
    seg.setSimplePaths(PathSeg::SimplePathList());
    EXPECT_FALSE(seg.getExtent(lo, hi));
}

}  // namespace
