// What a segment piece gives an export: drawable polylines, kept until the
// export writes them.
#pragma once
#include "brevin/PTGDxf.h"
#include <functional>
#include <string>
#include <vector>

class PExportContext {
public:
    virtual ~PExportContext() = default;
    virtual void addPolyline(DxfPolyline line) = 0;
};

class PDxfExportContext : public PExportContext {
public:
    void addPolyline(DxfPolyline line) override { lines_.push_back(std::move(line)); }
    const std::vector<DxfPolyline>& polylines() const { return lines_; }
    // Gives each polyline the drawing-colour number picked for its colour
    // (0 leaves it the nearest basic one).
    void numberColours(const std::function<int(COLORREF)>& pick) {
        for (DxfPolyline& line : lines_) line.number = pick(line.colour);
    }
    // Writes the polylines (design units, unitFactor design units per tenth
    // of a millimetre) shifted by the header's placement.
    void writeDXFEntity(std::string& out, double unitFactor, double placeX, double placeY) const;

private:
    std::vector<DxfPolyline> lines_;
};
