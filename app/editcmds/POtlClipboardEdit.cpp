#include "editcmds/POtlClipboardEdit.h"
#include "brevin/VeFileUtils.h"
#include "corel/svg.h"
#include "editcmds/EditWindow.h"
#include "editcmds/OutlinePictures.h"
#include "fosmere/DesignRecords.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "hestor/MemoryStream.h"
#include "ivrane/ivrane.h"
#include "kestrow/PClipboard.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "tamsic/PatternLibraries.h"
#include "tamsic/tamsic.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>
#include <map>
#include <utility>

namespace {

// Patterns one record may carry: far more than any design uses.
constexpr int32_t kOtlMaxRecordPatterns = 4096;
// The least bytes one stored pattern takes (its name's length, one
// character, its stitch length).
constexpr size_t kOtlLeastPatternSize = 4 + 1 + 8;

// Adds the fill patterns the segment (and a group's members) is stitched
// with, each pattern object once, in order of first use.
void collectFillPatterns(GenericSegment& seg, std::vector<const PFillPattern*>& patterns) {
    if (auto* group = dynamic_cast<PGroupSeg*>(&seg)) {
        for (int i = 0; i < group->getNumMembers(); ++i)
            if (GenericSegment* m = group->getMember(i)) collectFillPatterns(*m, patterns);
        return;
    }
    PList<PSetting*> settings;
    seg.getAllSettingList(settings);
    for (PSetting* s : settings) {
        if (!s || s->getLabel() != &gFillPattern) continue;
        const PFillPattern* p = gFillManager.lookup(s->getString(), nullptr);
        if (p && std::find(patterns.begin(), patterns.end(), p) == patterns.end()) patterns.push_back(p);
    }
}

// The selection's segments in ascending design index, whatever the order
// they were selected in.
std::vector<const GenericSegment*> selectedInDesignOrder(PSelection& selection, UnifiedDesign& design) {
    std::vector<int> indices;
    for (GenericSegment* s : selection.getSegments())
        if (s && s->getIndex() >= 0 && s->getIndex() < design.numSegs() && design.segment(s->getIndex()) == s)
            indices.push_back(s->getIndex());
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    std::vector<const GenericSegment*> segments;
    for (int i : indices) segments.push_back(design.segment(i));
    return segments;
}

// The stitches of the design's out-of-date segments are made again.
void regenerateAfterClipboard(IDesignWin* window) { editcmds::regenerateSelection(window, nullptr); }

}  // namespace

POtlClipboardEdit::POtlClipboardEdit(IDesignWin* window) : PClipboardEdit(window), window_(window) {
    registerFormat(kOutlineClipboardFormatName);
}

POtlClipboardEdit::~POtlClipboardEdit() = default;

UnifiedWindow* POtlClipboardEdit::window() const { return editcmds::unifiedWindow(window_); }

std::string POtlClipboardEdit::makeRecord() {
    UnifiedWindow* w = window();
    PSelection* selection = w ? w->getSelection(0) : nullptr;
    if (!selection) return {};
    UnifiedDesign& design = *w->getUnifiedDesign();
    const std::vector<const GenericSegment*> segments = selectedInDesignOrder(*selection, design);
    if (segments.empty()) return {};
    std::vector<const PFillPattern*> patterns;
    for (const GenericSegment* s : segments) collectFillPatterns(const_cast<GenericSegment&>(*s), patterns);

    MemoryStream out;
    out.writeLong(kMagic);
    if (vorWriteTVO92ThreadPalette(out, design.getPalette())) return {};
    out.writeLong(static_cast<int32_t>(patterns.size()));
    for (const PFillPattern* p : patterns) p->write(out);
    if (vorWriteTVO92Segments(out, segments)) return {};
    // A record no paste would take is not offered.
    if (out.tellp() > kMaxRecordSize) return {};
    return out.takeBytes();
}

int POtlClipboardEdit::copy() {
    UnifiedWindow* w = window();
    if (!w) return 0;
    std::string record = makeRecord();
    if (record.empty()) return 0;
    PClipboard* clipboard = PClipboard::getClipboard();
    if (!clipboard->open(getOwner())) return 0;
    if (!clipboard->empty()) {
        clipboard->close();
        return 0;
    }
    const int stored = clipboard->setData(getFormat(), std::move(record));
    if (stored) {
        // Other programs take the outlines as a picture or as SVG; a picture
        // that cannot be made leaves the copy as it is.
        const OutlinePictures pictures = makeOutlinePictures(
            *w->getUnifiedDesign(), selectedInDesignOrder(*w->getSelection(0), *w->getUnifiedDesign()));
        if (pictures.png) clipboard->setDataLater(clipboard->registerFormat(kPngClipboardFormatName), pictures.png);
        if (pictures.svg) clipboard->setDataLater(clipboard->registerFormat(kSvgClipboardFormatName), pictures.svg);
    }
    clipboard->close();
    return stored;
}

