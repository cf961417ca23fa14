/*
 * Reads the outlines of a DXF drawing, each paired with its colour and scaled, and draws them as a
 * small preview picture. Loading asks the parser for limits and paths, picks one scale for the
 * whole drawing and adds the usable outlines to the reader's list. The preview then measures that
 * list, fits a drawing window around it and strokes each outline, so load must succeed before the
 * outlines are requested.
 */
#include "files/DxfOutlineReader.h"
#include "brevin/PTGDxf.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "kestrow/GColor.h"
#include "kestrow/GMemoryDevice.h"
#include <algorithm>

double DxfOutlineReader::scaleForLimit(double firstLimit, bool inches) {
    // A first limit of 10 with imperial units gives 25.4; a limit of 50 or more, or of 0 or less,
    // leaves the coordinates unscaled.
    return firstLimit > 0 && firstLimit < 50 && inches ? 25.4 : 1.0;
}

void DxfOutlineReader::collect(const PList<Outline>& outlines, const PList<ColourInfo>& colours, double scale,
                               OutlineList& into) {
    for (int i = 0; i < outlines.length(); ++i) {
        const Outline& outline = outlines[i];
        // Colours are matched by index, so skipping an outline does not shift the colours of later
        // ones. What is kept has at least two points.
        if (outline.length() <= 1 || i >= colours.length()) continue;
        Outline scaled;
        for (const SimplePathLocationTriple& t : outline)
            scaled.add(SimplePathLocationTriple(DPoint(t.in.x * scale, t.in.y * scale),
                                                DPoint(t.vertex.x * scale, t.vertex.y * scale),
                                                DPoint(t.out.x * scale, t.out.y * scale), 0));
        into.add(std::make_pair(scaled, colours[i]));
    }
}

int DxfOutlineReader::load(const PString& path) {
    PTGDxf dxf;
    if (dxf.load(path) != 0) return 0;
    double first = 0, second = 0;
    dxf.getLimits(first, second);
    bool inches = false;
    if (first > 0 && first < 50) {
        IConsoleApp* console = getConsoleApp();
        PProfileUserContext* user = console ? console->getUserContext() : nullptr;
        PUnitPreferences* units = user ? user->getUnitPreferences() : nullptr;
        inches = units && units->isImperial();
    }
    PList<ColourInfo> colours;
    const PList<Outline> outlines = dxf.getOutlinesPaths(colours);
    // Outlines are appended to what the list already holds. The result is 1 even if none
    // qualified; getOutlines then answers with a null handle.
    collect(outlines, colours, scaleForLimit(first, inches), *outlines_);
    return 1;
}

PHandle<DxfOutlineReader::OutlineList> DxfOutlineReader::getOutlines() const {
    return outlines_->length() > 0 ? outlines_ : PHandle<OutlineList>();
}

int renderDxfPreview(const PString& path, imaging::Image& picture, int width, int height) {
    if (width < 1 || height < 1) return -1;
    DxfOutlineReader reader;
    if (!reader.load(path)) return -1;
    auto outlines = reader.getOutlines();
    if (outlines.isNull()) return -1;
    // Index 0 exists in both lists: the handle is null for an empty list, and collect drops
    // outlines shorter than two points.
    DPoint lo = (*outlines)[0].first[0].vertex, hi = lo;
    for (const auto& [outline, colour] : *outlines)
        for (const SimplePathLocationTriple& t : outline) {
            lo.x = std::min(lo.x, t.vertex.x), lo.y = std::min(lo.y, t.vertex.y);
            hi.x = std::max(hi.x, t.vertex.x), hi.y = std::max(hi.y, t.vertex.y);
        }
    GMemoryDevice device(width, height);
    device.setDeviceArea(RECT{0, 0, width, height});
    // A margin of a pixel on each side; y grows upward in a drawing.
    const double bw = std::max(hi.x - lo.x, 1e-9), bh = std::max(hi.y - lo.y, 1e-9);
    // Units per pixel, the larger ratio so that both directions fit: a 396 x 98 drawing in 200 x
    // 100 pixels gives max(396 / 198, 98 / 98) = 2. The window is then 400 x 200, centred on the
    // drawing.
    const double scale = std::max(bw / std::max(width - 2, 1), bh / std::max(height - 2, 1));
    const double left = (lo.x + hi.x - width * scale) / 2, bottom = (lo.y + hi.y - height * scale) / 2;
    device.setWindow(left, left + width * scale, bottom + height * scale, bottom);
    for (const auto& [outline, colour] : *outlines) {
        device.setPen(GPen(GColor(colour.colour[0])));
        bool first = true;
        // Only vertices are joined, by straight lines; the in and out points do not affect the
        // preview.
        for (const SimplePathLocationTriple& t : outline) {
            if (first)
                device.moveTo(t.vertex);
            else
                device.lineTo(t.vertex);
            first = false;
        }
    }
    picture = device.getImage();
    return 0;
}
