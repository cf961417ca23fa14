// The Commands bar's "Insert Trim at End": on its button the last selected
// segment (in design order) ends with its command, or, when it is no path
// segment, a command segment carrying the tool's command goes in right
// behind it, grouped with it where grouping is allowed. One undoable
// command; the tool never stays current.
#pragma once
#include "corvane/PTool.h"
#include "tamsic/tamsic.h"
#include <memory>

class DozWin;
class GenericSegment;

class PCmdTool : public PTool {
public:
    PCmdTool();
    ~PCmdTool() override;
    // Null: the work is done on activation.
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    int processEvent(PEvent&, int& done) override {
        done = 0;
        return 0;
    }
    void cleanup(int) override {}
    // Does the insertion (or nothing when something it needs is missing);
    // always 0, so the application goes back to the tool before.
    int beforeActivation() override;
    // Both add the command setting.
    void getSettingList(PList<PSetting*>& list) override;
    void getAllSettingList(PList<PSetting*>& list) override;
    PListData* getCommandSetting() const { return command_.get(); }

private:
    std::unique_ptr<PListData> command_;
};

// The selected segment that comes last in the window's design order (the
// earlier on equal indices); null without a selection (or with an envelope
// selection) or in a busy window.
GenericSegment* lastSelectedSegment(DozWin* window);
// The active child as an outline window that can take a command: null when
// there is none, it is busy or it has no outline layer.
DozWin* commandTargetWindow();
