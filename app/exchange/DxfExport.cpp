/*
 * Turns a design into DXF text and saves it in one go. exportDxfFile splits the segments into
 * owned pieces and lets each piece fill an export context with polylines. It then takes the common
 * extent of all the points and writes header, entities and trailer into one string. The two
 * helpers in dxfexport supply the drawing size and the colour numbers, and numbering has to happen
 * before any entity is written.
 */
#include "exchange/DxfExport.h"
#include "althrom/ThreadChartFile.h"
#include "althrom/ThreadDB.h"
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
#include <string>
#include <vector>

namespace dxfexport {
void readDrawingSize(PProfile* profile, int& width, int& height) {
    // INT_MAX doubles as the answer for a missing key, so the range test that rejects it sends an
    // absent entry and an out-of-range one to the same fallback.
    auto read = [&](const char* key, int fallback) {
        if (!profile) return fallback;
        const int v = profile->getIntVal("DXF Param", key, INT_MAX);
        return v >= 1 && v <= INT_MAX - 1 ? v : fallback;
    };
    width = read("Width", kDefaultWidth);
    height = read("Height", kDefaultHeight);
}

int colourNumberIn(const ThreadTable& table, COLORREF colour) {
    int best = 0;
    // -1 means no thread has been accepted yet, as a real distance is a sum of squares and cannot
    // be negative.
    long bestDistance = -1;
    for (const ThreadProperty& t : table.getThreads()) {
        // Only a thread whose code is a drawing-colour number counts.
        const std::string code = t.code.str();
        // The limit of three digits also keeps stoi from throwing on a long code; "007" passes and
        // counts as 7.
        if (code.empty() || code.size() > 3 || code.find_first_not_of("0123456789") != std::string::npos) continue;
        const int number = std::stoi(code);
        if (number < 1 || number > 255) continue;
        long d = 0;
        for (int shift : {0, 8, 16}) {
            const long e = static_cast<long>((colour >> shift) & 0xFF) - static_cast<long>((t.colour >> shift) & 0xFF);
            d += e * e;
        }
        // Strictly smaller, so of two equally near threads the earlier one in the table wins. For
        // red 250, a thread of red 255 scores 25 and one of red 200 scores 2500.
        if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = number;
    }
    return best;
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
        // From here the unique_ptrs own the pieces, which covers the early return below as well.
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
                // The first point seeds both corners, so the extent never includes an origin the
                // drawing does not touch.
                if (!haveExtent) lo = hi = p, haveExtent = true;
                lo.x = std::min(lo.x, p.x), lo.y = std::min(lo.y, p.y);
                hi.x = std::max(hi.x, p.x), hi.y = std::max(hi.y, p.y);
            }
        contexts.push_back(std::move(context));
    }
    // Leaves before any file is opened, so an existing file of that name stays as it was.
    if (contexts.empty()) return kDxfNothingToExport;

    // The drawing colours come from the colour table kept in the thread
    // folder, where there is one; else each is the nearest basic one.
    ThreadTable table;
    const PString folder = ThreadDB().getDir();
    if (!folder.isEmpty()) readTable(PString((folder.str() + "/" + dxfexport::kColourTableFile).c_str()), table, 0);
    if (table.length() > 0)
        for (const auto& context : contexts)
            context->numberColours([&](COLORREF c) { return dxfexport::colourNumberIn(table, c); });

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