int POtlClipboardEdit::cut() {
    UnifiedWindow* w = window();
    if (!w || !copy()) return 0;
    PSelection* selection = w->getSelection(0);
    if (!selection) return 1;
    cutSelection_ = std::make_unique<PSelection>(*selection);
    UnifiedDesign& design = *w->getUnifiedDesign();
    std::map<const GenericSegment*, int> former;
    for (GenericSegment* s : cutSelection_->getSegments()) former[s] = design.getSegmentIndex(s);
    PSelection doomed(*cutSelection_);
    cutSegments_.clear();
    w->deleteSegments(&doomed, &cutSegments_);
    // Each goes back at the index it had, lowest first (the design
    // renumbered the later ones as the earlier went).
    std::sort(cutSegments_.begin(), cutSegments_.end(),
              [&](const auto& a, const auto& b) { return former.at(a.get()) < former.at(b.get()); });
    for (auto& s : cutSegments_) s->setIndex(former.at(s.get()));
    regenerateAfterClipboard(window_);
    return 1;
}

int POtlClipboardEdit::undoCut() {
    if (!cutSelection_ || cutSegments_.empty()) return 1;
    UnifiedWindow* w = window();
    if (!w) return 0;
    PList<GenericSegment*> back;
    for (auto& s : cutSegments_) back.add(s.release());
    cutSegments_.clear();
    cutSelection_.reset();
    w->addSegments(back, 0, 1, 1, 1);
    regenerateAfterClipboard(window_);
    return 1;
}

int POtlClipboardEdit::pasteRecord(std::string&& record, std::vector<GenericSegment*>& added) {
    UnifiedWindow* w = window();
    UnifiedDesign& design = *w->getUnifiedDesign();
    if (record.size() > kMaxRecordSize) return 0;
    MemoryStream in(std::move(record));
    int32_t magic = 0;
    ThreadPalette palette;
    if (in.readLong(magic) || magic != kMagic || vorReadTVO92ThreadPalette(in, palette)) return 0;
    int32_t n = 0;
    if (in.readCount(n, kOtlMaxRecordPatterns, kOtlLeastPatternSize)) return 0;
    std::vector<PFillPattern> patterns(static_cast<size_t>(n));
    for (PFillPattern& p : patterns)
        if (p.read(in)) return 0;

    // The thread settings read below offer the clipboard's needles.
    const int colourCount = gSegmentColorData.getSegmentColor();
    if (design.getPalette().length() < palette.length()) gSegmentColorData.setSegmentColor(palette.length());
    std::vector<std::unique_ptr<GenericSegment>> segments;
    // Anything after the segments is not of this layout either.
    if (vorReadTVO92Segments(in, design, segments) || in.bytesLeft() != 0 || segments.empty()) {
        gSegmentColorData.setSegmentColor(colourCount);
        return 0;
    }
    savedPalette_ = design.getPalette();
    for (const PFillPattern& p : patterns) gFillManager.addPattern(&design, p);
    initFillPattern(&design, 1);
    std::list<GenericSegment*> read;
    for (auto& s : segments) {
        read.push_back(s.get());
        added.push_back(s.release());
    }
    w->replacePaletteForSegments(palette, read);
    paletteReplaced_ = 1;
    return 1;
}

