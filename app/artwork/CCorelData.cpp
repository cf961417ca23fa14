/*
 * Moves shapes between a drawing, reached through late-bound automation calls, and a list of plain
 * records. Reading walks the layer's shapes and builds each record with addShape, addSubPath,
 * addSegment and closeSubPath; writing turns the records back into curves on a layer. Both put the
 * view aside first, wrap their changes in one command group and bring the view back even after a
 * failure. A scale with a flipped y axis converts between the drawing's coordinates and the
 * records'. A text field on each shape, named by fieldName, carries its ID. Failed calls are
 * caught here and show as 0, an empty text, readFailed or a message box.
 */
#include "artwork/CCorelData.h"
#include "besko/geometry.h"
#include "files/CCustomFileDialog.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "mfc/CFileDialog.h"
#include "win32/windows.h"
#include <cctype>

using platform::corel::Arg;
using platform::corel::CallFailed;
using platform::corel::Dispatch;

namespace {

constexpr int kExportShapesText = 3145;
constexpr int kImportSegmentsText = 3146;
constexpr int kCorelDataWarningCaption = 3143;
constexpr int kNoNameOrType = 3390;
constexpr int kSaveTitle = 3389;
constexpr int kExportName = 3388;
constexpr int kSaveFailed = 3391;
constexpr int kImportFailed = 3392;
constexpr int kVectorFiles = 3139, kBitmapFiles = 522, kAllFiles = 716;

// The save dialog's filters (description, pattern), the first the default.
// The drawing type is offered too: the dialog gives a typed extension only
// of an offered type, so a drawing could not be chosen otherwise.
constexpr struct {
    // The number is a string resource for the filter's name. Each pattern offered here needs an
    // entry in kExportFilters too, or saveDocument turns the chosen type down.
    int description;
    const char* pattern;
} kSaveFilters[] = {{3131, "*.cdr"}, {3130, "*.ai"},  {3132, "*.wmf"}, {2054, "*.emf"},
                    {3134, "*.bmp"}, {3135, "*.jpg"}, {3136, "*.png"}, {3137, "*.gif"},
                    {3138, "*.plt"}, {518, "*.dxf"},  {3393, "*.svg"}};

// The export filter number of each extension the drawing saves.
constexpr struct {
    const char* pattern;
    int32_t filter;
} kExportFilters[] = {{"*.cdr", 1795}, {"*.ai", 1305},  {"*.wmf", 1294}, {"*.emf", 1300},
                      {"*.dxf", 1296}, {"*.bmp", 769},  {"*.jpg", 774},  {"*.png", 802},
                      {"*.gif", 773},  {"*.plt", 1281}, {"*.svg", 1299}};
constexpr int32_t kCdrFilter = 1795;

// Members of the drawing's objects (dispatch ids 0x6002nnnn).
namespace doc_ {
constexpr int application = 0x0000, page = 0x000A, layer = 0x000B, window = 0x000D, fields = 0x004C,
              exchangeMode = 0x0013, beginGroup = 0x0023, endGroup = 0x0024;
}  // namespace doc_
namespace app_ {
constexpr int selection = 0x0029, newCurve = 0x004F, language = 0x006C;
}  // namespace app_
// Ranges, sub-paths, segments and nodes all give their count through this same member.
constexpr int kCount = 0x0004;

PString corelDataText(int id) { return getStringResManager()->get(id); }

// Texts cross as wide strings; ours are 8-bit.
std::wstring wide(const PString& s) {
    std::wstring out;
    // The step through unsigned char keeps bytes above 127 from being sign-extended: 0xE9 becomes
    // 0x00E9, not 0xFFE9.
    for (char c : s.str()) out += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return out;
}
PString narrow(const std::wstring& s) {
    std::string out;
    // Characters from 256 up have no 8-bit form and turn into a question mark, so such a text does
    // not survive the way there and back.
    for (wchar_t c : s) out += c < 256 ? static_cast<char>(c) : '?';
    return PString(out);
}

Dispatch currentRange(const Dispatch& doc) { return doc.object(doc_::layer).object(0x0004).call(0x0006, {}); }

Dispatch selectionRange(const Dispatch& doc) { return doc.object(doc_::application).object(app_::selection); }

// The shape's position in the range, counted from 1; readShapes takes 0 to mean that the shape is
// not in it.
int32_t rangePosition(const Dispatch& range, const Dispatch& shape) {
    VARIANT v = range.invoke(platform::corel::memberId(0x0007), DISPATCH_METHOD, {Arg(shape)});
    return platform::corel::takeLong(v);
}

CorelPoint position(const Dispatch& node) {
    CorelPoint p;
    // The drawing writes both coordinates through the pointers, in its own units; scaling is left
    // to the caller.
    node.run(0x0011, {&p.x, &p.y});
    return p;
}

int32_t packedRgb(const Dispatch& colour) {
    // Has to run before the components are read; writeRecords makes the same call before it sets
    // them. Red ends up in the lowest byte: 255, 128, 0 gives 0x0080FF.
    colour.run(0x000A);
    return (colour.getLong(0x0004) & 0xFF) | (colour.getLong(0x0006) & 0xFF) << 8 |
           (colour.getLong(0x0008) & 0xFF) << 16;
}

bool isReadKind(int kind) { return kind == 1 || kind == 2 || kind == 3 || kind == 4 || kind == 6 || kind == 26; }

// Ends a command group; a failure here changes nothing more.
void endGroup(const Dispatch& doc) {
    try {
        doc.run(doc_::endGroup);
    } catch (const CallFailed&) {
    }
}

}  // namespace

