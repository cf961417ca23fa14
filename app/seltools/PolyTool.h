// Entering a free polygon: each left press adds a vertex, the edges and a
// rubber band from the last vertex to the pointer show in XOR, and closing
// (a right release in right-click mode 0; Enter or the third button's
// release otherwise) ends it with the first vertex repeated and sets the
// produce flag. It knows nothing of segments; the lasso builds on it.
#pragma once
#include "besko/geometry.h"
#include "corvane/PTool.h"
#include "kestrow/GColor.h"
#include <memory>

class GDevice;
class PTPolygon;

class PolyTool : public PTool {
public:
    explicit PolyTool(int rightClickMode);
    ~PolyTool() override;
    // Null: entering a polygon makes no command.
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    int processEvent(PEvent& e, int& done) override;
    // While entering: the edges and the rubber band again, in XOR on the
    // painted window's view. 0 when idle.
    int paintEvent(GContext& gc) override;
    void setRightClickMode(int mode) override { rightClickMode_ = mode; }
    int getRightClickMode() const { return rightClickMode_; }
    // The vertices entered so far (the tool's).
    const PTPolygon& getPolygon() const { return *polygon_; }
    void setColor(const GColor& c) { penColour_ = c; }
    int isDrawing() const { return drawing_; }

private:
    // The rubber band from the last vertex to the pointer, in XOR.
    void drawBand(GDevice& d) const;
    void close(PEvent& e, int& done);

    std::unique_ptr<PTPolygon> polygon_;
    int drawing_ = 0;
    int rightClickMode_;
    GColor penColour_{255, 255, 255};
    DPoint lastVertex_;
    DPoint pointer_;
};
