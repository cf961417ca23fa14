// Which combine a selection allows, by the kinds of its segments.
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "outlinewin/CombineKinds.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Stands in for a real stitch client: the type it reports is what tells one path from another
// here.
class CombinekindsKindClient : public StitchClientBase {
public:
    explicit CombinekindsKindClient(int type) : type_(type) {}
    int getClientType() const override { return type_; }

private:
    int type_;
};

TEST(CombineKinds, SelectionsAndTheirKinds) {
    struct Case {
        std::vector<int> types;  // -1: a stitch segment
        int kind;
    };
    // One segment is never enough (0). All 9 gives 1 and all 8 gives 4, while a mix of both gives
    // 2 in either order; a 2 or a stitch segment among them brings it back to 0.
    const Case cases[] = {
        {{9}, 0},       {{0}, 0},       {{9, 9, 9}, 1}, {{9, 8, 9}, 2}, {{8, 9}, 2},   {{8, 2, 9}, 0},
        {{0, 0, 0}, 3}, {{8, 8}, 4},    {{2, 2}, 5},    {{1, 1}, 6},    {{24, 24}, 7}, {{26, 26}, 8},
        {{28, 28}, 9},  {{29, 29}, 10}, {{8, 0}, 0},    {{22, 22}, 0},  {{8, -1}, 0},  {{}, 0},
    };
    for (const Case& c : cases) {
        // The vectors own segments and clients, while the selection gets raw pointers. Declared
        // last, it is destroyed first.
        std::vector<std::unique_ptr<GenericSegment>> segs;
        std::vector<std::unique_ptr<CombinekindsKindClient>> clients;
        PSelection selection;
        for (int t : c.types) {
            if (t < 0) {
                segs.push_back(std::make_unique<PStitchSeg>());
            } else {
                auto p = std::make_unique<PathSeg>();
                clients.push_back(std::make_unique<CombinekindsKindClient>(t));
                p->addStitchClient(clients.back().get());
                segs.push_back(std::move(p));
            }
            selection.add(segs.back().get());
        }
        std::string what;
        for (int t : c.types) what += std::to_string(t) + " ";
        EXPECT_EQ(classifyCombineSelection(&selection), c.kind) << what;
    }
    // A missing selection counts as nothing to combine, just like the empty one in the table.
    EXPECT_EQ(classifyCombineSelection(nullptr), 0);
}

}  // namespace
