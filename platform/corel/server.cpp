/*
 * Serves drawings as in-place OLE objects whose members are called by number and act on the
 * Document model. installServer registers makeDrawing, which joins a model and a back end in a
 * Session and puts a Drawing in front of it. Calls on the Drawing and on the Obj objects it hands
 * out meet in invokeRef, which orders the arguments, takes queued failures and lets call() switch
 * on the kind in the Ref. The objects share the session, so model and back end outlive the Drawing
 * while one of them is held. The factory, logs and failure queues lie in ServerState.
 */
#include "corel/server.h"
#include "core/platform.h"
#include "win32/memory.h"
#include "win32/menu.h"
#include "win32/windows.h"
#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>

namespace platform::corel {

const CLSID CLSID_Drawing12 = {0x84EF3B71, 0xDCF4, 0x4C34, {0xA2, 0xEA, 0xA1, 0xC6, 0x04, 0x2F, 0xBE, 0x39}};
const CLSID CLSID_Drawing13 = {0x58055C44, 0x23ED, 0x4BB5, {0xB3, 0x21, 0x66, 0x58, 0xA7, 0xA2, 0xA3, 0x9B}};
const CLSID CLSID_Drawing14 = {0xF4A99E7C, 0x77DE, 0x4DE5, {0xB8, 0x26, 0x4B, 0x25, 0x54, 0x9C, 0x97, 0x31}};
// QueryInterface answers this identifier and IDispatch with the same pointer, so a client asking
// for the document's interface gets plain automation calls by number.
const IID IID_DrawingDocument = {0x398C0017, 0x8583, 0x4382, {0xB9, 0xA1, 0x4B, 0xDF, 0x34, 0x75, 0x94, 0xAC}};

// Writes no file: path and filter are noted for a test to read, and the answer is whatever
// saveAnswer holds.
HRESULT FakeBackEnd::save(Document&, const std::wstring& path, int32_t filter) {
    saves.push_back({path, filter});
    return saveAnswer;
}

// Without an importer the call fails before the model is touched. Imported shapes get fresh static
// identifiers, whatever the importer set, and replace the selection, which is where a caller finds
// them afterwards.
HRESULT FakeBackEnd::import(Document& doc, Layer& layer, const std::wstring& path) {
    if (!importer) return E_FAIL;
    std::vector<Shape> made = importer(path);
    doc.selection.clear();
    for (Shape& s : made) {
        auto shape = std::make_shared<Shape>(s);
        shape->staticId = doc.nextStaticId++;
        layer.shapes.push_back(shape);
        doc.selection.push_back(shape);
    }
    return S_OK;
}

namespace {

// One drawing: its model and what stands behind it.
struct Session {
    // Objects hold the Session, not its parts, so the back end is destroyed with the last holder
    // and not when the drawing is closed.
    DocumentPtr doc = std::make_shared<Document>();
    std::unique_ptr<BackEnd> backEnd;
};
using SessionPtr = std::shared_ptr<Session>;

struct ServerState {
    std::function<std::unique_ptr<BackEnd>()> make;
    // Points into the back end owned by the session in last, so makeDrawing sets the two together.
    FakeBackEnd* fake = nullptr;
    // Keeps the newest session alive after its objects are released, so that a test can still read
    // the model. The next drawing takes its place.
    SessionPtr last;
    // Keys are "Shapes.0006" for one kind of object or "0006" for that number on whichever kind is
    // called next; takeFailure uses the queues up from the front.
    std::map<std::string, std::deque<HRESULT>> failures;
    std::vector<std::string> calls;
    // Filled while a drawing is being activated, whether or not calls are being recorded, unlike
    // calls.
    std::vector<std::string> frameCalls;
    int live = 0;
};
ServerState& state() { return platform::processState<ServerState>(); }

enum class K {
    Application,
    Document,
    Page,
    Layer,
    Shapes,
    Range,
    Shape,
    Outline,
    Fill,
    Fountain,
    Colour,
    Curve,
    SubPaths,
    SubPath,
    Segments,
    Segment,
    Nodes,
    Node,
    DataItems,
    DataItem,
    DataFields,
    DataField,
    Window,
    View,
    Options
};
// The enum's value is the index into the table, so the names must keep the order of K. A kind
// added to one and not the other gives wrong names in the log and wrong keys for failures.
const char* kindName(K k) {
    static const char* const names[] = {
        "Application", "Document", "Page",       "Layer",     "Shapes",  "Range",    "Shape",   "Outline", "Fill",
        "Fountain",    "Colour",   "Curve",      "SubPaths",  "SubPath", "Segments", "Segment", "Nodes",   "Node",
        "DataItems",   "DataItem", "DataFields", "DataField", "Window",  "View",     "Options"};
    return names[static_cast<int>(k)];
}

enum ColourOf { kFreeColour, kOutlineColour, kFillColour, kFountainColour };

// What an automation object stands for.
struct Ref {
    // The kind decides which of the fields below are filled; the rest keep their defaults. The
    // pointers are shared, so copying a Ref copies no model data and two references to one shape
    // change the same shape.
    K kind = K::Document;
    SessionPtr session;
    LayerPtr layer;                                // Layer, Shapes of a layer
    ShapePtr shape;                                // Shape, Outline, Fill, Fountain, bound Colour, DataItems, DataItem
    std::shared_ptr<Curve> curve;                  // Curve and everything below it
    // A list of its own, copied when the range is made: removing an entry changes neither the
    // layers nor the selection.
    std::shared_ptr<std::vector<ShapePtr>> range;  // Range
    // Counted from 0, while callers count from 1; oneBased converts. They are positions, not
    // pointers, because the vectors they index can move when they grow.
    int subPath = -1, index = -1;                  // SubPath, Segment, Node (index -1: every node of the curve)
    ColourOf colourOf = kFreeColour;
    std::shared_ptr<Rgb> freeColour;
    std::wstring name;                                   // DataItem, DataField
    std::shared_ptr<std::map<DISPID, VARIANT>> options;  // Options
};

// The arguments of one call, first first.
struct Args {
    // Points into the caller's argument array and so holds only for the length of the call.
    std::vector<VARIANT*> v;
    size_t size() const { return v.size(); }
    // Takes a long, a boolean as 1 or 0, or a double cut towards zero: 2.9 gives 2 and -2.9 gives
    // -2. A missing argument or another type is thrown as an HRESULT, which invokeRef catches and
    // returns.
    int32_t number(size_t i) const {
        if (i >= v.size()) throw DISP_E_BADPARAMCOUNT;
        const VARIANT& a = *v[i];
        if (a.vt == VT_I4) return a.lVal;
        if (a.vt == VT_BOOL) return a.boolVal ? 1 : 0;
        if (a.vt == VT_R8) return static_cast<int32_t>(a.dblVal);
        throw DISP_E_TYPEMISMATCH;
    }
    double real(size_t i) const {
        if (i >= v.size()) throw DISP_E_BADPARAMCOUNT;
        const VARIANT& a = *v[i];
        if (a.vt == VT_R8) return a.dblVal;
        if (a.vt == VT_I4) return a.lVal;
        throw DISP_E_TYPEMISMATCH;
    }
    // The length comes from the BSTR itself, so zero characters inside the text survive. A null
    // BSTR is a valid empty text.
    std::wstring text(size_t i) const {
        if (i >= v.size()) throw DISP_E_BADPARAMCOUNT;
        const VARIANT& a = *v[i];
        if (a.vt != VT_BSTR) throw DISP_E_TYPEMISMATCH;
        return a.bstrVal ? std::wstring(a.bstrVal, SysStringLen(a.bstrVal)) : std::wstring();
    }
    // Accepts a by-reference double with a target and nothing else, as the caller's variable is
    // written directly without conversion.
    void out(size_t i, double value) const {
        if (i >= v.size()) throw DISP_E_BADPARAMCOUNT;
        if (v[i]->vt != (VT_BYREF | VT_R8) || !v[i]->pdblVal) throw DISP_E_TYPEMISMATCH;
        *v[i]->pdblVal = value;
    }
    // Lends the pointer without adding a reference. It is null when the caller passed an empty
    // object, so users test it first.
    IDispatch* object(size_t i) const {
        if (i >= v.size()) throw DISP_E_BADPARAMCOUNT;
        if (v[i]->vt != VT_DISPATCH) throw DISP_E_TYPEMISMATCH;
        return v[i]->pdispVal;
    }
    // Gives the arguments as the log shows them: a long 5, a double 0.5 and a by-reference double
    // become "5,0.5,out". Characters from 0x80 up turn into '?', which keeps the log in ASCII.
    std::string describe() const {
        std::string out;
        for (const VARIANT* a : v) {
            if (!out.empty()) out += ",";
            char buf[64];
            switch (a->vt) {
            case VT_I4: out += std::to_string(a->lVal); break;
            case VT_R8:
                std::snprintf(buf, sizeof buf, "%g", a->dblVal);
                out += buf;
                break;
            case VT_BOOL: out += a->boolVal ? "true" : "false"; break;
            case VT_BSTR:
                for (const OLECHAR* c = a->bstrVal; c && *c; ++c) out += *c < 0x80 ? static_cast<char>(*c) : '?';
                break;
            case VT_DISPATCH: out += a->pdispVal ? "object" : "none"; break;
            default: out += "out"; break;
            }
        }
        return out;
    }
};

// Declared ahead because call() makes and inspects these objects, while Obj needs invokeRef, which
// in turn needs call().
class Obj;
Obj* asObj(IDispatch* d);
const Ref& refOf(Obj* o);
void answerObject(VARIANT* result, Ref ref);

// Like the other answer functions, does nothing when the caller passed no result, so a member can
// be called for its effect alone.
void answerLong(VARIANT* r, int32_t v) {
    if (!r) return;
    r->vt = VT_I4;
    r->lVal = v;
}
void answerReal(VARIANT* r, double v) {
    if (!r) return;
    r->vt = VT_R8;
    r->dblVal = v;
}
void answerBool(VARIANT* r, bool v) {
    if (!r) return;
    r->vt = VT_BOOL;
    // True is -1 in automation, not 1, hence the constants.
    r->boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
}
void answerText(VARIANT* r, const std::wstring& v) {
    if (!r) return;
    r->vt = VT_BSTR;
    // The new string belongs to the caller, who frees it by clearing the VARIANT.
    r->bstrVal = SysAllocString(v.c_str());
}
// A null object tells the caller that there is no such thing without failing the call; members use
// it for a missing layer, shape, field or node.
void answerNone(VARIANT* r) {
    if (!r) return;
    r->vt = VT_DISPATCH;
    r->pdispVal = nullptr;
}

// Passes on the session and nothing more. The caller must add the layer, shape, curve or indices
// that the new kind needs, since call() relies on them.
Ref derive(const Ref& from, K kind) {
    Ref r;
    r.kind = kind;
    r.session = from.session;
    return r;
}

// The result refers into the shape for a bound colour, so setting the components of an outline's
// colour object changes the outline at once.
Rgb& colourOf(const Ref& r) {
    switch (r.colourOf) {
    case kOutlineColour: return r.shape->outlineColour;
    case kFillColour: return r.shape->fillColour;
    case kFountainColour: return r.shape->fountainColour;
    default: return *r.freeColour;
    }
}

// Checks the stored index at the time of use. A reference to a whole curve, with subPath -1, is
// refused here and has to go through nodesOf. The result holds until a subpath is added.
SubPath& subPathOf(const Ref& r) {
    if (r.subPath < 0 || r.subPath >= static_cast<int>(r.curve->subPaths.size())) throw DISP_E_BADINDEX;
    return r.curve->subPaths[r.subPath];
}

// Every node of a curve or subpath as (subpath, node) pairs.
std::vector<std::pair<int, int>> nodesOf(const Ref& r) {
    std::vector<std::pair<int, int>> out;
    for (int s = 0; s < static_cast<int>(r.curve->subPaths.size()); ++s) {
        if (r.subPath >= 0 && s != r.subPath) continue;
        for (int n = 0; n < static_cast<int>(r.curve->subPaths[s].nodes.size()); ++n) out.emplace_back(s, n);
    }
    return out;
}

// With a count of 3, the numbers 1 to 3 give 0 to 2, while 0 and 4 throw. Testing for less than 1
// first keeps a negative number from becoming a huge unsigned one.
int32_t oneBased(const Args& a, size_t count) {
    int32_t i = a.number(0);
    if (i < 1 || static_cast<size_t>(i) > count) throw DISP_E_BADINDEX;
    return i - 1;
}

// Puts a group's members where the group stood, both on its layer and in the selection, so the
// stacking order is kept: A, G, B with G holding X and Y becomes A, X, Y, B. The recursion then
// dissolves groups among the members.
void ungroup(Document& doc, const std::vector<ShapePtr>& shapes) {
    for (const ShapePtr& s : shapes) {
        if (s->kind != kGroupShape) continue;
        for (auto& layer : doc.layers) {
            auto it = std::find(layer->shapes.begin(), layer->shapes.end(), s);
            if (it == layer->shapes.end()) continue;
            std::vector<ShapePtr> members = s->members;
            // The erase invalidates the old iterator and answers the place of what followed the
            // group, which is where the members go in.
            it = layer->shapes.erase(it);
            layer->shapes.insert(it, members.begin(), members.end());
            auto sel = std::find(doc.selection.begin(), doc.selection.end(), s);
            if (sel != doc.selection.end()) {
                sel = doc.selection.erase(sel);
                doc.selection.insert(sel, members.begin(), members.end());
            }
            ungroup(doc, members);
            break;
        }
    }
}

// Keeps the rule of n nodes to n - 1 segments: on an empty subpath the point becomes the first
// node, and the curve flag and control points are dropped.
void appendPiece(SubPath& p, Point2 to, bool curve, Point2 c1, Point2 c2) {
    if (p.nodes.empty()) {
        p.nodes.push_back(to);
        return;
    }
    p.segments.push_back({curve, c1, c2});
    p.nodes.push_back(to);
}

// Closing adds a line back to the start when the ends differ: (0,0), (1,0), (1,1) gets a fourth
// node (0,0) and a third segment. Ends that are exactly equal get no node, so closing twice adds
// nothing more. Opening clears the flag but keeps the closing line.
void setClosed(SubPath& p, bool closed) {
    if (closed && !p.nodes.empty() && !(p.nodes.back() == p.nodes.front()))
        appendPiece(p, p.nodes.front(), false, {}, {});
    p.closed = closed;
}

// The members of each object kind; a member not here answers
// DISP_E_MEMBERNOTFOUND.
void call(const Ref& r, int n, uint16_t flags, const Args& a, VARIANT* out) {
    // One number serves for reading and writing a property, and this flag parts the two. Members
    // without a put branch ignore it.
    const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
    Session& session = *r.session;
    Document& doc = *session.doc;
    switch (r.kind) {
    case K::Document:
        switch (n) {
        case 0x0000: return answerObject(out, derive(r, K::Application));
        case 0x000A: return answerObject(out, derive(r, K::Page));
        case 0x000B: {
            // The model is brought up to date here and by the menu's Reload, not at each read, so
            // a client asks for the current layer to see what the drawing program saved.
            session.backEnd->refresh(doc);
            if (!doc.current) return answerNone(out);
            Ref l = derive(r, K::Layer);
            l.layer = doc.current;
            return answerObject(out, l);
        }
        case 0x000D: return answerObject(out, derive(r, K::Window));
        case 0x004C: return answerObject(out, derive(r, K::DataFields));
        case 0x0013:
            if (put)
                doc.property13 = a.number(0);
            else
                answerLong(out, doc.property13);
            return;
        case 0x0023: doc.openGroups.push_back(a.text(0)); return;
        // Groups nest, and the back end hears of changes when the outermost one ends, so a batch
        // of calls leads to one write. Begin, begin, end, end gives one changed() and two counted
        // ends. Changes made outside a group are not reported to it. An end without a begin
        // throws.
        case 0x0024:
            if (doc.openGroups.empty()) throw E_UNEXPECTED;
            doc.openGroups.pop_back();
            ++doc.groupsEnded;
            if (doc.openGroups.empty()) session.backEnd->changed(doc);
            return;
        case 0x0003: {
            int32_t filter = 0;
            // The options object must be passed but may be null. The filter number is its value
            // under member 0, asked for through Invoke so that the object need not be one of this
            // server's. When there is no object or no long to be had, the filter stays 0.
            if (IDispatch* d = a.object(1)) {
                VARIANT v;
                DISPPARAMS none;
                if (SUCCEEDED(d->Invoke(0x60020000, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &v, nullptr, nullptr)) &&
                    v.vt == VT_I4)
                    filter = v.lVal;
                VariantClear(&v);
            }
            HRESULT h = session.backEnd->save(doc, a.text(0), filter);
            // Thrown so that invokeRef hands the caller the back end's own code.
            if (FAILED(h)) throw h;
            return;
        }
        }
        break;
    case K::Application:
        switch (n) {
        case 0x0029: {
            Ref s = derive(r, K::Range);
            s.range = std::make_shared<std::vector<ShapePtr>>(doc.selection);
            return answerObject(out, s);
        }
        case 0x004F: {
            // This curve belongs to no shape. It is built up by the caller and takes effect when a
            // layer's member 0x0020 copies it into a new shape.
            Ref c = derive(r, K::Curve);
            c.curve = std::make_shared<Curve>();
            return answerObject(out, c);
        }
        case 0x0047: {
            Ref o = derive(r, K::Options);
            o.options = std::make_shared<std::map<DISPID, VARIANT>>();
            return answerObject(out, o);
        }
        case 0x006C: return answerText(out, session.backEnd->languageText());
        }
        break;
    case K::Page:
        switch (n) {
        case 0x0005: return answerObject(out, derive(r, K::Shapes));
        case 0x0015: {
            Ref l = derive(r, K::Layer);
            l.layer = std::make_shared<Layer>();
            l.layer->name = a.text(0);
            // The layer goes last in the list and does not become the current one; its own member
            // 0x0005 does that.
            doc.layers.push_back(l.layer);
            return answerObject(out, l);
        }
        }
        break;
    case K::Layer:
        switch (n) {
        case 0x0002: return answerText(out, r.layer->name);
        case 0x0012: {
            auto it = std::find(doc.layers.begin(), doc.layers.end(), r.layer);
            // A Layer object can be held after its layer was removed; removing it again finds
            // nothing in the list and fails.
            if (it == doc.layers.end()) throw E_UNEXPECTED;
            doc.layers.erase(it);
            // The selection must not go on naming shapes that the document has lost.
            for (const ShapePtr& s : r.layer->shapes) std::erase(doc.selection, s);
            // Keeps current on a listed layer or on none. After the last layer is gone it is null,
            // which member 0x000B answers with no object and addShape answers by making a layer.
            if (doc.current == r.layer) doc.current = doc.layers.empty() ? nullptr : doc.layers.front();
            return;
        }
        case 0x0005: doc.current = r.layer; return;
        case 0x0004: {
            Ref s = derive(r, K::Shapes);
            s.layer = r.layer;
            return answerObject(out, s);
        }
        case 0x0020: {
            Obj* curve = asObj(a.object(0));
            if (!curve) throw E_INVALIDARG;
            const Ref& c = refOf(curve);
            if (c.kind != K::Curve) throw DISP_E_TYPEMISMATCH;
            Shape shape;
            shape.kind = kCurveShape;
            // A copy, so the caller may go on editing its free curve or use it for further shapes
            // without changing this one.
            shape.curve = *c.curve;
            auto made = std::make_shared<Shape>(shape);
            made->staticId = doc.nextStaticId++;
            r.layer->shapes.push_back(made);
            Ref s = derive(r, K::Shape);
            s.shape = made;
            return answerObject(out, s);
        }
        case 0x0025: {
            // The first two arguments are not looked at; the third is the static identifier. The
            // search covers the shapes directly on this layer.
            int32_t id = a.number(2);
            for (const ShapePtr& s : r.layer->shapes)
                if (s->staticId == id) {
                    Ref f = derive(r, K::Shape);
                    f.shape = s;
                    return answerObject(out, f);
                }
            return answerNone(out);
        }
        case 0x0015: {
            HRESULT h = session.backEnd->import(doc, *r.layer, a.text(0));
            if (FAILED(h)) throw h;
            return;
        }
        }
        break;
    case K::Shapes: {
        // Taken from a layer, the reference covers that layer; taken from the page, it covers the
        // layers in order. The list is built anew at each call, so an index counts against the
        // shapes present at that moment.
        std::vector<ShapePtr> all = r.layer ? r.layer->shapes : doc.allShapes();
        switch (n) {
        case 0x0006: {
            Ref s = derive(r, K::Range);
            s.range = std::make_shared<std::vector<ShapePtr>>(all);
            return answerObject(out, s);
        }
        case 0x0004: return answerLong(out, static_cast<int32_t>(all.size()));
        case 0x0000: {
            Ref s = derive(r, K::Shape);
            s.shape = all[oneBased(a, all.size())];
            return answerObject(out, s);
        }
        }
        break;
    }
    case K::Range: {
        auto& list = *r.range;
        switch (n) {
        case 0x0004: return answerLong(out, static_cast<int32_t>(list.size()));
        case 0x0000: {
            Ref s = derive(r, K::Shape);
            s.shape = list[oneBased(a, list.size())];
            return answerObject(out, s);
        }
        case 0x0007: {
            Obj* o = asObj(a.object(0));
            // Answers the one-based place of the same shape object, not of an equal one. 0 is no
            // valid place and so can mean that it is absent or that the argument is no shape.
            if (!o || refOf(o).kind != K::Shape) return answerLong(out, 0);
            auto it = std::find(list.begin(), list.end(), refOf(o).shape);
            return answerLong(out, it == list.end() ? 0 : static_cast<int32_t>(it - list.begin()) + 1);
        }
        case 0x0006: list.erase(list.begin() + oneBased(a, list.size())); return;
        case 0x0044: {
            // Gives left edge, lower edge, width and height of the box around the nodes; control
            // points do not count. Nodes (1,2) and (4,6) give 1, 2, 3 and 4, and a range without
            // nodes gives four zeros.
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            bool any = false;
            for (const ShapePtr& s : list)
                for (const SubPath& p : s->curve.subPaths)
                    for (const Point2& q : p.nodes) {
                        // The first node sets both corners; otherwise the starting zeros would
                        // stretch the box to the origin.
                        if (!any) x0 = x1 = q.x, y0 = y1 = q.y;
                        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
                        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
                        any = true;
                    }
            a.out(0, x0);
            a.out(1, y0);
            a.out(2, x1 - x0);
            a.out(3, y1 - y0);
            return;
        }
        // The range is a vector apart from the layers and the selection, so editing those does not
        // disturb the walk. The range itself still names the groups afterwards.
        case 0x0020: ungroup(doc, list); return;
        // Accepted without effect; without these cases the caller would get DISP_E_MEMBERNOTFOUND.
        case 0x005E:
        case 0x003F:
        case 0x0008: return;
        }
        break;
    }
    case K::Shape: {
        Shape& s = *r.shape;
        switch (n) {
        case 0x0014: return answerLong(out, s.kind);
        case 0x0015: {
            Ref o = derive(r, K::Outline);
            o.shape = r.shape;
            return answerObject(out, o);
        }
        case 0x0016: {
            Ref f = derive(r, K::Fill);
            f.shape = r.shape;
            return answerObject(out, f);
        }
        case 0x0002: return answerLong(out, s.staticId);
        case 0x0003: return;
        case 0x0085: {
            if (s.noDisplayCurve) throw DISP_E_EXCEPTION;
            Ref c = derive(r, K::Curve);
            // Points at the curve but shares ownership of the whole shape: edits reach the shape
            // itself, and the shape stays alive while the curve object is held, even if its layer
            // is removed.
            c.curve = std::shared_ptr<Curve>(r.shape, &s.curve);
            return answerObject(out, c);
        }
        case 0x0066: {
            Ref d = derive(r, K::DataItems);
            d.shape = r.shape;
            return answerObject(out, d);
        }
        }
        break;
    }
    case K::Outline: {
        Shape& s = *r.shape;
        switch (n) {
        case 0x0005:
            if (put)
                s.outlineType = a.number(0);
            else
                answerLong(out, s.outlineType);
            return;
        case 0x0000:
            // With outline type 0 the width reads as 0 while the stored value stays, so it shows
            // again once the type is set to another number.
            if (put)
                s.outlineWidth = a.real(0);
            else
                answerReal(out, s.outlineType ? s.outlineWidth : 0.0);
            return;
        case 0x0002: {
            Ref c = derive(r, K::Colour);
            c.shape = r.shape;
            c.colourOf = kOutlineColour;
            return answerObject(out, c);
        }
        }
        break;
    }
    case K::Fill: {
        Shape& s = *r.shape;
        switch (n) {
        case 0x0000: return answerLong(out, s.fillType);
        case 0x0001:
            if (put) {
                // The value is copied and the fill turns uniform. The colour may come from another
                // shape; the two are not linked afterwards.
                Obj* o = asObj(a.object(0));
                if (!o || refOf(o).kind != K::Colour) throw DISP_E_TYPEMISMATCH;
                s.fillColour = colourOf(refOf(o));
                s.fillType = kUniformFill;
                return;
            } else {
                Ref c = derive(r, K::Colour);
                c.shape = r.shape;
                c.colourOf = kFillColour;
                return answerObject(out, c);
            }
        case 0x0003: {
            if (s.fillType != kFountainFill) return answerNone(out);
            Ref f = derive(r, K::Fountain);
            f.shape = r.shape;
            return answerObject(out, f);
        }
        case 0x000B: s.fillType = kNoFill; return;
        }
        break;
    }
    case K::Fountain:
        if (n == 0x0015) {
            Ref c = derive(r, K::Colour);
            c.shape = r.shape;
            c.colourOf = kFountainColour;
            return answerObject(out, c);
        }
        break;
    case K::Colour: {
        Rgb& c = colourOf(r);
        switch (n) {
        case 0x000A: return;
        case 0x0004: return answerLong(out, c.r);
        case 0x0006: return answerLong(out, c.g);
        case 0x0008: return answerLong(out, c.b);
        // The three arguments are read before the assignment, so a missing one throws and leaves
        // the old colour whole.
        case 0x0003: c = Rgb{a.number(0), a.number(1), a.number(2)}; return;
        }
        break;
    }
    case K::Curve: {
        Curve& c = *r.curve;
        switch (n) {
        case 0x0004:
            // Writing sets the subpaths one by one. An empty curve has nothing to set and still
            // reads as open after being closed.
            if (put) {
                for (SubPath& p : c.subPaths) setClosed(p, a.number(0) != 0);
            } else {
                answerBool(out, c.isClosed());
            }
            return;
        case 0x0001: {
            Ref s = derive(r, K::SubPaths);
            s.curve = r.curve;
            return answerObject(out, s);
        }
        case 0x0002: {
            Ref s = derive(r, K::Nodes);
            s.curve = r.curve;
            return answerObject(out, s);
        }
        case 0x0007: {
            c.subPaths.emplace_back();
            c.subPaths.back().nodes.push_back({a.real(0), a.real(1)});
            Ref s = derive(r, K::SubPath);
            s.curve = r.curve;
            // Kept as an index because the next subpath added may move the vector's elements.
            s.subPath = static_cast<int>(c.subPaths.size()) - 1;
            return answerObject(out, s);
        }
        }
        break;
    }
    case K::SubPaths:
        if (n == 0x0004) return answerLong(out, static_cast<int32_t>(r.curve->subPaths.size()));
        if (n == 0x0000) {
            Ref s = derive(r, K::SubPath);
            s.curve = r.curve;
            s.subPath = oneBased(a, r.curve->subPaths.size());
            return answerObject(out, s);
        }
        break;
    case K::SubPath: {
        SubPath& p = subPathOf(r);
        auto node = [&](int i) {
            Ref q = derive(r, K::Node);
            q.curve = r.curve;
            q.subPath = r.subPath;
            q.index = i;
            return q;
        };
        switch (n) {
        case 0x0006:
            if (put)
                setClosed(p, a.number(0) != 0);
            else
                answerBool(out, p.closed);
            return;
        case 0x0003: {
            Ref s = derive(r, K::Segments);
            s.curve = r.curve;
            s.subPath = r.subPath;
            return answerObject(out, s);
        }
        case 0x0023:
            if (p.nodes.empty()) return answerNone(out);
            return answerObject(out, node(0));
        case 0x0024:
            if (p.nodes.empty()) return answerNone(out);
            // The position is fixed now: after a node is appended, this object goes on naming the
            // node that was last at this moment.
            return answerObject(out, node(static_cast<int>(p.nodes.size()) - 1));
        case 0x0002: {
            Ref s = derive(r, K::Nodes);
            s.curve = r.curve;
            s.subPath = r.subPath;
            return answerObject(out, s);
        }
        case 0x0016: appendPiece(p, {a.real(0), a.real(1)}, false, {}, {}); return;
        case 0x0028:
            // The end point comes first in the arguments, then the two control points.
            appendPiece(p, {a.real(0), a.real(1)}, true, {a.real(2), a.real(3)}, {a.real(4), a.real(5)});
            return;
        }
        break;
    }
    case K::Segments: {
        SubPath& p = subPathOf(r);
        if (n == 0x0004) return answerLong(out, static_cast<int32_t>(p.segments.size()));
        if (n == 0x0000) {
            Ref s = derive(r, K::Segment);
            s.curve = r.curve;
            s.subPath = r.subPath;
            s.index = oneBased(a, p.segments.size());
            return answerObject(out, s);
        }
        break;
    }
    case K::Segment: {
        SubPath& p = subPathOf(r);
        // A valid segment index also makes index + 1 a valid node, by the rule of n nodes to n - 1
        // segments; the members below depend on that.
        if (r.index < 0 || r.index >= static_cast<int>(p.segments.size())) throw DISP_E_BADINDEX;
        const Segment& s = p.segments[r.index];
        auto node = [&](int i) {
            Ref q = derive(r, K::Node);
            q.curve = r.curve;
            q.subPath = r.subPath;
            q.index = i;
            return q;
        };
        switch (n) {
        case 0x0002: return answerLong(out, s.curve ? 1 : 0);
        case 0x0019: return answerObject(out, node(r.index));
        case 0x001A: return answerObject(out, node(r.index + 1));
        case 0x0029:
        case 0x002B: {
            // Answers the first or the second control point. A line has none, so its start and end
            // nodes take their place and the caller can treat it as a cubic: from (0,0) to (3,0)
            // they are (0,0) and (3,0).
            Point2 q = n == 0x0029 ? (s.curve ? s.c1 : p.nodes[r.index]) : (s.curve ? s.c2 : p.nodes[r.index + 1]);
            a.out(0, q.x);
            a.out(1, q.y);
            return;
        }
        }
        break;
    }
    case K::Nodes: {
        auto all = nodesOf(r);
        if (n == 0x0004) return answerLong(out, static_cast<int32_t>(all.size()));
        if (n == 0x0000) {
            // Without a chosen subpath the count runs on through the curve: with subpaths of 3 and
            // 2 nodes, number 4 is subpath 1, node 0.
            auto [s, i] = all[oneBased(a, all.size())];
            Ref q = derive(r, K::Node);
            q.curve = r.curve;
            q.subPath = s;
            q.index = i;
            return answerObject(out, q);
        }
        break;
    }
    case K::Node: {
        SubPath& p = subPathOf(r);
        if (r.index < 0 || r.index >= static_cast<int>(p.nodes.size())) throw DISP_E_BADINDEX;
        const Point2& q = p.nodes[r.index];
        switch (n) {
        case 0x0011:
            a.out(0, q.x);
            a.out(1, q.y);
            return;
        case 0x0002: return answerReal(out, q.x);
        case 0x0004: return answerReal(out, q.y);
        }
        break;
    }
    case K::DataItems:
        if (n == 0x0000) {
            std::wstring name = a.text(0);
            // The document's field list decides, not the shape, so a declared field gives an
            // object even while this shape has no value for it.
            if (!doc.hasField(name)) return answerNone(out);
            Ref d = derive(r, K::DataItem);
            d.shape = r.shape;
            d.name = name;
            return answerObject(out, d);
        }
        break;
    case K::DataItem:
        if (n == 0x0000) {
            // A field not yet set on this shape reads as empty text, since operator[] makes the
            // entry on the way.
            if (put)
                r.shape->values[r.name] = a.text(0);
            else
                answerText(out, r.shape->values[r.name]);
            return;
        }
        break;
    case K::DataFields:
        if (n == 0x0000) {
            std::wstring name = a.text(0);
            if (!doc.hasField(name)) return answerNone(out);
            Ref d = derive(r, K::DataField);
            d.name = name;
            return answerObject(out, d);
        }
        if (n == 0x0005) {
            std::wstring name = a.text(0);
            // Field names are unique in the document and compared exactly, so names that differ in
            // case are two fields.
            if (doc.hasField(name)) throw E_INVALIDARG;
            doc.dataFields.push_back(name);
            Ref d = derive(r, K::DataField);
            d.name = name;
            return answerObject(out, d);
        }
        break;
    case K::DataField:
        if (n == 0x000F) {
            // The values go with the field, so that one added later under the same name starts
            // empty on these shapes.
            std::erase(doc.dataFields, r.name);
            for (const ShapePtr& s : doc.allShapes()) s->values.erase(r.name);
            return;
        }
        break;
    case K::Window:
        if (n == 0x0019) return answerObject(out, derive(r, K::View));
        break;
    case K::View:
        switch (n) {
        case 0x0004: return answerReal(out, doc.view.x);
        case 0x0006: return answerReal(out, doc.view.y);
        case 0x0008: return answerReal(out, doc.view.zoom);
        case 0x0012: doc.view = View{a.real(0), a.real(1), a.real(2)}; return;
        case 0x0010:
            doc.view = View{};
            // Counted so that a reset can be told from a view that merely has the default values.
            ++doc.viewResets;
            return;
        }
        break;
    case K::Options: {
        // The number itself is the key, with no fixed list of options. Reading a number that was
        // not put before fails like an unknown member.
        DISPID key = n;
        if (put) {
            VariantCopy(&(*r.options)[key], a.v.at(0));
            return;
        }
        auto it = r.options->find(key);
        if (it == r.options->end()) throw DISP_E_MEMBERNOTFOUND;
        if (out) VariantCopy(out, &it->second);
        return;
    }
    }
    throw DISP_E_MEMBERNOTFOUND;
}

// Gives the low 16 bits as four upper-case hex digits, 0x3F as "003F". The call log and the
// failure keys share this spelling, so both must change together.
std::string memberText(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", n & 0xFFFF);
    return buf;
}

// A failure queued for the kind and number goes before one queued for the bare number. One entry
// is used up per call, and with none left the call runs as usual.
HRESULT takeFailure(K kind, int n) {
    for (std::string key : {std::string(kindName(kind)) + "." + memberText(n), memberText(n)}) {
        auto it = state().failures.find(key);
        // A used-up queue stays in the map, hence the test for empty.
        if (it != state().failures.end() && !it->second.empty()) {
            HRESULT h = it->second.front();
            it->second.pop_front();
            return h;
        }
    }
    return S_OK;
}

// One call on the object the reference names, as automation makes it.
HRESULT invokeRef(const Ref& r, DISPID id, uint16_t flags, DISPPARAMS* params, VARIANT* result) {
    if (result) VariantInit(result);
    int n = 0;
    // A member number is the low half of an id whose high half is 0x6002: 0x60020015 gives 0x0015.
    // Id 0, the default member in automation, is let through and so means the same as 0x60020000.
    if (id != 0) {
        if ((static_cast<uint32_t>(id) & 0xFFFF0000u) != 0x60020000u) return DISP_E_MEMBERNOTFOUND;
        n = id & 0xFFFF;
    }
    Args a;
    // Automation stores the arguments last first, so the loop runs backwards and call() sees them
    // as written. The value of a property put lies in the same array and is read as argument 0.
    if (params)
        for (UINT i = params->cArgs; i > 0; --i) a.v.push_back(&params->rgvarg[i - 1]);
    // The log is a test seam: kept only while calls are recorded.
    if (platform::isRecording())
        state().calls.push_back(std::string(kindName(r.kind)) + "." + memberText(n) +
                                (a.size() ? "(" + a.describe() + ")" : std::string()));
    // Placed after the logging and before the work: a failure asked for by a test shows in the log
    // but leaves the model as it was. A queued S_OK is used up and lets the call run.
    if (HRESULT h = takeFailure(r.kind, n)) return h;
    try {
        call(r, n, flags, a, result);
    } catch (HRESULT h) {
        // Frees an answer that was already stored, as a caller does not look at the result of a
        // failed call.
        if (result) VariantClear(result);
        return h;
    }
    return S_OK;
}

// An automation object other than the document.
class Obj final : public IDispatch {
public:
    explicit Obj(Ref r) : ref(std::move(r)) { ++state().live; }
    HRESULT QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
            *out = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        // The count goes through a local because the member is gone after the delete.
        ULONG r = --refs_;
        if (r == 0) delete this;
        return r;
    }
    HRESULT GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // No names are known here, so a client has to call by number.
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                   UINT*) override {
        return invokeRef(ref, id, flags, params, result);
    }
    Ref ref;

private:
    // Private, so that an Obj can end only through Release.
    ~Obj() { --state().live; }
    ULONG refs_ = 1;
};