namespace {

// One outline a paste of a drawing brings: vertex triples in design units
// and the colours its drawing gave it.
struct PastedOutline {
    std::vector<SimplePathLocationTriple> triples;
    int closed = 0;
    ColourInfo colours;
};

// The shapes of a drawing read from SVG as outlines: each subpath of two or
// more nodes one outline, in design units (unitsPerMm), y up as the drawing
// keeps it; a group's members as shapes of their own. Pictures carry none.
void svgPasteOutlines(const platform::corel::Shape& shape, double unitsPerMm, std::vector<PastedOutline>& out,
                      int depth) {
    using namespace platform::corel;
    constexpr int kSvgPasteMaxDepth = 64;
    if (depth > kSvgPasteMaxDepth || shape.kind == kBitmapShape) return;
    for (const ShapePtr& member : shape.members)
        if (member) svgPasteOutlines(*member, unitsPerMm, out, depth + 1);
    ColourInfo colours;
    colours.colour[0] = RGB(shape.outlineColour.r, shape.outlineColour.g, shape.outlineColour.b);
    colours.present[0] = shape.outlineType != 0 ? 1 : 0;
    colours.colour[1] = RGB(shape.fillColour.r, shape.fillColour.g, shape.fillColour.b);
    colours.present[1] = shape.fillType != kNoFill ? 1 : 0;
    if (!colours.present[0] && !colours.present[1]) colours.kind = ColourInfo::kNotUsed;
    auto at = [&](const Point2& p) { return DPoint(p.x * unitsPerMm, p.y * unitsPerMm); };
    for (const SubPath& path : shape.curve.subPaths) {
        size_t n = path.nodes.size();
        if (n < 2) continue;
        // A closed subpath ends on its first node, which it does not repeat
        // as a vertex.
        const bool closed = path.closed && n > 2;
        if (closed) --n;
        auto piece = [&](size_t i) { return i < path.segments.size() ? path.segments[i] : Segment{}; };
        PastedOutline outline;
        outline.closed = closed ? 1 : 0;
        outline.colours = colours;
        for (size_t i = 0; i < n; ++i) {
            const DPoint vertex = at(path.nodes[i]);
            DPoint in = vertex, outHandle = vertex;
            const size_t before = i > 0 ? i - 1 : (closed ? n - 1 : SIZE_MAX);
            if (before != SIZE_MAX && piece(before).curve) in = at(piece(before).c2);
            if ((i + 1 < path.nodes.size()) && piece(i).curve) outHandle = at(piece(i).c1);
            outline.triples.emplace_back(in, vertex, outHandle, 1);
        }
        // Numbers too large for a design are no outline to sew.
        const auto finite = [](const DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); };
        if (std::all_of(outline.triples.begin(), outline.triples.end(), [&](const SimplePathLocationTriple& t) {
                return finite(t.in) && finite(t.vertex) && finite(t.out);
            }))
            out.push_back(std::move(outline));
    }
}

// Makes artwork segments of a drawing's outlines, placed in the view: 1, or 0
// when none is to be sewn.
int otlPasteOutlines(UnifiedWindow* w, std::vector<PastedOutline>& outlines, std::vector<GenericSegment*>& added) {
    UnifiedDesign& design = *w->getUnifiedDesign();
    DPoint lo(0, 0), hi(0, 0);
    bool boxed = false;
    std::vector<std::unique_ptr<PathSeg>> made;
    for (PastedOutline& outline : outlines) {
        for (const SimplePathLocationTriple& t : outline.triples) {
            if (!boxed) lo = hi = t.vertex;
            boxed = true;
            lo = DPoint(std::min(lo.x, t.vertex.x), std::min(lo.y, t.vertex.y));
            hi = DPoint(std::max(hi.x, t.vertex.x), std::max(hi.y, t.vertex.y));
        }
        if (outline.colours.kind == ColourInfo::kNotUsed) continue;
        auto seg = std::make_unique<PathSeg>();
        seg->addSimplePath(design.adoptSimplePath(std::make_unique<SimplePath>(outline.triples, outline.closed)));
        StitchClientBase* client = PathSegGlobals::createStitchClient(SCT_Artwork, *seg->getStitchClientPath());
        if (!client) continue;
        design.adoptStitchClient(std::unique_ptr<StitchClientBase>(client));
        seg->addStitchClient(client);
        seg->assignIdentityXForm();
        ColourInfo colours = outline.colours;
        if (colours.present[0] || colours.present[1]) {
            if (!colours.present[0]) {
                colours.colour[0] = colours.colour[1];
                colours.present[0] = 1;
            }
            StitchClientQuery_GetColours::Result result;
            for (int k = 0; k < 2; ++k) {
                result.colour[k] = colours.colour[k];
                result.present[k] = colours.present[k];
            }
            if (auto* art = dynamic_cast<GenericStitchClient*>(client)) art->setColours(result);
        }
        made.push_back(std::move(seg));
    }
    if (made.empty()) return 0;
    // Smaller than the view, the artwork lands in its middle; else on its
    // lower-left corner.
    const float* view = w->getViewExtent();
    const double left = view[0], top = view[1], right = view[2], bottom = view[3];
    DVector offset;
    if (right - left > hi.x - lo.x && top - bottom > hi.y - lo.y)
        offset = DVector(((left + right) - (lo.x + hi.x)) / 2, ((bottom + top) - (lo.y + hi.y)) / 2);
    else
        offset = DVector(left - lo.x, bottom - lo.y);
    // The outlines are sewn with the window's current thread (needles count
    // from 1, the current needle is a palette entry), as any new segment is.
    const int needle = std::max(w->getCurrentNeedle(), 0) + 1;
    for (auto& seg : made) {
        seg->moveSeg(offset);
        seg->setVirtualNeedle(needle);
        added.push_back(seg.release());
    }
    return 1;
}

}  // namespace

