// The drawing a drawing server keeps: documents of pages and layers of
// shapes, each shape a curve of subpaths of nodes with its outline, fill and
// data items. Coordinates are the drawing's own units (y up). The automation
// objects (dispatch.h) read and change this model; a back end (server.h)
// keeps it in step with the drawing program, and tests fill and read it.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::corel {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct Point2 {
    double x = 0, y = 0;
    bool operator==(const Point2&) const = default;
};

// The piece from node i to node i + 1 of a subpath: a line, or a cubic with
// its two control points.
struct Segment {
    bool curve = false;
    Point2 c1, c2;
};

// n nodes and n - 1 segments; a closed subpath ends on its first node's
// position.
struct SubPath {
    std::vector<Point2> nodes;
    std::vector<Segment> segments;
    bool closed = false;
};

struct Curve {
    std::vector<SubPath> subPaths;
    // Whether every subpath is closed (an empty curve is open).
    bool isClosed() const;
};

// Shape kinds the tests and the bridge use; others pass as plain numbers.
enum ShapeKind : int { kRectangleShape = 1, kEllipseShape = 2, kCurveShape = 3, kBitmapShape = 5, kGroupShape = 7 };
// Fill types.
enum FillKind : int { kNoFill = 0, kUniformFill = 1, kFountainFill = 2 };

struct Shape {
    int kind = kCurveShape;
    int32_t staticId = 0;
    int outlineType = 1;  // 0: no outline
    double outlineWidth = 0.003;
    Rgb outlineColour;
    int fillType = kNoFill;
    Rgb fillColour;
    Rgb fountainColour;
    Curve curve;
    bool noDisplayCurve = false;                  // its display curve cannot be had
    std::map<std::wstring, std::wstring> values;  // data item values by field name
    std::vector<std::shared_ptr<Shape>> members;  // a group's shapes
};
using ShapePtr = std::shared_ptr<Shape>;

struct Layer {
    std::wstring name;
    std::vector<ShapePtr> shapes;
};
using LayerPtr = std::shared_ptr<Layer>;

struct View {
    double x = 0, y = 0, zoom = 100;
};

struct Document {
    std::vector<LayerPtr> layers;  // of the one page
    LayerPtr current;
    std::vector<std::wstring> dataFields{L"Name"};
    std::vector<ShapePtr> selection;
    int32_t property13 = 0;
    std::vector<std::wstring> openGroups;  // command groups begun and not ended
    int groupsEnded = 0;
    View view;
    int viewResets = 0;
    int32_t nextStaticId = 1;

    Document();
    // A new shape of the current layer, with the next static identifier.
    ShapePtr addShape(const Shape& shape);
    ShapePtr findShape(int32_t staticId) const;
    bool hasField(const std::wstring& name) const;
    // The shapes of every layer, in layer order.
    std::vector<ShapePtr> allShapes() const;
};
using DocumentPtr = std::shared_ptr<Document>;

}  // namespace platform::corel
