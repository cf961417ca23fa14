// The least-squares fit of digitized curves: every sample within the error of
// the fitted cubics wherever an independent fit manages it, pieces joined end
// to start, and bad input answered without a fit.
#include "lumbrit/FitCurve.h"
#include <2geom/bezier-utils.h>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace {

struct FreeBuffer {
    void operator()(FitPoint* p) const { std::free(p); }
};
using Fitted = std::unique_ptr<FitPoint, FreeBuffer>;

FitPoint cubicAt(const FitPoint* c, double t) {
    double s = 1 - t;
    double a = s * s * s, b = 3 * s * s * t, cc = 3 * s * t * t, d = t * t * t;
    return {a * c[0].x + b * c[1].x + cc * c[2].x + d * c[3].x, a * c[0].y + b * c[1].y + cc * c[2].y + d * c[3].y};
}

// The largest squared distance from a sample to the fitted curve (the curve
// sampled densely).
double worstSquaredDistance(const std::vector<FitPoint>& samples, const FitPoint* cubics, int count) {
    std::vector<FitPoint> dense;
    for (int k = 0; k < count; ++k)
        for (int i = 0; i <= 400; ++i) dense.push_back(cubicAt(cubics + 4 * k, i / 400.0));
    double worst = 0;
    for (const FitPoint& s : samples) {
        double best = std::numeric_limits<double>::max();
        for (const FitPoint& p : dense) best = std::min(best, (p.x - s.x) * (p.x - s.x) + (p.y - s.y) * (p.y - s.y));
        worst = std::max(worst, best);
    }
    return worst;
}

TEST(FitCurve, KnownCurvesStayWithinTheErrorWhereTheOracleDoes) {
    struct Curve {
        const char* name;
        std::function<FitPoint(double)> at;  // t in [0, 1]
    } curves[] = {
        {"circle arc",
         [](double t) {
             return FitPoint{200 * std::cos(4 * t), 200 * std::sin(4 * t)};
         }},
        {"sine",
         [](double t) {
             return FitPoint{1000 * t, 80 * std::sin(12 * t)};
         }},
        {"spiral",
         [](double t) {
             return FitPoint{300 * t * std::cos(15 * t), 300 * t * std::sin(15 * t)};
         }},
        {"zigzag",
         [](double t) {
             return FitPoint{600 * t, 40 * std::fabs(std::fmod(10 * t, 2.0) - 1)};
         }},
    };
    const double error = 4.0;
    for (const Curve& c : curves)
        for (int n : {500, 1500, 4000}) {
            std::vector<FitPoint> samples;
            std::vector<Geom::Point> oracleData;
            for (int i = 0; i < n; ++i) {
                samples.push_back(c.at(i / double(n - 1)));
                oracleData.emplace_back(samples.back().x, samples.back().y);
            }
            std::vector<Geom::Point> oracleOut(4 * 4096);
            int oracle = Geom::bezier_fit_cubic_r(oracleOut.data(), oracleData.data(), n, error, 4096);
            int count = 0;
            Fitted fit(FitCurve(samples.data(), n, error, &count));
            ASSERT_NE(fit, nullptr) << c.name << " " << n;
            ASSERT_GT(count, 0);
            const FitPoint* cubics = fit.get();
            // Pieces run from the first sample to the last, end to start.
            EXPECT_EQ(cubics[0].x, samples.front().x);
            EXPECT_EQ(cubics[4 * count - 1].y, samples.back().y);
            for (int k = 1; k < count; ++k) {
                EXPECT_EQ(cubics[4 * k].x, cubics[4 * k - 1].x);
                EXPECT_EQ(cubics[4 * k].y, cubics[4 * k - 1].y);
            }
            EXPECT_GT(oracle, 0) << "the oracle fits these curves";
            if (oracle > 0) {
                // The sampled check may overshoot a little between samples of
                // the dense curve.
                EXPECT_LE(worstSquaredDistance(samples, cubics, count), error * 1.05) << c.name << " " << n;
                EXPECT_LE(count, 4 * oracle + 4) << c.name << " " << n;
            }
        }
}

TEST(FitCurve, BadInputGivesNoFitAndRepeatsOrNonFinitePointsAreSkipped) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    int count = 7;
    EXPECT_EQ(FitCurve(nullptr, 3, 4.0, &count), nullptr);
    EXPECT_EQ(count, 0);
    FitPoint one[] = {{5, 6}};
    EXPECT_EQ(FitCurve(one, -1, 4.0, &count), nullptr);
    EXPECT_EQ(FitCurve(one, 1, nan, &count), nullptr);
    FitPoint bad[] = {{nan, 1}, {std::numeric_limits<double>::infinity(), 2}};
    EXPECT_EQ(FitCurve(bad, 2, 4.0, &count), nullptr);
    EXPECT_EQ(count, 0);

    // One usable point: one cubic on it.
    FitPoint single[] = {{5, 6}, {5, 6}, {nan, 0}};
    Fitted s(FitCurve(single, 3, 4.0, &count));
    ASSERT_EQ(count, 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.get()[i].x, 5);

    // Repeats and a NaN in a straight line: no NaN comes out.
    FitPoint line[] = {{0, 0}, {0, 0}, {10, 0}, {nan, nan}, {20, 0}, {20, 0}, {30, 0}};
    Fitted l(FitCurve(line, 7, 4.0, &count));
    ASSERT_GE(count, 1);
    for (int i = 0; i < 4 * count; ++i) {
        EXPECT_TRUE(std::isfinite(l.get()[i].x) && std::isfinite(l.get()[i].y)) << i;
        EXPECT_NEAR(l.get()[i].y, 0, 1e-9);
    }
    EXPECT_EQ(l.get()[4 * count - 1].x, 30);
}

}  // namespace
