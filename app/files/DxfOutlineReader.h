// The outlines of a DXF drawing for a preview: each outline with its
// colour, in millimetres (an inch drawing converted when the user's units
// are inches).
#pragma once
#include "besko/PHandle.h"
#include "besko/PList.h"
#include "besko/PString.h"
#include "dovane/ColourInfo.h"
#include "imaging/Image.h"
#include "wendle/wendle.h"
#include <utility>

class DxfOutlineReader {
public:
    using Outline = PList<SimplePathLocationTriple>;
    using OutlineList = PList<std::pair<Outline, ColourInfo>>;

    DxfOutlineReader() : outlines_(new OutlineList) {}
    // 1 when the file was read (its usable outlines appended), 0 when it is
    // missing, unreadable or no drawing (nothing added).
    int load(const PString& path);
    // The outlines when there is at least one, else an empty handle.
    PHandle<OutlineList> getOutlines() const;

    // Appends each outline of more than one triple that has a colour, its
    // points times scale, rebuilt with mode 0.
    static void collect(const PList<Outline>& outlines, const PList<ColourInfo>& colours, double scale,
                        OutlineList& into);
    // A drawing whose sheet width lies strictly between 0 and 50 is taken
    // for an inch drawing when inches answers yes: 25.4, else 1.
    static double scaleForLimit(double firstLimit, bool inches);

private:
    PHandle<OutlineList> outlines_;
};

// The drawing's outlines in their colours, fitted into width x height on
// white: 0 with the picture, -1 when the file held no outline to draw.
int renderDxfPreview(const PString& path, imaging::Image& picture, int width, int height);
