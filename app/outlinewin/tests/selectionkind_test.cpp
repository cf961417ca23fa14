// Classifying a selection by the stitch types of its segments.
#include "fosmere/PSelection.h"
#include "outlinewin/SelectionKind.h"
#include "rastock/rastock.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

TEST(SelectionKind, EachAnswerFromZeroToTen) {
    struct Case {
        std::vector<int> types;  // client type per segment; -2 a stitch segment, -1 a path without client
        int answer;
    };
    // The first segment matters: {9, 8, 9} and {9, 15} start with 9 and answer 2, while {8, 9, 8}
    // holds the same types as the former but starts with 8 and answers 0. A stitch segment gives 0
    // in both rows that hold one, and a lone segment gives 0 even for type 9, which answers 1 when
    // three of them stand together.
    const Case cases[] = {
        {{9}, 0},        {{9, 9, 9}, 1},  {{9, 8, 9}, 2}, {{0, 0}, 3},   {{8, 8, 8}, 4}, {{2, 2}, 5},
        {{1, 1}, 6},     {{24, 24}, 7},   {{26, 26}, 8},  {{28, 28}, 9}, {{29, 29}, 10}, {{8, 2}, 0},
        {{8, 8, -2}, 0}, {{9, -2, 8}, 0}, {{-1, -1}, 0},  {{15, 15}, 0}, {{9, 15}, 2},   {{8, 9, 8}, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<GenericSegment>> segs;
        // The path is handed a raw pointer, so the client is owned here and must live until the
        // selection has been classified.
        std::vector<std::unique_ptr<GenericStitchClient>> clients;
        PSelection sel;
        for (int t : c.types) {
            if (t == -2) {
                segs.push_back(std::make_unique<PStitchSeg>());
            } else {
                auto p = std::make_unique<PathSeg>();
                if (t >= 0) {
                    clients.push_back(std::make_unique<GenericStitchClient>(t));
                    p->addStitchClient(clients.back().get());
                }
                segs.push_back(std::move(p));
            }
            sel.add(segs.back().get());
        }
        EXPECT_EQ(classifySelection(&sel), c.answer) << ::testing::PrintToString(c.types);
    }
    EXPECT_EQ(classifySelection(nullptr), 0);
}

}  // namespace