const Ref& refOf(Obj* o) { return o->ref; }

// Tells the server's own objects from others by their dynamic type. Null, a foreign object and a
// Drawing give null, which the callers turn into an error or a zero.
Obj* asObj(IDispatch* d) { return d ? dynamic_cast<Obj*>(d) : nullptr; }

void answerObject(VARIANT* result, Ref ref) {
    if (!result) return;
    result->vt = VT_DISPATCH;
    // The object starts with one reference, which passes to the caller inside the VARIANT, so none
    // is added here.
    result->pdispVal = new Obj(std::move(ref));
}

// The numbers tie the menu built in DoVerb to the window procedure that answers it.
constexpr UINT kShowCommand = 0x7E00, kReloadCommand = 0x7E01;

LRESULT drawingWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// Registered whenever the class is not there: a program that shuts its
// windowing down and starts it again has lost the classes registered before.
const char* drawingWindowClass() {
    WNDCLASS known{};
    if (!GetClassInfo(nullptr, "DrawingServerView", &known)) {
        WNDCLASS wc{};
        wc.lpfnWndProc = drawingWndProc;
        wc.lpszClassName = "DrawingServerView";
        RegisterClass(&wc);
    }
    return "DrawingServerView";
}

// One drawing: an embeddable, in-place object answering the document
// automation interface itself.
class Drawing final : public IOleObject,
                      public IPersistStorage,
                      public IOleInPlaceObject,
                      public IOleInPlaceActiveObject,
                      public IDispatch {
public:
    // The Drawing holds a Document reference of its own, so its automation calls go the same way
    // as those of the objects derived from it.
    explicit Drawing(SessionPtr s) : session_(std::move(s)) {
        ref_.kind = K::Document;
        ref_.session = session_;
        ++state().live;
    }

    HRESULT QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // The bases each bring their own IUnknown, so a cast has to name the base meant. IUnknown
        // itself is answered through IOleObject each time, because COM compares that pointer to
        // tell whether two objects are one.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleObject))
            *out = static_cast<IOleObject*>(this);
        else if (IsEqualIID(iid, IID_IPersistStorage))
            *out = static_cast<IPersistStorage*>(this);
        else if (IsEqualIID(iid, IID_IOleInPlaceObject) || IsEqualIID(iid, IID_IOleWindow))
            *out = static_cast<IOleInPlaceObject*>(this);
        else if (IsEqualIID(iid, IID_IOleInPlaceActiveObject))
            *out = static_cast<IOleInPlaceActiveObject*>(this);
        else if (IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_DrawingDocument))
            *out = static_cast<IDispatch*>(this);
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        ULONG r = --refs_;
        if (r == 0) delete this;
        return r;
    }

    // IOleObject
    HRESULT SetClientSite(IOleClientSite* site) override {
        // The new site is taken before the old one is let go, so setting the same site again
        // cannot destroy it in between.
        if (site) site->AddRef();
        if (site_) site_->Release();
        site_ = site;
        return S_OK;
    }
    HRESULT SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    HRESULT Close(DWORD) override {
        // The window and menus go first, so the back end is told of the closing when nothing of
        // the drawing is on screen.
        deactivate();
        if (!closed_) {
            closed_ = true;
            session_->backEnd->closed(*session_->doc);
        }
        return S_OK;
    }
    HRESULT DoVerb(LONG verb, MSG*, IOleClientSite* site, LONG, HWND parent, const RECT* rect) override {
        if (verb != OLEIVERB_SHOW && verb != OLEIVERB_PRIMARY) return E_NOTIMPL;
        if (closed_) return E_UNEXPECTED;
        if (!site) site = site_;
        if (!site) return E_INVALIDARG;
        // Already active: the site and menus are set up once, and a repeated verb merely shows the
        // window.
        if (inPlaceSite_) {
            if (window_) ShowWindow(window_, SW_SHOW);
            return S_OK;
        }
        IOleInPlaceSite* inPlace = nullptr;
        if (FAILED(site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlace))) || !inPlace)
            return E_NOINTERFACE;
        if (inPlace->CanInPlaceActivate() != S_OK) {
            inPlace->Release();
            return E_FAIL;
        }
        // From here the reference belongs to the member and deactivate() gives it back; the
        // refusal above has to release it itself.
        inPlaceSite_ = inPlace;
        inPlace->OnInPlaceActivate();
        RECT position{}, clip{};
        OLEINPLACEFRAMEINFO info;
        info.cb = sizeof info;
        IOleInPlaceUIWindow* document = nullptr;
        state().frameCalls.push_back("GetWindowContext");
        // The container hands over references to its frame and its document window. The frame is
        // kept until deactivate(), while the other is not needed and is released at once.
        inPlace->GetWindowContext(&frame_, &document, &position, &clip, &info);
        if (document) document->Release();
        // The container's rectangle goes first; the one passed with the verb steps in when the
        // container's has no width.
        if (rect && position.right <= position.left) position = *rect;
        window_ = CreateWindowEx(0, drawingWindowClass(), "", WS_CHILD | WS_VISIBLE, position.left, position.top,
                                 position.right - position.left, position.bottom - position.top, parent, nullptr,
                                 nullptr, nullptr);
        // A plain pointer without a reference, so deactivate() must clear it before this object
        // goes.
        if (window_) SetWindowLongPtr(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        inPlace->OnUIActivate();
        // The order matters: the frame puts its menus into the empty shared menu, the drawing's
        // popup is appended behind them, and SetMenu then shows the whole. Without a frame the
        // drawing is active but has no menu.
        if (frame_) {
            shared_ = CreateMenu();
            OLEMENUGROUPWIDTHS widths;
            state().frameCalls.push_back("InsertMenus");
            frame_->InsertMenus(shared_, &widths);
            HMENU own = CreatePopupMenu();
            AppendMenu(own, MF_STRING, kShowCommand, "Show in Inkscape");
            AppendMenu(own, MF_STRING, kReloadCommand, "Reload");
            AppendMenu(shared_, MF_POPUP, reinterpret_cast<UINT_PTR>(own), "&Drawing");
            descriptor_ = GlobalAlloc(GMEM_MOVEABLE, 16);
            state().frameCalls.push_back("SetMenu");
            frame_->SetMenu(shared_, descriptor_, window_);
            state().frameCalls.push_back("SetActiveObject");
            frame_->SetActiveObject(static_cast<IOleInPlaceActiveObject*>(this), L"Drawing");
            // Zero widths ask the frame for no toolbar space on its four sides.
            BORDERWIDTHS none{};
            state().frameCalls.push_back("SetBorderSpace");
            frame_->SetBorderSpace(&none);
        }
        // Comes last because the back end is given the window.
        session_->backEnd->shown(*session_->doc, window_);
        return S_OK;
    }
    HRESULT GetMiscStatus(DWORD, DWORD* status) override {
        if (status) *status = 0;
        return S_OK;
    }
    HRESULT Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT Unadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT GetExtent(DWORD, SIZEL* size) override {
        // The size is the same whatever the drawing holds. OLE counts extents in hundredths of a
        // millimetre, so this is 210 by 297 mm.
        if (size) *size = SIZEL{21000, 29700};
        return S_OK;
    }
    HRESULT SetExtent(DWORD, SIZEL*) override { return S_OK; }

    // IPersistStorage
    HRESULT InitNew(IStorage* storage) override {
        // A storage must be given, as the interface demands, but is neither kept nor written: the
        // content is the back end's concern, which hears of the new document here.
        if (!storage) return E_INVALIDARG;
        session_->backEnd->created(*session_->doc);
        return S_OK;
    }
    HRESULT Save(IStorage*, BOOL) override { return S_OK; }
    HRESULT SaveCompleted(IStorage*) override { return S_OK; }

    // IOleWindow, IOleInPlaceObject, IOleInPlaceActiveObject
    HRESULT GetWindow(HWND* window) override {
        if (!window) return E_POINTER;
        *window = window_;
        return window_ ? S_OK : E_FAIL;
    }
    HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT InPlaceDeactivate() override {
        // The session stays as it is, so a later DoVerb can show the same drawing again.
        deactivate();
        return S_OK;
    }
    HRESULT UIDeactivate() override { return S_OK; }
    HRESULT SetObjectRects(const RECT* position, const RECT*) override {
        if (!position) return E_INVALIDARG;
        if (window_)
            MoveWindow(window_, position->left, position->top, position->right - position->left,
                       position->bottom - position->top, TRUE);
        return S_OK;
    }
    HRESULT ReactivateAndUndo() override { return E_NOTIMPL; }
    // S_FALSE says that the key was not used, and the container goes on with it.
    HRESULT TranslateAccelerator(MSG*) override { return S_FALSE; }
    HRESULT OnFrameWindowActivate(BOOL) override { return S_OK; }
    HRESULT OnDocWindowActivate(BOOL active) override {
        // The frame may have shown other menus meanwhile, so the ones kept from DoVerb are handed
        // over again.
        if (active && frame_ && shared_) {
            frame_->SetMenu(shared_, descriptor_, window_);
            frame_->SetActiveObject(static_cast<IOleInPlaceActiveObject*>(this), L"Drawing");
        }
        return S_OK;
    }
    HRESULT ResizeBorder(const RECT*, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    HRESULT EnableModeless(BOOL) override { return S_OK; }

    // IDispatch: the document's members
    HRESULT GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                   UINT*) override {
        return invokeRef(ref_, id, flags, params, result);
    }

    // The commands of the "&Drawing" menu: show the drawing in the drawing
    // program again, or take in what it saved.
    void onMenuCommand(UINT command) {
        if (closed_) return;
        if (platform::isRecording()) state().calls.push_back(command == kShowCommand ? "Menu.Show" : "Menu.Reload");
        if (command == kShowCommand) session_->backEnd->shown(*session_->doc, window_);
        if (command == kReloadCommand) {
            session_->backEnd->refresh(*session_->doc);
            if (window_) InvalidateRect(window_, nullptr, TRUE);
        }
    }

