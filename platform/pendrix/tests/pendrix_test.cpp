// The outline record keeps its own codes and children; the converter turns a
// pixel outline into one closed cubic chain along the pixels' outer edges,
// keeping true corners and refusing codes that are no loop.
#include "pendrix/CurveConverter.h"
#include "pendrix/ExportOutLineTree.h"
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The boundary loop of a w x h block of pixels whose bottom-left pixel (in
// a y-down buffer) is (x0, y0 + h - 1).
std::vector<unsigned char> blockLoop(int w, int h) {
    std::vector<unsigned char> codes;
    codes.insert(codes.end(), size_t(w - 1), 0);
    codes.insert(codes.end(), size_t(h - 1), 3);
    codes.insert(codes.end(), size_t(w - 1), 2);
    codes.insert(codes.end(), size_t(h - 1), 1);
    return codes;
}

double chainArea(const std::vector<CurveConverter::Cubic>& chain) {
    double a = 0;
    for (const auto& c : chain)
        for (int k = 1; k <= 32; ++k) {
            auto at = [&](double t, int axis) {
                const double s = 1 - t;
                return s * s * s * c.p[0][axis] + 3 * s * s * t * c.p[1][axis] + 3 * s * t * t * c.p[2][axis] +
                       t * t * t * c.p[3][axis];
            };
            const double t0 = (k - 1) / 32.0, t1 = k / 32.0;
            a += at(t0, 0) * at(t1, 1) - at(t1, 0) * at(t0, 1);
        }
    return std::fabs(a / 2);
}

TEST(ExportOutLineTree, KeepsItsOwnCodesAndChildrenNewestFirst) {
    auto codes = std::make_unique<unsigned char[]>(4);
    for (int i = 0; i < 4; ++i) codes[i] = static_cast<unsigned char>(i);
    ExportOutLineTree root(codes.get(), 4, 17);
    codes.reset();  // the caller frees its buffer
    ASSERT_EQ(root.count(), 4);
    EXPECT_EQ(root.codes()[3], 3);
    EXPECT_EQ(root.startIndex(), 17);
    root.prependChild(new ExportOutLineTree(nullptr, 0, 1));
    root.prependChild(new ExportOutLineTree(nullptr, -3, 2));
    ASSERT_NE(root.children, nullptr);
    EXPECT_EQ(root.children->outline->startIndex(), 2);
    EXPECT_EQ(root.children->outline->count(), 0);
    EXPECT_EQ(root.children->next->outline->startIndex(), 1);
    EXPECT_EQ(root.children->next->next, nullptr);
}

TEST(CurveConverter, OutlinesBecomeClosedChainsAlongThePixelEdges) {
    struct Case {
        int w, h;
        double area;  // of the chain, within 3 %
    } cases[] = {{10, 10, 100}, {20, 5, 100}, {3, 3, 9}, {40, 2, 80}, {2, 2, 4}, {40, 1, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const std::vector<unsigned char> codes = blockLoop(c.w, c.h);
        CurveConverter converter(2.0);
        ASSERT_TRUE(converter.getCurveData(codes.data(), static_cast<int>(codes.size()), POINT{5, 7 + c.h - 1}));
        // The corner polygon runs round the pixels' outer edges exactly.
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (auto [x, y] : converter.polygon) {
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        EXPECT_EQ(minX, 5);
        EXPECT_EQ(maxX, 5 + c.w);
        EXPECT_EQ(minY, 7);
        EXPECT_EQ(maxY, 7 + c.h);
        ASSERT_TRUE(converter.dropSmartMedian());
        converter.editStraightLines();
        ASSERT_FALSE(converter.curves.empty());
        for (size_t i = 0; i < converter.curves.size(); ++i) {
            const auto& a = converter.curves[i];
            const auto& b = converter.curves[(i + 1) % converter.curves.size()];
            EXPECT_EQ(a.p[3][0], b.p[0][0]);
            EXPECT_EQ(a.p[3][1], b.p[0][1]);
        }
        EXPECT_NEAR(chainArea(converter.curves), c.area, c.area * 0.03);
    }
}

TEST(CurveConverter, CodesThatAreNoLoopAreRefused) {
    const unsigned char open[] = {0, 0, 3};
    const unsigned char bad[] = {0, 5, 2, 1};
    const unsigned char spike[] = {0, 2};
    CurveConverter converter(2.0);
    EXPECT_FALSE(converter.getCurveData(open, 3, POINT{1, 1}));
    EXPECT_FALSE(converter.getCurveData(bad, 4, POINT{1, 1}));
    EXPECT_FALSE(converter.getCurveData(nullptr, 4, POINT{1, 1}));
    EXPECT_FALSE(converter.dropSmartMedian());
    converter.editStraightLines();
    EXPECT_TRUE(converter.curves.empty());
    // Two pixels side by side: the outline of both.
    ASSERT_TRUE(converter.getCurveData(spike, 2, POINT{0, 0}));
    EXPECT_EQ(converter.polygon.size(), 4u);
}

}  // namespace
