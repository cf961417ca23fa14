// Save > Symbol...: the user drags a base line across the design and names
// the symbol; the selection is written as a symbol with its small picture
// in the symbol folder, and the program's symbol list is read again. The
// tool changes nothing in the design and makes no command.
#pragma once
#include "besko/geometry.h"
#include "outlinewin/DozWinTool.h"

class GDevice;

namespace symbolsave {
// The base line's direction in whole degrees, 0 to 359 (360 shows as 0);
// -1 for a line shorter than 1e-9.
int baseLineDegrees(const DPoint& start, const DPoint& end);
// The symbol's base path from the chosen file: a trailing ".sym" (any case)
// is taken off; any other name is kept whole.
PString basePathOf(const PString& chosen);
}  // namespace symbolsave

class SymbolSave : public GroupTool {
public:
    enum State { kIdle = 0, kDrawing = 1, kFinished = 2 };

    // Works on the window's selection (not owned).
    explicit SymbolSave(PSelection* selection);
    ~SymbolSave() override;

    // None: the tool makes no command.
    PCommand* makeCommand(PEvent& e) override;
    // 0 for an event outside a unified design window; otherwise 1, with
    // done set once the tool has finished (saved, cancelled, or its
    // selection changed).
    int processEvent(PEvent& e, int& done) override;
    // The base line again after the window painted; 0 when the window's
    // selection is no longer the tool's.
    int paintEvent(GContext& gc) override;
    // Ends the interaction: back to the previous tool, arrow cursor, the
    // window repainted and the capture released.
    void cleanup(int flag) override;
    // The status text for the state; 0 without an active outline window.
    int beforeActivation() override;
    void setActiveWindow(PWindowObject* w) override;

    int getState() const { return state_; }
    const DPoint& getBaseStart() const { return baseStart_; }
    const DPoint& getBaseEnd() const { return baseEnd_; }

private:
    void showStatus();
    void drawBaseLine(GDevice& device);
    void save();

    int state_ = kIdle;
    int captured_ = 0;
    DPoint baseStart_, baseEnd_;
    int constrain_ = 0;
    UnifiedWindow* window_ = nullptr;
};
