// A small ASCII DXF reader and writer: the drawings the program exchanges
// hold polylines (and lines) in millimetres, each in a colour. Reading is
// bounded: an oversized or malformed file is refused, never read past.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include "besko/geometry.h"
#include "dovane/ColourInfo.h"
#include "wendle/wendle.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One polyline of a drawing, in millimetres.
struct DxfPolyline {
    std::vector<DPoint> points;
    int closed = 0;
    COLORREF colour = 0;
    // The drawing-colour number it is written with; 0: the basic one nearest
    // to its colour.
    int number = 0;
};

// The drawing-colour number nearest to colour among the seven basic ones
// (1 red, 2 yellow, 3 green, 4 cyan, 5 blue, 6 magenta, 7 black/white).
int nearestDxfColourNumber(COLORREF colour);
// The colour a drawing-colour number stands for (an unknown number: grey).
COLORREF dxfColourOfNumber(int number);

// Writes the start of a drawing whose content spans min .. max (design
// units; unitFactor design units per tenth of a millimetre) on a sheet of
// width x height millimetres. placeX and placeY receive the shift, in
// millimetres, that centres the design on the sheet; every entity written
// after it takes them.
void writeDXFHeader(std::string& out, const DPoint& min, const DPoint& max, double unitFactor, int width, int height,
                    double& placeX, double& placeY);
// Writes one polyline given in design units.
void writeDXFPolyline(std::string& out, const DxfPolyline& line, double unitFactor, double placeX, double placeY);
// Writes the end of the drawing.
void writeDXFTrailer(std::string& out);

class PTGDxf {
public:
    static constexpr size_t kMaxFileBytes = 32u << 20;
    static constexpr size_t kMaxVertices = 2000000;

    // 0 when the file was read as a drawing; 1 missing, unreadable, too
    // large or not a drawing (nothing kept then).
    int load(const PString& path);
    int read(const uint8_t* data, size_t size);
    // The sheet's far corner ($LIMMAX), else the content's ($EXTMAX), else
    // (0, 0).
    void getLimits(double& first, double& second) const;
    // Every outline of two or more vertices as vertex triples (handles on
    // the vertex), with its colour appended to colours, in drawing order.
    PList<PList<SimplePathLocationTriple>> getOutlinesPaths(PList<ColourInfo>& colours) const;
    const std::vector<DxfPolyline>& polylines() const { return lines_; }

private:
    std::vector<DxfPolyline> lines_;
    double limit_[2] = {0, 0};
};