private:
    ~Drawing() {
        // Covers a container that lets the object go without calling Close first.
        deactivate();
        if (site_) site_->Release();
        --state().live;
    }
    // Takes back what DoVerb set up. The parts are tested and set to null one by one, so Close,
    // InPlaceDeactivate and the destructor may follow each other in whatever order.
    void deactivate() {
        if (frame_) {
            frame_->SetActiveObject(nullptr, nullptr);
            frame_->Release();
            frame_ = nullptr;
        }
        if (inPlaceSite_) {
            IOleInPlaceSite* s = inPlaceSite_;
            // Cleared before the container is told: if it calls InPlaceDeactivate from within
            // these notices, nothing is left to do and it is not told twice. The local keeps the
            // reference until the last notice is out.
            inPlaceSite_ = nullptr;
            s->OnUIDeactivate(FALSE);
            s->OnInPlaceDeactivate();
            s->Release();
        }
        // A parent window that is destroyed takes its children along, so the handle may already be
        // dead.
        if (window_ && IsWindow(window_)) {
            // A command that still arrives while the window is going then finds no object and gets
            // the default handling.
            SetWindowLongPtr(window_, GWLP_USERDATA, 0);
            DestroyWindow(window_);
        }
        window_ = nullptr;
        if (shared_) DestroyMenu(shared_);
        shared_ = nullptr;
        if (descriptor_) GlobalFree(descriptor_);
        descriptor_ = nullptr;
    }

    SessionPtr session_;
    Ref ref_;
    ULONG refs_ = 1;
    IOleClientSite* site_ = nullptr;
    IOleInPlaceSite* inPlaceSite_ = nullptr;
    IOleInPlaceFrame* frame_ = nullptr;
    HWND window_ = nullptr;
    HMENU shared_ = nullptr;
    HOLEMENU descriptor_ = nullptr;
    // Set by the first Close and not reset. It bars DoVerb and the menu commands and keeps the
    // back end from being told of the closing twice.
    bool closed_ = false;
};

