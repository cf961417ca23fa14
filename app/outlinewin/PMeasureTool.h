// Measure: a press starts a ruler line, the line follows the pointer with its
// length, angle and sides on the status line, the release takes it away and
// ends the tool; a right click leaves for the default tool.
#pragma once
#include "corvane/PTool.h"
#include "kestrow/PCursor.h"
#include "kestrow/PRulerMeasure.h"

class DesignWin;
class GDevice;

class PMeasureTool : public PTool {
public:
    PMeasureTool();
    // Null: measuring makes no command.
    PCommand* makeCommand(PEvent& e) override;
    int processEvent(PEvent& e, int& done) override;
    // The window was painted over: the line on the screen is gone.
    int paintEvent(GContext& gc) override;
    // Back to idle, the line taken as drawn.
    void cleanup(int flag) override;
    void setActiveWindow(PWindowObject* w) override;

    int isMeasuring() const { return state_; }
    const PRulerMeasure& getLine() const { return line_; }
    // The status text for a line from start to end in the window's units.
    static std::string measureText(DesignWin* window, const DPoint& start, const DPoint& end);

private:
    void drawLine(DesignWin* window);
    void drawLine(GDevice& device);

    PRulerMeasure line_;
    PCursor cursor_;
    int state_ = 0;
    int drawn_ = 1;
};
