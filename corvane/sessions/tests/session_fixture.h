// A design window with a real command log and a design of path segments
// with stitch clients, for driving pick and command sessions as the tools
// do: input at the press, a move at a time with the XOR picture erased and
// drawn again, the command at the release into the window's log.
#pragma once
#include "core/platform.h"
#include "corvane/PCommandLog.h"
#include "corvane/Seg2PickSession.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "rastock/rastock.h"
#include "testing/corvane/FakeDesignWin.h"
#include "testing/corvane/FakeToolApp.h"
#include "testing/corvane/RecordingDevice.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace sessiontest {

// A closed square with its lower-left corner at (x, y), counter-clockwise.
// Its handles lie a third along each side, so a position's parameter is the
// fraction of its side: at(0, 0.25) is a quarter along the bottom.
inline std::unique_ptr<SimplePath> square(double x, double y, double size) {
    auto p = std::make_unique<SimplePath>();
    const DPoint c[4] = {DPoint(x, y), DPoint(x + size, y), DPoint(x + size, y + size), DPoint(x, y + size)};
    for (int i = 0; i < 4; ++i) {
        const DPoint& prev = c[(i + 3) % 4];
        const DPoint& next = c[(i + 1) % 4];
        p->addTriple(
            SimplePathVertexTriple(c[i] + (prev - c[i]) * (1.0 / 3), c[i], c[i] + (next - c[i]) * (1.0 / 3), 1));
    }
    p->setClosed(1);
    return p;
}

inline StitchClientGenericPoint at(int piece, double t, int contour = 0) {
    return StitchClientGenericPoint(StitchClientPathPosition(contour, SimplePathPosition(piece, t)));
}

// Points found on curves are exact to far better than this.
#define EXPECT_POINT(a, b)                     \
    do {                                       \
        DPoint pa_ = (a), pb_ = (b);           \
        EXPECT_NEAR(pa_.x, pb_.x, 1e-6) << #a; \
        EXPECT_NEAR(pa_.y, pb_.y, 1e-6) << #a; \
    } while (0)

// Bead flags with only the given ones set.
inline BeadArray only(std::initializer_list<int> flags) {
    BeadArray b;
    for (int f : flags) b.set(f, 1);
    return b;
}

// A path segment that counts its destruction.
class CountedPathSeg : public PathSeg {
public:
    explicit CountedPathSeg(int* deaths) : deaths_(deaths) {}
    ~CountedPathSeg() override {
        if (deaths_) ++*deaths_;
    }

private:
    int* deaths_;
};

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = app.openDesignWindow();
        ASSERT_NE(window, nullptr);
        window->setDesign(&design);
        design.attach(window);
    }
    void TearDown() override {
        if (window && window->log()) window->log()->clearLog();
        design.detach(window);
    }

    // A path segment over a new square, appended to the design.
    PathSeg* addSquare(double x, double y, double size, int* deaths = nullptr) {
        paths.push_back(square(x, y, size));
        auto seg = std::make_unique<CountedPathSeg>(deaths);
        seg->addSimplePath(paths.back().get());
        PathSeg* raw = seg.get();
        design.addSegment(std::move(seg));
        return raw;
    }
    // A generic client of the type attached to the segment, entry at the
    // square's first corner and exit at its third.
    GenericStitchClient* addClient(PathSeg* seg, int type) {
        clients.push_back(std::make_unique<GenericStitchClient>(type));
        GenericStitchClient* c = clients.back().get();
        std::unique_ptr<StitchClientPath> path = seg->getStitchClientPath();
        DPoint entry, exit;
        path->locatePosition(at(0, 0).getPos(), entry);
        path->locatePosition(at(2, 0).getPos(), exit);
        c->setEntry(at(0, 0), entry);
        c->setExit(at(2, 0), exit);
        seg->addStitchClient(c);
        return c;
    }

    // The drag as a tool runs it: every move erases, moves, draws again;
    // the release erases and hands the command to the log. Answers whether
    // a command was logged.
    bool drag(Seg2PickSession& session, const std::vector<Seg2PickSession::Input>& moves, int regenerate = 0) {
        session.xorDraw(device);
        for (const Seg2PickSession::Input& m : moves) {
            session.xorDraw(device);
            session.pickerMoved(m);
            session.xorDraw(device);
        }
        session.xorDraw(device);
        EXPECT_TRUE(device.xorResidue().empty()) << "feedback left on the window";
        PCommand* command = session.createCommand(*window, regenerate);
        if (!command) return false;
        window->log()->add(command);
        return true;
    }
    static Seg2PickSession::Input move(double x, double y, int shift = 0, int control = 0) {
        Seg2PickSession::Input in;
        in.point = DPoint(x, y);
        in.shift = shift;
        in.control = control;
        return in;
    }

    FakeToolApp app;
    // Paths and clients outlive the design whose segments refer to them.
    std::vector<std::unique_ptr<SimplePath>> paths;
    std::vector<std::unique_ptr<GenericStitchClient>> clients;
    UnifiedDesign design;
    FakeDesignWin* window = nullptr;
    RecordingDevice device;
};

}  // namespace sessiontest