LRESULT drawingWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // The pointer is zero before DoVerb has set it and after deactivate(); such a command falls
    // through to DefWindowProc.
    if (msg == WM_COMMAND && (LOWORD(wp) == kShowCommand || LOWORD(wp) == kReloadCommand))
        if (auto* d = reinterpret_cast<Drawing*>(GetWindowLongPtr(hwnd, GWLP_USERDATA))) {
            d->onMenuCommand(LOWORD(wp));
            return 0;
        }
    return DefWindowProc(hwnd, msg, wp, lp);
}

HRESULT makeDrawing(REFIID iid, void** out) {
    auto session = std::make_shared<Session>();
    if (state().make) {
        session->backEnd = state().make();
        state().fake = nullptr;
    }
    // Reached with no back end when no factory is installed or when it answered null; a
    // FakeBackEnd then keeps the drawing usable.
    if (!session->backEnd) {
        auto fakeEnd = std::make_unique<FakeBackEnd>();
        // Taken before the move, after which fakeEnd is empty.
        state().fake = fakeEnd.get();
        session->backEnd = std::move(fakeEnd);
    }
    state().last = session;
    // The drawing starts with a reference held here. QueryInterface adds the caller's and Release
    // gives this one back; when the interface is unknown, that Release destroys the drawing and
    // the error is answered.
    auto* d = new Drawing(session);
    HRESULT h = d->QueryInterface(iid, out);
    d->Release();
    return h;
}

}  // namespace

