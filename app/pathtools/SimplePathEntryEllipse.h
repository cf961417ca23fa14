// The ellipse in the dragged box: four smooth vertices at the middles of the
// box's sides, starting at the middle of the first corner's horizontal side,
// with arms of 0.27 of the box's width and height.
#pragma once
#include "pathtools/SimplePathEntryShape.h"

class SimplePathEntryEllipse : public SimplePathEntryShape {
public:
    SimplePathEntryEllipse(PathUserWorkspace* workspace, PathUserConsole* console)
        : SimplePathEntryShape(workspace, console) {}
    void buildTriples(std::vector<SimplePathLocationTriple>& triples) override;

protected:
    void drawShape(GDevice& device) override;
    int promptId() const override { return 1152; }  // "Ellipse Artwork"
    int readoutUsesSnapToCentre() const override { return 0; }
};
