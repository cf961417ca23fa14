// The design-wide properties of the properties sheet's General page as one
// undoable command: size (a scale factor), master density, notes, fabric
// thickness, machine format and a few design settings. What needs new
// stitches (scale, density, machine format, settings other than the start
// command and its chenille height) regenerates them and keeps the
// selection; the rest is only written. Undo puts back exactly what the
// command found.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include "corvane/PBaseCmd.h"
#include "firrow/DozHeader.h"
#include "firrow/StitchOptions.h"
#include "fosmere/UnifiedSegmentCommand.h"
#include "tamsic/tamsic.h"

class IDesignWin;

class PDesignPropertyCmd : public PBaseCmd {
public:
    // Copies every argument (the settings are read, not kept) and records
    // the design's present values and the settings that differ from the
    // given ones. A scale of zero counts as 1. When a setting cannot be
    // copied the command is refused: it never executes.
    PDesignPropertyCmd(IDesignWin* window, double scale, double masterDensity, const PList<PString>& notes,
                       double fabricThickness, const PString& formatName, const StitchOptions& options,
                       const PList<PSetting*>* settings);
    ~PDesignPropertyCmd() override;
    PDesignPropertyCmd(const PDesignPropertyCmd&) = delete;
    PDesignPropertyCmd& operator=(const PDesignPropertyCmd&) = delete;

    // Applies the new values: 1, or 0 (nothing changed) without a design or
    // for a refused command.
    int execute() override;
    // Puts the recorded values back: 1, or 0 as execute.
    int undo() override;
    int canUndo() override { return 1; }
    // 0 when the command regenerates stitches that were edited by hand.
    int canPreserveStcEdits() override;
    int canLog() override { return 1; }
    // 2 for a design made from stitches that still holds such segments.
    int getStcEditWarningType() override;

    int regenerates() const { return regenerate_; }
    int isRefused() const { return refused_; }

private:
    UnifiedDesign* design() const;
    // Hands the selection's segments to a fresh selection of the outline
    // layer, telling everyone, so views follow the moved segments.
    void carrySelection();
    void refreshWindow();

    IDesignWin* window_;
    double newDensity_, oldDensity_ = 0;
    PList<PString> newNotes_, oldNotes_;
    double scale_;
    double newThickness_, oldThickness_ = 0;
    PString newFormatName_, oldFormatName_;
    StitchOptions newFormat_, oldFormat_;
    DozHeader oldHeader_;
    int regenerate_ = 0;
    int refused_ = 0;
    PSetBag newSettings_, oldSettings_;
    StitchGenState genState_;
    UnifiedCommandMap segmentData_;
};
