// The settings change as one undoable command: the new settings are copied
// in, and each target setting takes the value of the new setting with its
// label; undo gives every target its old value back.
#pragma once
#include "besko/PList.h"
#include "corvane/PBaseCmd.h"
#include "tamsic/tamsic.h"
#include <memory>
#include <vector>

class PSelection;

class PSetMultiCmd : public PBaseCmd {
public:
    // newSettings are copied; targets are the live settings to change (not
    // owned; they outlive the command); the selection's segments are the
    // ones whose settings these are (may be null).
    PSetMultiCmd(IDesignWin* window, const PList<PSetting*>& newSettings, const PList<PSetting*>& targets,
                 PSelection* selection);
    ~PSetMultiCmd() override;
    PSetMultiCmd(const PSetMultiCmd&) = delete;
    PSetMultiCmd& operator=(const PSetMultiCmd&) = delete;

    // Nonzero when some target changed.
    int execute() override;
    int undo() override;
    int canUndo() override { return 1; }
    // Segments whose settings change get new stitches: their stitch edits
    // go. Settings of no segment (the next segments') keep every edit.
    int canPreserveStcEdits() override;
    int canLog() override { return 1; }

    const PSetBag& getNewSettings() const { return newSettings_; }
    const PList<PSetting*>& getTargets() const { return targets_; }
    PSelection* getSelection() const { return selection_; }

private:
    PSetBag newSettings_;
    PList<PSetting*> targets_;
    std::vector<std::unique_ptr<PSettingMemento>> mementos_;
    PSelection* selection_;
};
