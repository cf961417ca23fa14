// The Arc lettering tool: a base line dragged out, bent into an arc by its
// midpoint and the text height dragged off the arc; the tool asks for the
// text when none is set and sets one line of lettering on the arc (on the
// straight line when the three points lie on one).
#pragma once
#include "texttools/PGTextTool.h"
#include "texttools/PTextArc.h"
#include <memory>

class PArc : public PGTextTool {
public:
    PArc();
    ~PArc() override;
    int processEvent(PEvent& e, int& done) override;
    // A fresh arc; done cleared.
    void cleanup(int flag) override;
    int beforeActivation() override;
    void setActiveWindow(PWindowObject* w) override { PGTextTool::setActiveWindow(w); }
    PTextArc* getTextArc() const { return textArc_.get(); }

private:
    void showArcStatus(DozWin* window);
    // The lettering on the finished arc as the pending command: 1 made.
    int buildArcText(DozWin* window);

    std::unique_ptr<PTextArc> textArc_;
    int arcDone_ = 0;
};
