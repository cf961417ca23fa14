#include "files/DxfOutlineReader.h"
#include "brevin/PTGDxf.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"

double DxfOutlineReader::scaleForLimit(double firstLimit, bool inches) {
    return firstLimit > 0 && firstLimit < 50 && inches ? 25.4 : 1.0;
}

void DxfOutlineReader::collect(const PList<Outline>& outlines, const PList<ColourInfo>& colours, double scale,
                               OutlineList& into) {
    for (int i = 0; i < outlines.length(); ++i) {
        const Outline& outline = outlines[i];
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
    collect(outlines, colours, scaleForLimit(first, inches), *outlines_);
    return 1;
}

PHandle<DxfOutlineReader::OutlineList> DxfOutlineReader::getOutlines() const {
    return outlines_->length() > 0 ? outlines_ : PHandle<OutlineList>();
}
