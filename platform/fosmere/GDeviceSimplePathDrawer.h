// Draws simple-path curves on a drawing device in XOR, so the same curve
// drawn twice leaves the device as it was. A caller makes a curve
// representation, fills it (node by node or from a path) and draws it.
#pragma once
#include "kestrow/GDevice.h"
#include "wendle/wendle.h"

class GDeviceSimplePathDrawer {
public:
    // The device is not owned; flags are kept for the callers (pass 0).
    GDeviceSimplePathDrawer(GDevice& device, int flags);
    GDeviceSimplePathDrawer(const GDeviceSimplePathDrawer&) = delete;
    GDeviceSimplePathDrawer& operator=(const GDeviceSimplePathDrawer&) = delete;

    // A new empty representation, owned by the caller.
    SimplePathDrawerCurveRep* createCurveRep() const { return new SimplePathDrawerCurveRep; }
    // Draws the curve's pieces in XOR as Bézier curves of the device; the
    // device's pen and raster mode are as before afterwards.
    void xorDrawCurve(const SimplePathDrawerCurveRep& rep);
    // Fills a representation from the path and draws it.
    void xorDrawPath(const SimplePath& path);
    // Draws one vertex as it is edited: a square of half side halfMark
    // (logical units) round the vertex and a line to each control point
    // that stands apart from it, in XOR with an inverting pen, so drawing it
    // again takes it off. The device's pen and raster mode are as before
    // afterwards.
    void xorDrawVertexTriple(const SimplePathVertexTriple& triple, double halfMark);

private:
    GDevice& device_;
};