CCorelData::CCorelData() = default;
CCorelData::~CCorelData() = default;

void CCorelData::clearShapes() { shapes.clear(); }

void CCorelData::addShape(int32_t colour, const char* idText, double outlineWidth, int filled, int hairline,
                          int32_t staticId) {
    CorelShape s;
    s.colour = colour;
    s.idText = idText ? PString(idText) : PString();
    s.outlineWidth = outlineWidth;
    s.filled = filled;
    s.hairline = hairline;
    s.staticId = staticId;
    shapes.push_back(std::move(s));
}

void CCorelData::addSubPath(int closed) {
    // Without a shape to belong to, the sub-path is dropped. addSegment and closeSubPath likewise
    // ignore calls that have no sub-path.
    if (shapes.empty()) return;
    CorelSubPath p;
    p.closed = closed;
    shapes.back().subPaths.push_back(std::move(p));
}

// A record stores nodes with two handles each, while the drawing gives segments, so only the start
// node is added here. The second handle and the end wait in pendingHandle and lastEnd for the next
// call. A segment from (0,0) to (3,1) with handles (1,0) and (2,1) adds the node (0,0) with out
// handle (1,0); (2,1) becomes the in handle of the node that follows.
void CCorelData::addSegment(double sx, double sy, double c1x, double c1y, double c2x, double c2y, double ex,
                            double ey) {
    if (shapes.empty() || shapes.back().subPaths.empty()) return;
    CorelSubPath& p = shapes.back().subPaths.back();
    CorelNode n;
    // The first node has nothing leading to it, so its in handle lies on the node itself and a
    // value left from the previous sub-path is not used.
    n.inHandle = p.nodes.empty() ? CorelPoint{sx, sy} : pendingHandle;
    n.position = {sx, sy};
    n.outHandle = {c1x, c1y};
    p.nodes.push_back(n);
    pendingHandle = {c2x, c2y};
    lastEnd = {ex, ey};
}

// Adds the end node that addSegment held back, so 3 segments give 4 nodes. It is needed for open
// and closed sub-paths alike, and before the next addSubPath, or the last end is lost.
void CCorelData::closeSubPath() {
    if (shapes.empty() || shapes.back().subPaths.empty()) return;
    CorelNode n;
    n.inHandle = pendingHandle;
    n.position = lastEnd;
    n.outHandle = lastEnd;
    shapes.back().subPaths.back().nodes.push_back(n);
}

