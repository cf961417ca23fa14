// The stitch drawers: the draw state hands each stitch to its callback as
// what it is, and the 3-D drawer lays lines into its buffer with the larger
// y up, in the thread's colour.
#include "trevasse/DrawBuffer.h"
#include "ulmarex/Draw3D.h"
#include "ulmarex/StitchDrawState.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Writes each call as a short token: l for a sewn line, j for a move, c for a thread, x for a
// command's flags, e for an exceptional stitch. Dots are not overridden and leave no trace, and a
// chain or moss stitch would show as l, since the base class passes it to draw.
class Log : public StitchDrawState::Callback {
public:
    std::string calls;
    void draw(const PStitch* from, const PStitch* to, int flag) override {
        calls += (flag ? "j" : "l") + std::to_string(from->x) + ">" + std::to_string(to->x) + " ";
    }
    int setColor(uint8_t index) override {
        calls += "c" + std::to_string(index) + " ";
        return 0;
    }
    void drawCommand(const PStitch* s) override { calls += "x" + std::to_string(s->flags) + " "; }
    void drawExceptional(const PStitch* from, const PStitch* to) override {
        calls += "e" + std::to_string(from->x) + ">" + std::to_string(to->x) + " ";
    }
};

TEST(StitchDrawState, EachStitchReachesTheCallbackAsWhatItIs) {
    PStitch s[] = {PStitch(0, 0),
                   PStitch(10, 0),
                   PStitch(50, 0, PSF_Jump),
                   PStitch(60, 0),
                   PStitch(60, 0, PSF_ColorChange, 1),
                   PStitch(70, 0, PSF_Normal, 1),
                   PStitch(900, 0, PSF_Normal, 1)};
    Log log;
    StitchDrawState state(&log, 0);
    state.setMaxStitchLength(500);
    for (const PStitch& p : s) EXPECT_EQ(state.execute(&p), 1);
    // The colour change at x 60 reports thread 1 before its own command, and no line leads to it,
    // yet the line to 70 starts from it. The last step is 830 long, over the limit of 500, so it
    // comes out as e.
    EXPECT_EQ(log.calls, "c0 l0>10 j10>50 l50>60 c1 x2 l60>70 e70>900 ");
    state.reset();
    log.calls.clear();
    state.execute(&s[1]);
    EXPECT_EQ(log.calls, "c0 ") << "after a reset nothing joins the earlier stitch";
}

TEST(StitchDrawState, AStitchIntoTheSameHoleIsNoShortStitch) {
    PStitch s[] = {PStitch(0, 0), PStitch(0, 0), PStitch(3, 0), PStitch(10, 0)};
    Log log;
    StitchDrawState state(&log, 0);
    state.setMinStitchLength(5);
    for (const PStitch& p : s) state.execute(&p);
    // The three steps are 0, 3 and 7 long against a minimum of 5, so just the middle one is
    // exceptional.
    EXPECT_EQ(log.calls, "c0 l0>0 e0>3 l3>10 ");
}

TEST(Draw3D, BuildNeedsABufferAndAnAreaAndKeepsTheRecord) {
    _DRAW3DPARAM p;
    EXPECT_EQ(Draw3D::Build(&p), nullptr);
    EXPECT_EQ(Draw3D::Build(nullptr), nullptr);
    DrawBuffer* buffer = DrawBuffer::Build(20, 10);
    p.buffer = buffer;
    EXPECT_EQ(Draw3D::Build(&p), nullptr) << "no area";
    // Here top is above bottom, while the drawing test below has them the other way round; Build
    // takes both.
    p.right = 20;
    p.top = 10;
    Draw3D* d = Draw3D::Build(&p);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getParameters().shadeFactor, 0.6);
    EXPECT_EQ(d->getParameters().maxLength, 2147483647);
    // The record in the drawer points at the buffer, which the test owns, so the drawer goes
    // first.
    Draw3D::Destroy(d);
    DrawBuffer::Destroy(buffer);
}

TEST(Draw3D, LinesGoIntoTheBufferWithTheLargerYUpInTheThreadColour) {
    DrawBuffer* buffer = DrawBuffer::Build(20, 10);
    buffer->fill(255, 255, 255, 255);
    // top 0 and bottom 10: the drawer still puts y 10 at the top row.
    _DRAW3DPARAM p;
    p.buffer = buffer;
    p.right = 20;
    p.bottom = 10;
    Draw3D* d = Draw3D::Build(&p);
    d->prepare();
    PStitch a(2, 8, PSF_Normal, 1), b(17, 8, PSF_Normal, 1), jump(2, 1, PSF_Jump, 1);
    const PStitch* list[] = {&a, &b, &jump};
    // The stitches carry palette index 1, which picks the second colour; the black at index 0
    // would show a wrong lookup.
    d->drawStitches(list, 3, PCoord<short>{2, 1}, 0, {RGB(0, 0, 0), RGB(255, 0, 0)});
    Draw3D::Destroy(d);
    // Ten units fill ten rows, so y 8 falls 2 rows below the top. A COLORREF keeps red in its
    // lowest byte, but the pixel word read here has it in bits 16 to 23, hence 0xFF0000.
    EXPECT_EQ(buffer->pixelAt(10, 2) & 0xFFFFFF, 0xFF0000u) << "the line at y 8 is near the top, red";
    EXPECT_EQ(buffer->pixelAt(10, 8) & 0xFFFFFF, 0xFFFFFFu) << "the jump is not drawn";
    DrawBuffer::Destroy(buffer);
}

}  // namespace
