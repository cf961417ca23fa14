// The 3-D view's drawing: a task that renders a design window's stitches as
// thread over a background into a pixel buffer, in runs of 4096 stitches for
// as long as a slice of the application's idle processing lasts, and copies
// the picture onto the view's
// device in one go when it is done, so that the view never shows half a
// picture.
#pragma once
#include "althrom/ThreadPalette.h"
#include "designwin/PTask.h"
#include "ulmarex/StitchDrawState.h"
#include <cstdint>
#include <memory>
#include <vector>

class Draw3D;
class DrawBuffer;
class GDevice;
class PchWin;
struct PStitch;
using PStcNode = PStitch;
struct View3DSettings;

class Draw3DTask : public PTask {
public:
    // Whoever started the task: told when it finished normally.
    class Owner {
    public:
        virtual ~Owner() = default;
        // The task's picture is on the device; called from the task's
        // destructor in the idle turn of its last step.
        virtual void onDrawTaskFinished(Draw3DTask* task) = 0;
    };

    // The stitch callback: lines between sewn stitches through the 3-D
    // drawer in the thread's colour; commands, dots, exceptions and sequins
    // draw nothing.
    class Draw3DCallback : public StitchDrawState::Callback {
    public:
        // None of the three is owned.
        Draw3DCallback(GDevice* device, const ThreadPalette* palette, Draw3D* drawer)
            : device_(device), palette_(palette), drawer_(drawer) {}
        // A sewn line (flag 0) from one stitch to the next; a jump draws nothing.
        void draw(const PStitch* from, const PStitch* to, int flag) override;
        // The thread at the index becomes the drawer's colour and the device
        // pen; answers what the drawer answers for the thread's type.
        int setColor(uint8_t index) override;
        void drawCommand(const PStitch*) override {}
        void drawDot(const PStitch*) override {}
        void drawExceptional(const PStitch*, const PStitch*) override {}
        void drawSequin(const PStitch*) override {}

    private:
        GDevice* device_;
        const ThreadPalette* palette_;
        Draw3D* drawer_;
    };

    // Renders the window's stitches for the owner on the device (none of
    // the three owned; the owner keeps the device until the task is deleted
    // or stopped). extent is the view window the device maps: left,
    // bottom, right, top in design units. tileBackground lays the settings'
    // background picture as tiles of its own size, else stretched over the
    // view. A design without stitches gives a task done at once, which
    // still copies the background. picturePlace, when given, is where the
    // stretched picture goes on the device (it may reach beyond the device:
    // a picture larger than the view shows its scrolled part); the rest
    // keeps the device's own background.
    Draw3DTask(PchWin* window, Owner* owner, GDevice* device, const float extent[4], const View3DSettings* settings,
               int tileBackground, const RECT* picturePlace = nullptr);
    // A task that finished normally puts its picture on the device and
    // tells its owner; a stopped one touches neither.
    ~Draw3DTask() override;

    // One slice: runs of up to kSliceStitches stitches until the budget
    // (milliseconds) is spent, one run at least; answers whether the task
    // is done.
    int step(int budget) override;
    void stop() override;
    int isIncomplete() override { return done_ ? cancelled_ : 1; }

    // The picture so far (null when no buffer could be made).
    const DrawBuffer* getBuffer() const { return buffer_; }
    // How many times the design's stitches changed under the task and it
    // started again from the first stitch.
    int getRestartCount() const { return restarts_; }

    static constexpr int kSliceStitches = 4096;

private:
    // Draws the picture of the settings' background on a memory picture of
    // the device's size; empty when there is none or it does not load.
    std::vector<uint32_t> renderBackground(int width, int height, const View3DSettings& settings, int tile,
                                           const RECT* place = nullptr, GDevice* device = nullptr) const;
    // (Re)builds the buffer on the background and the drawer on the buffer.
    void buildDrawer();
    // Takes the first and last stitch and the palette of the window's
    // design as they are now; done when it has no stitches.
    void takeStitches();

    PchWin* window_;
    Owner* owner_;
    GDevice* device_;
    DrawBuffer* buffer_ = nullptr;  // owned: DrawBuffer::Destroy
    Draw3D* drawer_ = nullptr;      // owned: Draw3D::Destroy
    int cancelled_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> background_;
    double extent_[4];
    double thickness_;
    int jumpsPerTrim_ = 0;
    double shade_[3];
    PStcNode* currentNode_ = nullptr;
    PStcNode* lastNode_ = nullptr;
    unsigned long stitchChanges_ = 0;
    int restarts_ = 0;
    ThreadPalette palette_;
    std::unique_ptr<Draw3DCallback> callback_;
    std::unique_ptr<StitchDrawState> drawState_;
};