// Adds to the records already held, so a fresh read needs clearShapes first, and the answer counts
// the earlier records too. A failure shows in readFailed, not in the answer.
int CCorelData::readShapes(const Document& doc, int selectionOnly) {
    readFailed = 0;
    if (!doc.valid()) return 0;
    PWaitCursor wait;
    bool begun = false;
    // Records have y running the other way: with a scale of 10, the point (1,2) becomes (10,-20).
    // writeRecords holds the inverse, and the two must change together.
    auto scaled = [this](CorelPoint p) { return CorelPoint{p.x * scale, p.y * -scale}; };
    try {
        stopPaint(doc);
        doc.run(doc_::beginGroup, {wide(corelDataText(kExportShapesText))});
        begun = true;
        ungroupShapes(doc, selectionOnly);
        doc.put(doc_::exchangeMode, 3);
        Dispatch range = currentRange(doc);
        if (selectionOnly) {
            Dispatch selection = selectionRange(doc);
            // Goes backwards because taking out an entry moves the ones after it down; forwards,
            // the entry following each removed one would be passed over.
            for (int i = range.getLong(kCount); i >= 1; --i)
                if (rangePosition(selection, range.item(i)) == 0) range.run(0x0006, {i});
        }
        const int count = range.getLong(kCount);
        // The records come out in reverse order of the range: with 3 items, item 3 is read first
        // and item 1 last.
        for (int i = count; i >= 1; --i) {
            Dispatch shape = range.item(i);
            const int kind = shape.getLong(0x0014);
            if (!isReadKind(kind)) continue;
            Dispatch outline = shape.object(0x0015);
            const bool hasOutline = outline.getLong(0x0005) != 0;
            Dispatch fill = shape.object(0x0016);
            int fillType = fill.getLong(0x0000);
            if (kind != 3) shape.run(0x0003);
            Dispatch curve;
            try {
                curve = shape.object(0x0085);
            } catch (const CallFailed&) {
                continue;  // no display curve: only this shape is skipped
            }
            if (!curve.valid()) continue;
            // A curve with this flag off counts as unfilled whatever its fill says, kind 26
            // excepted. writeRecords sets the same flag on filled records.
            if (!curve.getBool(0x0004) && kind != 26) fillType = 0;
            Dispatch colour;
            double width = 0;
            int hairline = 0, filled = 0;
            if (hasOutline) {
                colour = outline.object(0x0002);
                width = outline.getDouble(0x0000);
                // A width of 0.05 is a hairline, 0.08 is not. A shape without an outline keeps
                // width 0 and is no hairline either.
                hairline = width < 0.08 ? 1 : 0;
            }
            // A record has one colour, so the fill's wins over the outline's: a red outline round
            // a blue fill is recorded as blue, filled, with the outline's width kept. Fill types
            // other than 1 and 2 leave the outline's colour and count as unfilled.
            if (fillType == 1) {
                colour = fill.object(0x0001);
                filled = 1;
            } else if (fillType == 2) {
                colour = fill.object(0x0003).object(0x0015);
                filled = 1;
            }
            // With neither an outline nor a readable fill there is no colour object, and the
            // colour is 0.
            const int32_t rgb = colour.valid() ? packedRgb(colour) : 0;
            addShape(rgb, getShapeId(shape).c_str(), width, filled, hairline, shape.getLong(0x0002));
            Dispatch subPaths = curve.object(0x0001);
            const int paths = subPaths.getLong(kCount);
            for (int j = 1; j <= paths; ++j) {
                Dispatch sub = subPaths.item(j);
                addSubPath(sub.getBool(0x0006) ? 1 : 0);
                Dispatch segments = sub.object(0x0003);
                const int m = segments.getLong(kCount);
                if (m == 0) {
                    // A lone node: no piece leads to it, so it is its own end.
                    CorelPoint p = scaled(position(sub.object(0x0023)));
                    pendingHandle = lastEnd = p;
                }
                for (int k = 1; k <= m; ++k) {
                    Dispatch segment = segments.item(k);
                    CorelPoint start = position(segment.object(0x0019));
                    // The last segment takes its end from the sub-path's own end node rather than
                    // from the segment.
                    CorelPoint end = position(k == m ? sub.object(0x0024) : segment.object(0x001A));
                    // Unless the segment is of type 1, the handles stay on its two ends, which
                    // describes a straight piece.
                    CorelPoint c1 = start, c2 = end;
                    if (segment.getLong(0x0002) == 1) {
                        segment.run(0x0029, {&c1.x, &c1.y});
                        segment.run(0x002B, {&c2.x, &c2.y});
                    }
                    start = scaled(start), c1 = scaled(c1), c2 = scaled(c2), end = scaled(end);
                    addSegment(start.x, start.y, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
                }
                closeSubPath();
            }
        }
    } catch (const CallFailed&) {
        // Records added before the failure stay in the list, and the last may lack some of its
        // sub-paths, so callers must look at readFailed before using them.
        readFailed = 1;
    }
    try {
        resumePaint(doc);
    } catch (const CallFailed&) {
    }
    // Only a group that was really opened is ended, so that beginnings and ends stay paired.
    if (begun) endGroup(doc);
    return static_cast<int>(shapes.size());
}

// Takes a shape, not the document. A missing field, an empty one and a failed call all give an
// empty text.
PString CCorelData::getShapeId(const Document& shape) {
    try {
        Dispatch item = shape.object(0x0066).item(wide(fieldName));
        if (!item.valid()) return PString();
        return narrow(item.getValueText());
    } catch (const CallFailed&) {
        return PString();
    }
}

// Works through the page, while currentRange works through the layer. A failure is swallowed, so
// readShapes carries on with the shapes as they are.
void CCorelData::ungroupShapes(const Document& doc, int selectionOnly) {
    if (!doc.valid()) return;
    try {
        Dispatch all = doc.object(doc_::page).object(0x0005).call(0x0006, {});
        if (selectionOnly) {
            Dispatch selection = selectionRange(doc);
            selection.run(0x005E);
            selection.run(0x0020);
            all.run(0x003F);
            selection.run(0x0008);
        } else {
            all.run(0x005E);
            all.run(0x0020);
        }
    } catch (const CallFailed&) {
    }
}

// A failed call also answers 0, so callers cannot tell it from an empty drawing.
int CCorelData::getShapeCount(const Document& doc, int selectionOnly) {
    if (!doc.valid()) return 0;
    try {
        return selectionOnly ? selectionRange(doc).getLong(kCount) : currentRange(doc).getLong(kCount);
    } catch (const CallFailed&) {
        return 0;
    }
}

// Painting is not switched off; the view is moved so far away that the layer's shapes fall outside
// it and need no redrawing. With an origin of 100 and a width of 200, the new x is 100 - 10200 =
// -10100. The zoom stays the same. Each call needs a resumePaint after it, or the user is left
// looking at an empty area.
void CCorelData::stopPaint(const Document& doc) {
    if (!doc.valid()) return;
    try {
        Dispatch view = doc.object(doc_::window).object(0x0019);
        double x = 0, y = 0, w = 0, h = 0;
        currentRange(doc).run(0x0044, {&x, &y, &w, &h, true});
        const double ox = view.getDouble(0x0004), oy = view.getDouble(0x0006), zoom = view.getDouble(0x0008);
        view.run(0x0012, {ox - (w + 10000), oy - (h + 10000), zoom});
    } catch (const CallFailed&) {
    }
}

// stopPaint does not store where the view was, so this resets the view instead of returning to the
// earlier origin.
void CCorelData::resumePaint(const Document& doc) {
    if (doc.valid()) resetView(doc);
}

void CCorelData::resetView(const Document& doc) {
    if (!doc.valid()) return;
    try {
        doc.object(doc_::window).object(0x0019).run(0x0010);
    } catch (const CallFailed&) {
    }
}

// Chooses the field that carries the IDs and stores its name in fieldName, which the reading and
// writing of IDs use from then on. It therefore has to run before them.
int CCorelData::setupField(const Document& doc) {
    if (!doc.valid()) return 0;
    try {
        std::string language = narrow(doc.object(doc_::application).getText(app_::language)).str();
        // Only the last two letters count, in capitals: a text ending in "en" gives "EN". A
        // shorter text is taken whole.
        std::string last = language.size() > 2 ? language.substr(language.size() - 2) : language;
        for (char& c : last) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (last != "EN") {
            // For other languages the field "Name" is used and none is created, so nothing is
            // removed either.
            fieldName = "Name";
            return 1;
        }
        // An older field of that name goes first, so the new one is not added beside it; if it
        // cannot be removed, none is added.
        if (!removeField(doc)) return 0;
        doc.object(doc_::fields).call(0x0005, {wide(fieldName), L"", true, true, false});
        return 1;
    } catch (const CallFailed&) {
        return 0;
    }
}

// Each call has its own try because a failure means something different each time. Without the
// field list the answer is 0; a field that is not found is as good as removed and gives 1; a
// removal that is refused gives 0.
int CCorelData::removeField(const Document& doc) {
    if (!doc.valid()) return 0;
    Dispatch fields;
    try {
        fields = doc.object(doc_::fields);
    } catch (const CallFailed&) {
        return 0;
    }
    Dispatch field;
    try {
        field = fields.item(wide(fieldName));
    } catch (const CallFailed&) {
        return 1;
    }
    if (!field.valid()) return 1;
    try {
        field.run(0x000F);
    } catch (const CallFailed&) {
        return 0;
    }
    return 1;
}

// Failures stop here on purpose: in writeRecords a shape that refuses its ID text must not undo
// the whole write.
void CCorelData::setShapeIdDirect(const Document& shape, const PString& idText) {
    try {
        Dispatch item = shape.object(0x0066).item(wide(fieldName));
        if (item.valid()) item.putValue(wide(idText));
    } catch (const CallFailed&) {
    }
}

void CCorelData::setShapeId(const Document& doc, int32_t staticId, const PString& idText) {
    if (!doc.valid()) return;
    try {
        // Searches the layer by the static ID alone, the number readShapes stored in the record;
        // the name is left empty.
        Dispatch shape = doc.object(doc_::layer).call(0x0025, {L"", 0, staticId, false});
        if (shape.valid()) setShapeIdDirect(shape, idText);
    } catch (const CallFailed&) {
    }
}

// The first failing shape ends the loop, and the shapes not reached keep their text.
void CCorelData::clearFieldValues(const Document& doc, int selectionOnly) {
    if (!doc.valid()) return;
    try {
        Dispatch range = selectionOnly ? selectionRange(doc) : currentRange(doc);
        for (int i = range.getLong(kCount); i >= 1; --i) {
            Dispatch item = range.item(i).object(0x0066).item(wide(fieldName));
            if (item.valid()) item.putValue(L"");
        }
    } catch (const CallFailed&) {
    }
}

// Lets CallFailed through to writeShapes, which does the tidying up. The answer is the number of
// records, including those skipped because they hold no nodes.
int CCorelData::writeRecords(const Document& doc, const Document& layer) {
    Dispatch app = doc.object(doc_::application);
    // With a scale of zero the coordinates pass unchanged, since dividing by it is not possible.
    const bool convert = !IS_ZERO(scale, 1e-9);
    // Half a record unit, expressed in the drawing's units, because the points are compared after
    // conversion: a scale of 10 gives 0.05.
    const double tolerance = convert ? 0.5 / scale : 0.5;
    auto back = [&](CorelPoint p) { return convert ? CorelPoint{p.x / scale, p.y / -scale} : p; };
    auto near = [&](CorelPoint a, CorelPoint b) {
        return IS_EQUAL(a.x, b.x, tolerance) && IS_EQUAL(a.y, b.y, tolerance);
    };
    for (const CorelShape& record : shapes) {
        Dispatch curve = app.call(app_::newCurve, {doc});
        for (size_t s = 0; s < record.subPaths.size(); ++s) {
            const CorelSubPath& path = record.subPaths[s];
            Dispatch sub;
            for (size_t i = 0; i < path.nodes.size(); ++i) {
                const CorelPoint pos = back(path.nodes[i].position);
                if (i == 0) {
                    sub = curve.call(0x0007, {pos.x, pos.y});
                    // A lone node gets a piece of no length from itself to itself, so that the
                    // sub-path does not stay without a segment.
                    if (path.nodes.size() == 1) sub.run(0x0016, {pos.x, pos.y, false});
                    continue;
                }
                // The piece leading to node i is shaped by the out handle of the node before it
                // and the in handle of node i.
                const CorelPoint p = back(path.nodes[i - 1].outHandle);
                const CorelPoint q = back(path.nodes[i].inHandle);
                // A line is used when both handles lie on the end node within the tolerance;
                // otherwise the piece goes over as a curve with its handles.
                if (near(pos, p) && near(pos, q))
                    sub.run(0x0016, {pos.x, pos.y, false});
                else
                    sub.run(0x0028, {pos.x, pos.y, p.x, p.y, q.x, q.y, false});
            }
            if (s + 1 == record.subPaths.size() && sub.valid() && sub.object(0x0002).getLong(kCount) > 2) {
                const CorelPoint first = position(sub.object(0x0023));
                const CorelPoint last = position(sub.object(0x0024));
                if (first.x == last.x && first.y == last.y) sub.put(0x0006, true);
            }
        }
        if (record.filled) curve.put(0x0004, true);
        // A record without nodes leaves an empty curve, and no shape is made from it.
        if (curve.object(0x0002).getLong(kCount) < 1) continue;
        Dispatch shape = layer.call(0x0020, {curve});
        Dispatch outline = shape.object(0x0015);
        Dispatch fill = shape.object(0x0016);
        // With no width recorded, the new shape keeps the outline it was created with. The outline
        // is switched on before its width is set.
        if (record.outlineWidth > 0) {
            outline.put(0x0005, 1);
            outline.put(0x0000, record.outlineWidth);
        }
        Dispatch outlineColour = outline.object(0x0002);
        outlineColour.run(0x000A);
        Dispatch fillColour = fill.object(0x0001);
        fillColour.run(0x000A);
        const int32_t r = record.colour & 0xFF, g = (record.colour >> 8) & 0xFF, b = (record.colour >> 16) & 0xFF;
        // The one recorded colour goes to the outline even if the shape is filled, matching the
        // single colour readShapes keeps.
        outlineColour.run(0x0003, {r, g, b});
        if (record.filled) {
            fillColour.run(0x0003, {r, g, b});
            fill.put(0x0001, fillColour);
        } else {
            fill.run(0x000B);
        }
        setShapeIdDirect(shape, record.idText);
    }
    return static_cast<int>(shapes.size());
}

// With replace the layer is exchanged as a whole; without it the records are added to the present
// one. The answer is 0 for an empty list as well as for a failure.
int CCorelData::writeShapes(const Document& doc, int replace) {
    if (!doc.valid()) return 0;
    if (shapes.empty()) {
        // The design is empty: replacing the layer empties it.
        if (replace) clearLayer(doc);
        return 0;
    }
    PWaitCursor wait;
    stopPaint(doc);
    bool begun = false;
    int written = 0;
    Dispatch target;
    bool oldRemoved = false;
    try {
        doc.run(doc_::beginGroup, {wide(corelDataText(kImportSegmentsText))});
        begun = true;
        doc.put(doc_::exchangeMode, 3);
        Dispatch layer = doc.object(doc_::layer);
        if (replace) {
            // A new layer of the same name takes the old one's place only
            // when every record is in it.
            PString name = layer.valid() ? narrow(layer.getText(0x0002)) : PString("Layer 1");
            target = doc.object(doc_::page).call(0x0015, {wide(name)});
            written = writeRecords(doc, target);
            // The old layer goes only after writeRecords has returned, so a failure while writing
            // leaves it untouched.
            if (layer.valid()) layer.run(0x0012);
            // From here on the new layer is the only copy. If the next call fails, the handler
            // must not delete it as well, and this flag prevents that.
            oldRemoved = true;
            target.run(0x0005);
        } else {
            // Shapes written before a failure stay on the layer here; only a replacement is taken
            // back.
            written = writeRecords(doc, layer);
        }
    } catch (const CallFailed&) {
        written = 0;
        if (target.valid() && !oldRemoved) {
            try {
                target.run(0x0012);
            } catch (const CallFailed&) {
            }
        }
    }
    try {
        resumePaint(doc);
    } catch (const CallFailed&) {
    }
    if (begun) endGroup(doc);
    return written;
}

void CCorelData::clearLayer(const Document& doc) {
    if (!doc.valid()) return;
    try {
        Dispatch layer = doc.object(doc_::layer);
        if (!layer.valid()) return;
        // The name is read while the layer still exists, because the new layer created below takes
        // it over.
        std::wstring name = layer.getText(0x0002);
        Dispatch page = doc.object(doc_::page);
        layer.run(0x0012);
        page.call(0x0015, {name}).run(0x0005);
    } catch (const CallFailed&) {
    }
}

namespace {

void warn(HWND owner, int textId) {
    MessageBox(owner, corelDataText(textId).c_str(), corelDataText(kCorelDataWarningCaption).c_str(),
               MB_OK | MB_ICONERROR);
}

}  // namespace

void CCorelData::saveDocument(const Document& doc, HWND owner, const PString& proposedName) {
    if (!doc.valid()) return;
    std::vector<PString> texts;
    for (const auto& f : kSaveFilters) {
        texts.push_back(corelDataText(f.description));
        texts.push_back(f.pattern);
    }
    std::vector<const char*> pairs;
    // The pointers are collected only once texts is complete: a vector that grows may move its
    // strings and leave earlier pointers dangling. texts must also outlive the dialog.
    for (const PString& t : texts) pairs.push_back(t.c_str());
    pairs.push_back("");
    PString path = proposedName.isEmpty() ? corelDataText(kExportName) : proposedName;
    CCustomFileDialog dialog(FALSE);
    if (dialog.chooseFileToSaveFromPairs(path, CString(corelDataText(kSaveTitle).c_str()), pairs.data()) != IDOK)
        return;

    // The file name and extension of the chosen path.
    const int slash = std::max(path.reverseFindChar('/'), path.reverseFindChar('\\'));
    PString file = path.subString(slash + 1);
    const int dot = file.reverseFindChar('.');
    PString extension = dot < 0 ? PString() : file.subString(dot + 1);
    if (dot >= 0) file = file.left(dot);
    // A name such as ".cdr" has nothing before its dot and is refused.
    if (file.isEmpty()) {
        warn(owner, kNoNameOrType);
        return;
    }
    const PString pattern = PString("*.") + extension;
    int32_t filter = 0;
    for (const auto& f : kExportFilters)
        if (pattern == f.pattern) filter = f.filter;
    // A missing extension gives the pattern "*.", which no entry matches, so it ends in the same
    // message as an unknown type.
    if (!filter) {
        warn(owner, kNoNameOrType);
        return;
    }
    try {
        Dispatch options = doc.object(doc_::application).call(0x0047, {});
        options.put(0x0000, filter);
        if (filter == kCdrFilter) options.put(0x0002, 0);
        options.put(0x0008, true);
        options.put(0x000A, true);
        options.put(0x000C, true);
        options.put(0x000E, false);
        options.put(0x0006, 0);
        options.put(0x0004, 3);
        // The drawing gets the full path as chosen; the separated name served only for the checks
        // above.
        doc.run(0x0003, {wide(path), options});
    } catch (const CallFailed&) {
        // The drawing wrote nothing; the user hears of it once.
        warn(owner, kSaveFailed);
    }
}

void CCorelData::importFile(const Document& doc) {
    if (!doc.valid()) return;
    Dispatch layer;
    try {
        // The layer is fetched before the dialog opens, so that the user is not asked for a file
        // when the drawing does not answer.
        layer = doc.object(doc_::layer);
    } catch (const CallFailed&) {
        return;
    }
    const PString filters = corelDataText(kVectorFiles) + "|*.cdr;*.ai;*.wmf;*.emf;*.dxf|" +
                            corelDataText(kBitmapFiles) + "|*.bmp;*.jpg;*.png;*.gif|" + corelDataText(kAllFiles) +
                            "|*.*|";
    CFileDialog dialog(TRUE, "*.cdr", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filters.c_str(), nullptr);
    if (dialog.DoModal() != IDOK) return;
    const CString chosen = dialog.GetPathName();
    try {
        // Thrown so that a missing layer takes the same way out, with the same message, as an
        // import that fails.
        if (!layer.valid()) throw CallFailed{E_POINTER, 0};
        layer.run(0x0015, {wide(PString(static_cast<const char*>(chosen))), 0, Dispatch()});
    } catch (const CallFailed&) {
        warn(nullptr, kImportFailed);
        return;
    }
    // An imported file may bring its own texts in the ID field, and a later conversion could take
    // them for segments of the design. Only the selection is cleared, so this counts on the
    // imported shapes being selected.
    clearFieldValues(doc, 1);
}
