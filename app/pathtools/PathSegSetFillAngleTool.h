// The tool that sets the fill angle of the one selected fill segment: press
// near its outline, drag a line (the readout shows its direction in
// degrees), release; the line replaces the fill's angle line in one
// undoable command and the tool hands over to the next tool of its chain.
// Wave fills do not qualify; with no single qualifying segment the tool
// refuses softly, so a chain moves on.
#pragma once
#include "besko/PHashTable.h"
#include "besko/PString.h"
#include "besko/geometry.h"
#include "jorlane/StitchClient.h"
#include "outlinewin/DozWinTool.h"
#include <memory>
#include <vector>

class DozWin;
class GDevice;
class PathSeg;
class PCursor;

// Builds the stitch contexts of the segments anew after their fill lines
// changed, at the window's point length, each carvable one inside its
// design's carving set up for a thousand times that length (and ended
// again). Shared by the fill-angle and the wave tool when they are left.
void recreateStitchContexts(DozWin& window, const std::vector<PathSeg*>& segments);

class PathSegSetFillAngleTool : public DozWinTool {
public:
    // mode: kept for the bars (always 0).
    PathSegSetFillAngleTool(int mode, int generateOnBeadEdit, int rightClickMode);
    ~PathSegSetFillAngleTool() override;
    PathSegSetFillAngleTool(const PathSegSetFillAngleTool&) = delete;
    PathSegSetFillAngleTool& operator=(const PathSegSetFillAngleTool&) = delete;

    // The command the last line made (the caller's), or null.
    PCommand* makeCommand(PEvent&) override;
    // Done flag 1 after a line (the chain's next tool) or a finishing key or
    // button, 2 on Space.
    int processEvent(PEvent& e, int& done) override;
    int paintEvent(GContext& gc) override;
    void cleanup(int) override { resetLine(); }
    // 0 (a soft refusal) unless exactly one selected segment qualifies.
    int beforeActivation() override;
    int isSoftFailureBeforeActivation() override { return 1; }
    // Builds the qualifying segments' stitch contexts anew, then
    // regenerates the selection's stitches when the flag asks for it.
    void afterActivation() override;
    void setActiveWindow(PWindowObject* w) override;
    void setRightClickMode(int mode) override { rightClick_ = mode; }
    int getGenerateOnBeadEdit() override { return generate_; }
    void setGenerateOnBeadEdit(int on) override { generate_ = on; }

    int getMode() const { return mode_; }
    int getRightClickMode() const { return rightClick_; }
    int getState() const { return state_; }
    // The rubber band and its end mark in XOR (drawn twice: gone).
    void xorDrawLine(GDevice& device);

    // The selected path segments whose fill angle the tool may set: those
    // that are no wave fill.
    static std::vector<PathSeg*> qualifyingSegments(DozWin& window);
    // The segment's first client of a fill type with an angle line (complex
    // fill, sequin fill, rhinestone fill, auto boring, lattice chenille).
    static PHashablePointer<StitchClientBase> fillClientOf(PathSeg& segment);

private:
    void resetLine();
    void onButtonDown(PEvent& e, DozWin& window);
    void onPointerMove(PEvent& e, DozWin& window);
    void onButtonUp(PEvent& e, DozWin& window, int& done);
    PCommand* buildFillAngleCommand(DozWin& window);

    int state_ = 0;
    PathSeg* segment_ = nullptr;
    PHashablePointer<StitchClientBase> client_;
    std::unique_ptr<StitchClientPath> clientPath_;
    PCommand* pending_ = nullptr;  // owned until handed over
    DPoint start_;
    DPoint end_;
    StitchClientPathPosition endPosition_;
    StitchClientPathPosition startPosition_;
    int lineDrawn_ = 0;
    std::unique_ptr<PCursor> idleCursor_;
    std::unique_ptr<PCursor> drawCursor_;
    PString prompt_;
    int mode_;
    int rightClick_;
    int generate_;
};
