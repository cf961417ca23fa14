// A rubber-band box that shows a cursor of its own while the button is up
// (the zoom tool's magnifier).
#pragma once
#include "designwin/PBoxTool.h"
#include "kestrow/PCursor.h"

class PCustomCursorBoxTool : public PBoxTool {
public:
    explicit PCustomCursorBoxTool(const PCursor& cursor);
    ~PCustomCursorBoxTool() override;
    // A move without a drag shows the box's cursor; one with a drag the
    // cross, stretching the box; the rest is the box's.
    int processEvent(PEvent& e, int& done) override;
    // The box's clean-up; with the flag set the arrow comes back.
    void cleanup(int flag) override;
    const PCursor& getCursor() const { return cursor_; }

private:
    PCursor cursor_;
};