int POtlClipboardEdit::pasteMetafile(const std::string& bytes, std::vector<GenericSegment*>& added) {
    std::unique_ptr<std::vector<MFileOutline>> figures =
        VeFileUtils::CreateOutlinesFromMFile(bytes.data(), bytes.size());
    if (!figures) return 0;
    std::vector<PastedOutline> outlines;
    for (MFileOutline& figure : *figures) {
        PastedOutline outline;
        outline.triples = std::move(figure.triples);
        outline.colours = figure.colours;
        // A figure of fewer than two vertices is no outline to sew.
        if (outline.triples.size() < 2) continue;
        outline.closed = outline.triples.front() == outline.triples.back() ? 1 : 0;
        if (outline.closed) outline.triples.erase(outline.triples.begin());
        outlines.push_back(std::move(outline));
    }
    if (!otlPasteOutlines(window(), outlines, added)) return 0;
    paletteReplaced_ = 0;
    return 1;
}

int POtlClipboardEdit::pasteSvg(const std::string& text, std::vector<GenericSegment*>& added) {
    platform::corel::Document drawing;
    std::string why;
    if (!platform::corel::readSvg(text, drawing, why)) return 0;
    UnifiedWindow* w = window();
    const double factor = w->getUnifiedDesign()->getUnitFactor();
    const double unitsPerMm = 10.0 * (factor > 0 ? factor : 1.0);
    std::vector<PastedOutline> outlines;
    for (const platform::corel::ShapePtr& shape : drawing.allShapes())
        if (shape) svgPasteOutlines(*shape, unitsPerMm, outlines, 0);
    if (!otlPasteOutlines(window(), outlines, added)) return 0;
    paletteReplaced_ = 0;
    return 1;
}

int POtlClipboardEdit::paste() {
    UnifiedWindow* w = window();
    if (!w) return 0;
    UnifiedDesign& design = *w->getUnifiedDesign();
    int index = design.numSegs();
    if (PSelection* selection = w->getSelection(0))
        for (GenericSegment* s : selection->getSegments())
            if (s && s->getIndex() >= 0) index = std::min(index, s->getIndex());

    PClipboard* clipboard = PClipboard::getClipboard();
    if (!clipboard->open(getOwner())) return 0;
    bool found = false;
    std::vector<GenericSegment*> added;
    int done = 0;
    if (clipboard->isFormatAvailable(getFormat())) {
        std::string record = clipboard->getData(getFormat(), &found);
        clipboard->close();
        done = found && pasteRecord(std::move(record), added);
    } else if (const UINT svg = clipboard->registerFormat(kSvgClipboardFormatName); clipboard->isFormatAvailable(svg)) {
        // A drawing another program copied.
        const std::string text = clipboard->getData(svg, &found);
        clipboard->close();
        done = found && pasteSvg(text, added);
    } else if (clipboard->isFormatAvailable(PClipboard::kEnhMetafileFormat)) {
        const std::string bytes = clipboard->getData(PClipboard::kEnhMetafileFormat, &found);
        clipboard->close();
        done = found && pasteMetafile(bytes, added);
    } else {
        clipboard->close();
    }
    if (!done) {
        for (GenericSegment* s : added) delete s;
        return 0;
    }
    PList<GenericSegment*> list;
    for (GenericSegment* s : added) list.add(s);
    w->addSegments(list, index, 0, 1, 1);
    regenerateAfterClipboard(window_);
    return 1;
}

int POtlClipboardEdit::undoPaste() {
    UnifiedWindow* w = window();
    if (!w) return 0;
    if (PSelection* selection = w->getSelection(0)) {
        PSelection pasted(*selection);
        w->deleteSegments(&pasted);
    }
    if (paletteReplaced_) w->setDesignPalette(savedPalette_);
    paletteReplaced_ = 1;
    regenerateAfterClipboard(window_);
    return 1;
}
