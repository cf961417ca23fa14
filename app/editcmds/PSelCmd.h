// The base of the commands that change the window's outline selection as a
// whole (through its box handles, by moving, reflecting, rotating or
// transforming it, closing its shapes). It works on whatever the selection
// holds when executed or undone, carries the change's scale factor and
// decides once whether the change rescales the steil widths of the selected
// segments. A plain PSelCmd changes nothing and is neither undone nor
// logged.
#pragma once
#include "editcmds/StateCmds.h"
#include <functional>
#include <memory>

class PBoxForm;
class PSelectionMemento;

class PSelCmd : public PDozStateCmd {
public:
    // A factor within 1e-9 of 0 becomes 1; the steil-width flag comes from
    // the window's present selection.
    PSelCmd(IDesignWin* window, double scale);
    ~PSelCmd() override;
    int canUndo() override { return 0; }
    int canLog() override { return 0; }
    // 0 when the selected segments' stitches or connection stitches were
    // edited by hand, else 1.
    int canPreserveStcEdits() override;
    // 2 when the design came from stitches and the selection holds segments
    // made from stitches, else 0.
    int getStcEditWarningType() override;

    // 1 when the factor is not exactly 1 and some qualifying segment (a
    // path with a steil client, or lettering) has its scale-width choice on.
    int hasScaledSteilWidth(PSelection* selection);
    // Multiplies (reverse: divides) the steil widths of every qualifying
    // segment by the factor while the flag is set; 1 when one was rewritten.
    int scaleSteilWidths(PSelection* selection, int reverse);
    // Replaces the factor (one within 1e-9 of 0 is ignored), keeping the
    // steil-width flag in step.
    void setScale(double scale);
    double getScale() const { return scale_; }
    int getSteilWidthFlag() const { return steilWidthFlag_; }

protected:
    int doExecute() override { return 1; }
    int doUndo() override { return 1; }
    // The window's selection, the envelope's included; null without one.
    PSelection* currentSelection(int includeEnvelope = 1);
    IDesignWin* designWindow() const { return designWindow_; }
    // The undo of a change made through the selection's box: the segments
    // (and the handles with them) go back with the memento, which is then
    // spent; without one (nothing had changed) the box is moved back and
    // applied again.
    static void undoBoxChange(PSelection& selection, std::unique_ptr<PSelectionMemento>& memento,
                              const std::function<void(PBoxForm&)>& moveBack);

private:
    IDesignWin* designWindow_;  // not owned
    double scale_ = 1.0;
    int steilWidthFlag_ = 0;
};
