// The rectangle of the dragged box: four sharp corners, starting at the
// first corner and going along its horizontal side.
#pragma once
#include "pathtools/SimplePathEntryShape.h"

class SimplePathEntryRectangle : public SimplePathEntryShape {
public:
    SimplePathEntryRectangle(PathUserWorkspace* workspace, PathUserConsole* console)
        : SimplePathEntryShape(workspace, console) {}
    void buildTriples(std::vector<SimplePathLocationTriple>& triples) override;

protected:
    void drawShape(GDevice& device) override;
    int promptId() const override { return 1151; }  // "Rectangle Artwork"
};
