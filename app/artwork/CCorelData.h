// The shapes that pass between a design and the hosted drawing, as Bezier
// nodes in design units (drawing units x 10, y negated), and the exchange
// with the drawing through its document's automation: reading its shapes,
// writing records as curves, the data field that carries each shape's ID
// text, saving and importing. Failures of the drawing end an operation
// without a word, except saving and importing, which tell the user once.
#pragma once
#include "besko/PString.h"
#include "corel/dispatch.h"
#include "win32/wintypes.h"
#include <cstdint>
#include <vector>

struct CorelPoint {
    double x = 0, y = 0;
};

// The Bezier piece from node a to the next node b has the control points
// a.outHandle and b.inHandle.
struct CorelNode {
    CorelPoint inHandle, position, outHandle;
};

struct CorelSubPath {
    std::vector<CorelNode> nodes;
    int closed = 0;
};

struct CorelShape {
    std::vector<CorelSubPath> subPaths;
    int32_t colour = 0;  // red in bits 0-7, green 8-15, blue 16-23
    PString idText;
    double outlineWidth = 0;  // drawing units; 0 without outline
    int filled = 0;
    int hairline = 0;
    int32_t staticId = -1;
};

class CCorelData {
public:
    using Document = platform::corel::Dispatch;

    CCorelData();
    virtual ~CCorelData();

    // ---- records ----
    void clearShapes();
    void addShape(int32_t colour, const char* idText, double outlineWidth, int filled, int hairline, int32_t staticId);
    // A subpath of the last shape; nothing without a shape.
    void addSubPath(int closed);
    // One cubic piece of the last subpath (nothing without one).
    void addSegment(double sx, double sy, double c1x, double c1y, double c2x, double c2y, double ex, double ey);
    // The node that ends the last subpath.
    void closeSubPath();

    // ---- reading ----
    // The shapes of the current layer (or the selection) appended as
    // records, last first; the number of records held afterwards.
    int readShapes(const Document& doc, int selectionOnly);
    // The shape's ID text; empty when it has none.
    PString getShapeId(const Document& shape);
    // Groups in the range become shapes of their own.
    void ungroupShapes(const Document& doc, int selectionOnly);
    // How many shapes the layer (or the selection) has; 0 on failure.
    int getShapeCount(const Document& doc, int selectionOnly);
    // Moves the view away from every shape while shapes change.
    void stopPaint(const Document& doc);
    void resumePaint(const Document& doc);
    void resetView(const Document& doc);

    // ---- identifiers ----
    // 1 when the drawing can carry ID texts.
    int setupField(const Document& doc);
    // 1 when the field is gone or was never there.
    int removeField(const Document& doc);
    void setShapeIdDirect(const Document& shape, const PString& idText);
    void setShapeId(const Document& doc, int32_t staticId, const PString& idText);
    void clearFieldValues(const Document& doc, int selectionOnly);

    // ---- writing ----
    // One curve shape per record on the current layer; the number of
    // records after a complete run, 0 otherwise. With replace, the records
    // go to a new layer that takes the current one's name and place only
    // when every record was written; a failed run leaves the layer as it was.
    int writeShapes(const Document& doc, int replace = 0);
    // Empties the current layer, keeping its name.
    void clearLayer(const Document& doc);

    // ---- saving and importing ----
    // Saves the drawing under a name and type the user chooses.
    void saveDocument(const Document& doc, HWND owner, const PString& proposedName);
    // Imports a file the user chooses into the current layer.
    void importFile(const Document& doc);

    std::vector<CorelShape> shapes;
    CorelPoint pendingHandle, lastEnd;
    double scale = 10.0;
    PString fieldName = "Tavik";
    // Set by readShapes when a call failed part-way: the records are not
    // the whole layer.
    int readFailed = 0;

private:
    int writeRecords(const Document& doc, const Document& layer);
};
