// The base of the commands that act on one design window.
#pragma once
#include "corvane/PCommand.h"

class IDesignWin;

class CORVANE_API PBaseCmd : public PCommand {
public:
    // The design window is the command's window; not owned.
    explicit PBaseCmd(IDesignWin* window);
    PBaseCmd(const PBaseCmd& o) = default;
    PBaseCmd& operator=(const PBaseCmd& o);
    ~PBaseCmd() override;
    // The outline-edit warning.
    int getStcEditWarningType() override { return 0; }
};