// The three classes share one maker and so behave alike. Calling this again changes the factory
// for drawings made later, while existing ones keep their back end.
void installServer(std::function<std::unique_ptr<BackEnd>()> make) {
    state().make = std::move(make);
    for (const CLSID* c : {&CLSID_Drawing12, &CLSID_Drawing13, &CLSID_Drawing14})
        platform::ole::registerClass(*c, makeDrawing);
}

// Null before the first drawing and when the newest one got its back end from the factory.
FakeBackEnd* fake() { return state().last ? state().fake : nullptr; }

// Borrowed from the newest session; making another drawing may free it unless an object still
// holds that session.
Document* lastDocument() { return state().last ? state().last->doc.get() : nullptr; }

void failNext(const std::string& member, HRESULT code) { state().failures[member].push_back(code); }

const std::vector<std::string>& calls() { return state().calls; }

// Counts a member with or without arguments: "Shape.0002" matches itself and "Shape.0002(5)", and
// the "(" keeps longer names out. The kind must be given, as log entries begin with it, whereas
// failNext also takes the bare number.
int countCalls(const std::string& member) {
    int n = 0;
    for (const std::string& c : state().calls)
        if (c == member || c.rfind(member + "(", 0) == 0) ++n;
    return n;
}

// Equal counts before and after a piece of work show that its objects were released. The session
// kept in last is not counted.
int liveObjects() { return state().live; }

const std::vector<std::string>& frameCalls() { return state().frameCalls; }

}  // namespace platform::corel
