// The spiral in the dragged box: an open path of half-circles growing out
// from the centre, n quarter arcs long (8, 16, 32, 64 or 128; Backspace
// halves, Enter doubles, and the count lasts as long as the tool), stretched
// so that its vertices fill the box.
#pragma once
#include "pathtools/SimplePathEntryShape.h"

class SimplePathEntryHelix : public SimplePathEntryShape {
public:
    enum : int { kFewestQuarters = 8, kMostQuarters = 128 };

    SimplePathEntryHelix(PathUserWorkspace* workspace, PathUserConsole* console)
        : SimplePathEntryShape(workspace, console) {}
    void buildTriples(std::vector<SimplePathLocationTriple>& triples) override;
    int isClosedShape() const override { return 0; }

    // The vertices and their controls for the present corners and count.
    void buildSpiral();
    const std::vector<DPoint>& getVertices() const { return vertices_; }
    int getQuarters() const { return quarters_; }

protected:
    void drawShape(GDevice& device) override;
    int promptId() const override { return 2002; }  // "Star"
    int readoutUsesSnapToCentre() const override { return 0; }
    // Backspace halves and Enter doubles the count, the window repaints and
    // a drag's rubber band follows at once.
    int keyDown(PEvent& event, int& done) override;

private:
    std::vector<DPoint> vertices_, ins_, outs_;
    int quarters_ = kFewestQuarters;
};
