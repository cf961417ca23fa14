// Gives one segment a thread of the design's palette. A colour not yet in
// the palette is first appended to it as a new thread (through the needle
// bar), and taken out again on undo after the segment has its old thread.
#pragma once
#include "corvane/PBaseCmd.h"
#include "kestrow/GColor.h"
#include "tamsic/tamsic.h"
#include <memory>
#include <vector>

class DozWin;
class GenericSegment;
class PThreadCmd;
class StitchClientBase;

class PSetThreadCmd : public PBaseCmd {
public:
    // The segment takes the thread at palette index needle: its stitch
    // client's thread setting and its own needle number become needle + 1
    // (needles count from 1), its stitches' colour needle. Needle -1 appends
    // the colour as a new thread first, on the needle bar the outline layer
    // knows. None of the pointers is owned.
    PSetThreadCmd(DozWin* window, GenericSegment* segment, StitchClientBase* client, int needle, const GColor& colour);
    ~PSetThreadCmd() override;
    PSetThreadCmd(const PSetThreadCmd&) = delete;
    PSetThreadCmd& operator=(const PSetThreadCmd&) = delete;
    // 1 set; 0 when the new thread could not be appended (nothing changed).
    int execute() override;
    // 1 undone; 0 when the appended thread could not be taken back (the
    // segment has its old thread all the same).
    int undo() override;
    int canUndo() override { return 1; }
    int canPreserveStcEdits() override { return 1; }
    int canLog() override { return 1; }

    // The palette index the segment takes; -1 until a first execute that
    // appends a thread decides it.
    int getNeedle() const { return needle_; }
    // The setting's thread when the command was made; needle -1 when the
    // client had no thread setting.
    const ThreadIdentifier& getOldThread() const { return oldThread_; }
    PThreadCmd* getAppendCommand() const { return append_.get(); }

private:
    void giveNeedle(int needleNumber, const std::vector<int>* stitchColours);
    void repaintSegment();

    DozWin* window_;            // not owned
    GenericSegment* segment_;   // not owned
    StitchClientBase* client_;  // not owned
    int needle_;
    ThreadIdentifier oldThread_{-1};
    std::unique_ptr<PThreadCmd> append_;
    // The segment's own needle number and its stitches' colours before the
    // first execute.
    int oldNeedle_ = 0;
    std::vector<int> oldStitchColours_;
    bool kept_ = false;
};
