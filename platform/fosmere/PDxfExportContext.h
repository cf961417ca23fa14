// What a segment piece gives an export: drawable polylines, kept until the
// export writes them.
#pragma once
#include "brevin/PTGDxf.h"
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
    // Writes the polylines (design units, unitFactor design units per tenth
    // of a millimetre) shifted by the header's placement.
    void writeDXFEntity(std::string& out, double unitFactor, double placeX, double placeY) const;

private:
    std::vector<DxfPolyline> lines_;
};
