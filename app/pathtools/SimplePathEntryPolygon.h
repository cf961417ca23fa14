// The regular polygon stretched into the dragged box: n sharp vertices (3 to
// 30; Backspace takes one away, Enter adds one, and the count lasts as long
// as the tool), the first at the middle of the first corner's horizontal
// side before the polygon is fitted to the box.
#pragma once
#include "pathtools/SimplePathEntryShape.h"

class SimplePathEntryPolygon : public SimplePathEntryShape {
public:
    enum : int { kFewestSides = 3, kMostSides = 30 };

    SimplePathEntryPolygon(PathUserWorkspace* workspace, PathUserConsole* console)
        : SimplePathEntryShape(workspace, console) {}
    void buildTriples(std::vector<SimplePathLocationTriple>& triples) override;

    // The vertices for the present corners and count (none outside 3 to 30).
    void buildVertices();
    const std::vector<DPoint>& getVertices() const { return vertices_; }
    int getSides() const { return sides_; }
    void setSides(int n) { sides_ = n; }

    // Maps the points so that the bounding box of 'measured' becomes the
    // box of the two corners, its least x and greatest y going to the second
    // corner and its greatest x and least y to the first. An axis on which
    // the measured points have no extent goes to the middle of the corners.
    static void fitToBox(const std::vector<DPoint>& measured, std::vector<DPoint*>& mapped, const DPoint& first,
                         const DPoint& second);

protected:
    void drawShape(GDevice& device) override;
    int promptId() const override { return 1151; }  // "Rectangle Artwork"
    // Backspace and Enter change the count and have the window repaint; the
    // repaint draws the new polygon.
    int keyDown(PEvent& event, int& done) override;

private:
    std::vector<DPoint> vertices_;
    int sides_ = kFewestSides;
};
