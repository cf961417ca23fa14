#include "exchange/DxfExport.h"
#include "brevin/PTGDxf.h"
#include "core/SafeFile.h"
#include "corrith/corrith.h"
#include "designwin/DesignThumbnail.h"
#include "fosmere/PDesign.h"
#include "fosmere/PDxfExportContext.h"
#include "hestor/PProfile.h"
#include "win32/files.h"
#include <climits>
#include <memory>
#include <vector>

namespace dxfexport {
void readDrawingSize(PProfile* profile, int& width, int& height) {
    auto read = [&](const char* key, int fallback) {
        if (!profile) return fallback;
        const int v = profile->getIntVal("DXF Param", key, INT_MAX);
        return v >= 1 && v <= INT_MAX - 1 ? v : fallback;
    };
    width = read("Width", kDefaultWidth);
    height = read("Height", kDefaultHeight);
}
}  // namespace dxfexport

int exportDxfFile(UnifiedDesign& design, const PString& path, double unitFactor) {
    DozHeader header = design.getHeader();
    fillDesignHeaderExtents(design.numSegs(), design, header, design.getStitchFactor());
    design.setHeader(header);

    const ThreadPalette& palette = design.getPalette();
    // Pieces are copies: nothing done to them reaches the design.
    std::vector<std::unique_ptr<GenericSegment>> pieces;
    {
        PList<GenericSegment*> list;
        for (int i = 0; i < design.numSegs(); ++i)
            if (GenericSegment* s = design.segment(i)) s->breakUp(list);
        for (GenericSegment* p : list) pieces.emplace_back(p);
    }
    std::vector<std::unique_ptr<PDxfExportContext>> contexts;
    DPoint lo, hi;
    bool haveExtent = false;
    for (const auto& piece : pieces) {
        auto context = std::make_unique<PDxfExportContext>();
        if (piece->exp(*context, palette, design.getStitchFactor()) != 0) continue;
        for (const DxfPolyline& line : context->polylines())
            for (const DPoint& p : line.points) {
                if (!haveExtent) lo = hi = p, haveExtent = true;
                lo.x = std::min(lo.x, p.x), lo.y = std::min(lo.y, p.y);
                hi.x = std::max(hi.x, p.x), hi.y = std::max(hi.y, p.y);
            }
        contexts.push_back(std::move(context));
    }
    if (contexts.empty()) return kDxfNothingToExport;

    int width = 0, height = 0;
    IConsoleApp* console = getConsoleApp();
    dxfexport::readDrawingSize(console ? console->getStateProfile() : nullptr, width, height);
    std::string text;
    double placeX = 0, placeY = 0;
    writeDXFHeader(text, lo, hi, unitFactor, width, height, placeX, placeY);
    for (const auto& context : contexts) context->writeDXFEntity(text, unitFactor, placeX, placeY);
    writeDXFTrailer(text);
    return platform::files::writeFileSafely(platform::files::hostPath(path.str()), text) ? kDxfWritten
                                                                                         : kDxfWriteFailed;
}
