// Shape records against the fake drawing: what reading makes of each kind
// of shape, how records are written back as curves, and the data field that
// carries the ID texts. Failures injected per member show what a broken
// exchange leaves behind.
#include "artwork/CCorelData.h"
#include "corel/server.h"
#include "kestrow/PStringResManager.h"
#include "win32/automation.h"
#include "win32/filedialog.h"
#include "win32/windows.h"
#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace platform::corel;

// The server is installed before the drawing is created, so that the fake answers for the class.
// The drawing made here is the one the tests then reach through lastDocument(). A failure is
// reported with EXPECT, because ASSERT cannot be used in a function that returns a value.
Dispatch openDrawing() {
    installServer();
    IDispatch* doc = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_Drawing14, nullptr, CLSCTX_LOCAL_SERVER, IID_DrawingDocument,
                               reinterpret_cast<void**>(&doc)),
              S_OK);
    return Dispatch(doc);
}

// Builds a shape with one sub-path of straight pieces. The points must not be empty: front() would
// have nothing to read, and size() - 1 would wrap round to a huge segment count.
Shape polyline(std::vector<Point2> points, bool closed) {
    Shape s;
    SubPath p;
    p.nodes = std::move(points);
    // A closed path repeats its first node at the end, so four corners give five nodes and four
    // segments, one segment fewer than there are nodes.
    if (closed) p.nodes.push_back(p.nodes.front());
    p.segments.resize(p.nodes.size() - 1);
    p.closed = closed;
    s.curve.subPaths.push_back(p);
    return s;
}

// The corners are in drawing units: coreldataSquare(10, 2) runs through (10,0), (12,0), (12,2) and
// (10,2) and back to (10,0), which makes five nodes.
Shape coreldataSquare(double x, double side = 1) {
    return polyline({{x, 0}, {x + side, 0}, {x + side, side}, {x, side}}, true);
}

// The table covers which shapes are read and how fill and width are judged; the second half covers
// order, colours and coordinates with three shapes in one drawing.
TEST(CorelRecords, ReadingKeepsTheShapesItCanReadInReverseOrder) {
    struct Case {
        const char* what;
        int kind;
        // Closedness matters for the fill: an open curve of kind 3 reads as unfilled although it
        // has a uniform fill, while an open shape of kind 26 keeps its fill.
        bool closed;
        int fillType;
        // The hairline limit lies at 0.08: that width itself is still a normal outline, and 0.0799
        // is already a hairline.
        double width;
        size_t records;
        // Compared just for cases that expect a record; for the skipped kinds the zeros are
        // placeholders.
        int filled, hairline;
    } cases[] = {
        {"a bitmap", 5, true, kUniformFill, 0.5, 0, 0, 0},
        {"another kind", 9, true, kUniformFill, 0.5, 0, 0, 0},
        {"a closed filled curve", 3, true, kUniformFill, 0.5, 1, 1, 0},
        {"an open filled curve", 3, false, kUniformFill, 0.5, 1, 0, 0},
        {"an open filled kind 26", 26, false, kUniformFill, 0.5, 1, 1, 0},
        {"a fountain", 1, true, kFountainFill, 0.5, 1, 1, 0},
        {"width 0.08", 3, false, kNoFill, 0.08, 1, 0, 0},
        {"width 0.0799", 3, false, kNoFill, 0.0799, 1, 0, 1},
    };
    for (const Case& c : cases) {
        // A fresh drawing for each case keeps the earlier shapes out of the count, and
        // lastDocument() must be asked after it to get the new model.
        Dispatch doc = openDrawing();
        Shape s = polyline({{0, 0}, {1, 0}, {1, 1}}, c.closed);
        s.kind = c.kind;
        s.fillType = c.fillType;
        s.outlineWidth = c.width;
        lastDocument()->addShape(s);
        CCorelData data;
        // The second argument chooses what is read: 0 takes the whole drawing, 1 the selection.
        EXPECT_EQ(data.readShapes(doc, 0), static_cast<int>(c.records)) << c.what;
        ASSERT_EQ(data.shapes.size(), c.records) << c.what;
        // With no record expected, shapes[0] would reach past the end of the list.
        if (!c.records) continue;
        EXPECT_EQ(data.shapes[0].filled, c.filled) << c.what;
        EXPECT_EQ(data.shapes[0].hairline, c.hairline) << c.what;
    }

    Dispatch doc = openDrawing();
    Document& model = *lastDocument();
    Shape line = polyline({{1, 2}, {3, 4}}, false);
    line.outlineColour = {1, 2, 3};
    model.addShape(line);
    model.addShape(coreldataSquare(10, 2));
    Shape third = coreldataSquare(20);
    third.fillType = kUniformFill;
    third.fillColour = {255, 0, 128};
    model.addShape(third);
    CCorelData data;
    ASSERT_EQ(data.readShapes(doc, 0), 3);
    // Static IDs follow the order of adding, from 1, so the first record is the third shape and
    // the last record is the line.
    EXPECT_EQ(data.shapes[0].staticId, 3);
    // The colour is packed with red in the lowest byte, then green, then blue. A filled shape
    // gives its fill colour: 255, 0, 128 becomes 0x8000FF.
    EXPECT_EQ(data.shapes[0].colour, 255 | 128 << 16);
    EXPECT_EQ(data.shapes[2].staticId, 1);
    // An unfilled shape gives its outline colour instead: 1, 2, 3 becomes 0x030201.
    EXPECT_EQ(data.shapes[2].colour, 1 | 2 << 8 | 3 << 16);
    const auto& nodes = data.shapes[2].subPaths[0].nodes;
    ASSERT_EQ(nodes.size(), 2u);
    // Record coordinates are ten times the drawing's, with y turned over: the node at (1, 2) is
    // read as (10, -20).
    EXPECT_EQ(nodes[0].position.x, 10);
    EXPECT_EQ(nodes[0].position.y, -20);
    EXPECT_EQ(nodes[1].position.x, 30);
    EXPECT_EQ(nodes[1].position.y, -40);
    // On a straight piece the handles lie on their own nodes, so a line needs no separate mark in
    // the record.
    EXPECT_EQ(nodes[0].outHandle.x, nodes[0].position.x);
    EXPECT_EQ(nodes[1].inHandle.y, nodes[1].position.y);
    const auto& closed = data.shapes[1].subPaths[0];
    EXPECT_EQ(closed.closed, 1);
    // The closing node is kept in the record, so the square has five nodes and the fifth lies on
    // the first.
    ASSERT_EQ(closed.nodes.size(), 5u);
    EXPECT_EQ(closed.nodes[4].position.x, closed.nodes[0].position.x);
    EXPECT_EQ(closed.nodes[4].position.y, closed.nodes[0].position.y);
    // The exchange's group is ended and the view given back.
    EXPECT_TRUE(model.openGroups.empty());
    EXPECT_EQ(model.viewResets, 1);
    EXPECT_EQ(data.readFailed, 0);
}

TEST(CorelRecords, SelectionGroupsAndFailuresShapeWhatIsRead) {
    Dispatch doc = openDrawing();
    Document& model = *lastDocument();
    CCorelData data;
    EXPECT_EQ(data.readShapes(doc, 0), 0);
    // The pointer is kept because the selection is later set with this same shape.
    ShapePtr a = model.addShape(coreldataSquare(0));
    Shape group;
    group.kind = kGroupShape;
    group.members = {std::make_shared<Shape>(coreldataSquare(5)), std::make_shared<Shape>(coreldataSquare(7))};
    model.addShape(group);
    // With nothing selected a selection read finds nothing, although the drawing now holds shapes.
    EXPECT_EQ(data.readShapes(doc, 1), 0);
    // The count takes the group as one shape, so it gives 2 where reading gives 3 records. It must
    // not be used to foretell how many records a read will make.
    EXPECT_EQ(data.getShapeCount(doc, 0), 2);
    EXPECT_EQ(data.getShapeCount(doc, 1), 0);
    model.selection = {a};
    EXPECT_EQ(data.readShapes(doc, 1), 1);
    // Groups are read as their members.
    data.clearShapes();
    // One square plus the two members of the group; the group itself makes no record.
    EXPECT_EQ(data.readShapes(doc, 0), 3);

    // A shape without a display curve is skipped alone.
    model.current->shapes[1]->noDisplayCurve = true;
    data.clearShapes();
    // One of the three records falls away, and readFailed stays 0: a missing display curve is no
    // failure of the exchange.
    EXPECT_EQ(data.readShapes(doc, 0), 2);
    EXPECT_EQ(data.readFailed, 0);

    // A failure part-way keeps what was read, says so, and still ends the
    // group and gives the view back.
    model.current->shapes[1]->noDisplayCurve = false;
    data.clearShapes();
    failNext("Shape.0014", E_FAIL);
    failNext("Shape.0014", S_OK);
    // The earlier reads have already raised this counter, so just the difference made by the
    // failed read is tested.
    const int resets = model.viewResets;
    // An empty drawing also gives 0, so the return value alone does not reveal the failure;
    // readFailed must be looked at as well.
    EXPECT_EQ(data.readShapes(doc, 0), 0);
    EXPECT_EQ(data.readFailed, 1);
    EXPECT_TRUE(model.openGroups.empty());
    EXPECT_EQ(model.viewResets, resets + 1);
    // An empty dispatch counts as a drawing without shapes.
    EXPECT_EQ(data.getShapeCount(Dispatch(), 0), 0);
}

// The first half checks which field is used for each language; the second half writes, reads and
// empties the ID texts in that field.
TEST(CorelRecords, TheDataFieldFollowsTheLanguageAndCarriesIds) {
    struct Case {
        // The match on EN ignores case but takes the whole word: "1033 en" gets the field of its
        // own, while "1033 ENG" falls back to "Name" as the German text does.
        const wchar_t* language;
        const char* field;
        bool created;
    } cases[] = {
        {L"1033 EN", "Tavik", true},
        {L"1033 en", "Tavik", true},
        {L"1033 ENG", "Name", false},
        {L"1031 DE", "Name", false},
    };
    for (const Case& c : cases) {
        Dispatch doc = openDrawing();
        // Call counts run on from one drawing to the next, so the number of added fields is taken
        // as a difference.
        const int adds = countCalls("DataFields.0005");
        // The language has to be set before setupField, which chooses the field name by it.
        fake()->language = c.language;
        CCorelData data;
        // Both outcomes are a success: 1 is returned whether a field was added or the existing
        // "Name" is used.
        EXPECT_EQ(data.setupField(doc), 1);
        EXPECT_EQ(data.fieldName, PString(c.field));
        EXPECT_EQ(lastDocument()->hasField(L"Tavik"), c.created);
        EXPECT_EQ(countCalls("DataFields.0005") - adds, c.created ? 1 : 0);
    }

    Dispatch doc = openDrawing();
    Document& model = *lastDocument();
    CCorelData data;
    // Removing is tried before any setup, and having nothing to remove still counts as success.
    EXPECT_EQ(data.removeField(doc), 1);
    ASSERT_EQ(data.setupField(doc), 1);
    ShapePtr a = model.addShape(coreldataSquare(0)), b = model.addShape(coreldataSquare(2)),
             c = model.addShape(coreldataSquare(4));
    data.setShapeId(doc, b->staticId, "Curve Id=5");
    // No shape has the static ID 99, so this text must land nowhere.
    data.setShapeId(doc, 99, "Curve Id=6");
    EXPECT_EQ(b->values[L"Tavik"], L"Curve Id=5");
    // count() is used because operator[] would itself create the entry it is asked about.
    EXPECT_EQ(a->values.count(L"Tavik"), 0u);
    data.readShapes(doc, 0);
    // With three shapes the middle one keeps index 1 in reverse order, so this is still b.
    EXPECT_EQ(data.shapes[1].idText, PString("Curve Id=5"));
    a->values[L"Tavik"] = L"x";
    c->values[L"Tavik"] = L"y";
    model.selection = {a, b};
    // The 1 limits the clearing to the selection: a and b lose their texts, and c, which is not
    // selected, keeps "y".
    data.clearFieldValues(doc, 1);
    EXPECT_EQ(a->values[L"Tavik"], L"");
    EXPECT_EQ(b->values[L"Tavik"], L"");
    EXPECT_EQ(c->values[L"Tavik"], L"y");
    // This is the member counted above when a field is added; its failure makes setupField return
    // 0.
    failNext("DataFields.0005", E_FAIL);
    EXPECT_EQ(data.setupField(doc), 0);
}

// Builds a record of one sub-path in record units, ten to a drawing unit with y turned over. A
// width of 0 leaves the written curve with the drawing's default outline.
CorelShape coreldataRecord(std::vector<CorelPoint> points, int filled = 0, double width = 0, int32_t colour = 0) {
    CorelShape s;
    s.filled = filled;
    s.outlineWidth = width;
    s.colour = colour;
    s.idText = "Curve Id=1";
    CorelSubPath p;
    // Both handles are put on the node itself, which makes the pieces straight; tests that want a
    // curve move the handles afterwards.
    for (CorelPoint q : points) p.nodes.push_back({q, q, q});
    s.subPaths.push_back(p);
    return s;
}

TEST(CorelRecords, RecordsAreWrittenAsCurvesWithTheirLookAndId) {
    Dispatch doc = openDrawing();
    Document& model = *lastDocument();
    CCorelData data;
    // Without records nothing is touched: no call to Document.0023 is made and the view is not
    // reset.
    EXPECT_EQ(data.writeShapes(doc), 0);
    EXPECT_EQ(countCalls("Document.0023"), 0);
    EXPECT_EQ(model.viewResets, 0);

    // Comes before writing because the ID texts go into the field whose name is set here.
    ASSERT_EQ(data.setupField(doc), 1);
    // A single point cannot form a segment, so it is written as two nodes on the same spot; (10,
    // -20) becomes (1, 2) twice.
    data.shapes.push_back(coreldataRecord({{10, -20}}));
    // The last point repeats the first, and the curve comes out closed. 0x030201 unpacks to red 1,
    // green 2, blue 3.
    data.shapes.push_back(coreldataRecord({{0, 0}, {100, 0}, {100, -100}, {0, 0}}, 1, 0.5, 0x030201));
    data.shapes.push_back(coreldataRecord({{0, 0}, {100, 0}}));
    CorelShape curved = coreldataRecord({{0, 0}, {100, 0}});
    // Both handles are measured from the end node (in drawing units).
    curved.subPaths[0].nodes[0].outHandle = {99.6, 0.3};
    // From the end node at (100, 0) the out handle is off by 0.04 and 0.03 drawing units and the
    // in handle by 0.004, near enough for a line.
    curved.subPaths[0].nodes[1].inHandle = {99.96, 0};
    data.shapes.push_back(curved);
    CorelShape bent = coreldataRecord({{0, 0}, {100, 0}});
    // This handle is 7 units across and 2 units up from the end node, far beyond the limit, so the
    // piece must stay a curve.
    bent.subPaths[0].nodes[0].outHandle = {30, 20};
    data.shapes.push_back(bent);
    ASSERT_EQ(data.writeShapes(doc), 5);
    ASSERT_EQ(model.current->shapes.size(), 5u);
    EXPECT_TRUE(model.openGroups.empty());

    // Writing keeps the order of the records, so index 0 is the single point.
    const SubPath& dot = model.current->shapes[0]->curve.subPaths[0];
    ASSERT_EQ(dot.nodes.size(), 2u);
    EXPECT_EQ(dot.nodes[0], (Point2{1, 2}));
    EXPECT_EQ(dot.nodes[1], (Point2{1, 2}));

    const Shape& filled = *model.current->shapes[1];
    EXPECT_TRUE(filled.curve.subPaths[0].closed);
    EXPECT_EQ(filled.fillType, kUniformFill);
    EXPECT_EQ(filled.fillColour, (Rgb{1, 2, 3}));
    EXPECT_EQ(filled.outlineColour, (Rgb{1, 2, 3}));
    EXPECT_EQ(filled.outlineWidth, 0.5);
    EXPECT_EQ(filled.values.at(L"Tavik"), L"Curve Id=1");

    const Shape& open = *model.current->shapes[2];
    EXPECT_FALSE(open.curve.subPaths[0].closed);
    EXPECT_EQ(open.fillType, kNoFill);
    // The record's width was 0, so the outline is that of a new shape.
    EXPECT_EQ(open.outlineWidth, Shape().outlineWidth);
    // Handles within 0.05 of their end make a line; others a curve.
    EXPECT_FALSE(model.current->shapes[3]->curve.subPaths[0].segments[0].curve);
    EXPECT_TRUE(model.current->shapes[4]->curve.subPaths[0].segments[0].curve);

    // What is written reads back as it was.
    CCorelData back;
    // This object never ran setupField, so it has to be told which field holds the ID texts.
    back.fieldName = data.fieldName;
    ASSERT_EQ(back.readShapes(doc, 0), 5);
    // Reading runs backwards: the second of five written shapes, index 1, comes back at index 3.
    const CorelShape& again = back.shapes[3];
    ASSERT_EQ(again.subPaths[0].nodes.size(), 4u);
    EXPECT_EQ(again.subPaths[0].nodes[2].position.x, 100);
    EXPECT_EQ(again.subPaths[0].nodes[2].position.y, -100);
    EXPECT_EQ(again.colour, 0x030201);
    EXPECT_EQ(again.filled, 1);
    EXPECT_EQ(again.idText, PString("Curve Id=1"));
}

// With 1 as second argument writeShapes replaces the layer's content. The drawing must end with
// either the old shapes or all the new ones, in one layer under the old name.
TEST(CorelRecords, OnlyACompleteWriteReplacesTheLayer) {
    Dispatch doc = openDrawing();
    Document& model = *lastDocument();
    model.addShape(coreldataSquare(0));
    model.addShape(coreldataSquare(5));
    CCorelData data;
    data.shapes.push_back(coreldataRecord({{0, 0}, {10, 0}}));
    data.shapes.push_back(coreldataRecord({{0, 0}, {20, 0}}));
    failNext("Layer.0020", S_OK);
    failNext("Layer.0020", E_FAIL);
    // The failed write returns 0 although two records were given, and the two squares remain in
    // the only layer.
    EXPECT_EQ(data.writeShapes(doc, 1), 0);
    ASSERT_EQ(model.layers.size(), 1u);
    EXPECT_EQ(model.current->shapes.size(), 2u);
    EXPECT_EQ(model.current->name, L"Layer 1");
    EXPECT_TRUE(model.openGroups.empty());

    EXPECT_EQ(data.writeShapes(doc, 1), 2);
    ASSERT_EQ(model.layers.size(), 1u);
    EXPECT_EQ(model.current->name, L"Layer 1");
    ASSERT_EQ(model.current->shapes.size(), 2u);
    // The point (20, 0) is written as (2, 0). The old second square had (6, 0) here, so this tells
    // new content from old.
    EXPECT_EQ(model.current->shapes[1]->curve.subPaths[0].nodes[1], (Point2{2, 0}));

    // Nothing to write empties the layer.
    data.clearShapes();
    // The 0 here is no failure, unlike the same value above. Replacing with an empty list clears
    // the layer, whereas a plain write of nothing leaves the drawing alone.
    EXPECT_EQ(data.writeShapes(doc, 1), 0);
    EXPECT_TRUE(model.current->shapes.empty());
    EXPECT_EQ(model.current->name, L"Layer 1");
}

}  // namespace

namespace {

// Loads the texts the save and import code asks for by number. The message tests compare against
// these exact words, so a text changed here must be changed there too.
void installTexts() {
    for (auto [id, t] : std::initializer_list<std::pair<int, const char*>>{{3131, "CorelDRAW (*.cdr)"},
                                                                           {3130, "Adobe Illustrator (*.ai)"},
                                                                           {3132, "Windows Metafiles (*.wmf)"},
                                                                           {2054, "Enhanced Windows Metafiles (*.emf)"},
                                                                           {3134, "Bitmap (*.bmp)"},
                                                                           {3135, "JPEG Bitmap (*.jpg)"},
                                                                           {3136, "Portable Network Graphics (*.png)"},
                                                                           {3137, "Graphic Interchange Format (*.gif)"},
                                                                           {3138, "HPGL Plotter File (*.plt)"},
                                                                           {3139, "Vector Files"},
                                                                           {522, "Bitmap Files (*.BMP)"},
                                                                           {716, "All Files (*.*)"},
                                                                           {3143, "Warning!"},
                                                                           {3388, "Export"},
                                                                           {3389, "Save"},
                                                                           {3390, "You have not specified a file name"},
                                                                           {3391, "could not be saved"},
                                                                           {3392, "could not be imported"}})
        getStringResManager()->setString(id, t);
}

// The extension of the chosen path decides the filter number. An unknown extension, no extension,
// or a bare ".png" without a name leads to the message and no save.
TEST(CorelSaveAndImport, TheChosenTypeSelectsTheExportFilter) {
    using namespace platform::automation;
    installTexts();
    struct Case {
        const char* path;
        int32_t filter;  // 0: the user is told, nothing is saved
    } cases[] = {
        {"/tmp/drawing.png", 802}, {"/tmp/drawing.dxf", 1296}, {"/tmp/drawing.cdr", 1795}, {"/tmp/drawing.svg", 1299},
        {"/tmp/drawing.txt", 0},   {"/tmp/.png", 0},           {"/tmp/drawing", 0},
    };
    for (const Case& c : cases) {
        Dispatch doc = openDrawing();
        CCorelData data;
        // The answers to the dialog and the message box are laid out before the call that will ask
        // for them.
        expectFileDialog(c.path);
        if (!c.filter) expectMessageBox("You have not specified a file name", IDOK);
        data.saveDocument(doc, nullptr, "design");
        // One save at most is expected after each case, so the list of saves has to start anew
        // with each opened drawing.
        ASSERT_EQ(fake()->saves.size(), c.filter ? 1u : 0u) << c.path;
        if (!c.filter) continue;
        EXPECT_EQ(fake()->saves[0].filter, c.filter);
        // Widens the path character by character, which is enough for these plain ASCII names.
        EXPECT_EQ(fake()->saves[0].path, std::wstring(c.path, c.path + std::strlen(c.path)));
    }
    // The count covers the whole loop: the one call comes from the .cdr case, four drawings before
    // the last.
    EXPECT_EQ(countCalls("Options.0002"), 1);  // only the drawing's own format

    Dispatch doc = openDrawing();
    CCorelData data;
    expectFileDialogCancel();
    data.saveDocument(doc, nullptr, "");
    EXPECT_TRUE(fake()->saves.empty());
    ASSERT_FALSE(shownFileDialogs().empty());
    // With an empty name passed in, the dialog proposes text 3388.
    EXPECT_EQ(shownFileDialogs().back().proposedName, "Export");
    EXPECT_EQ(shownFileDialogs().back().filters.size(), 18u);

    // A save the drawing refuses is said once.
    fake()->saveAnswer = E_FAIL;
    expectFileDialog("/tmp/drawing.png");
    expectMessageBox("could not be saved", IDOK);
    data.saveDocument(doc, nullptr, "design");
}

// Imported shapes may bring ID texts of their own; those are emptied, while shapes already in the
// drawing keep theirs.
TEST(CorelSaveAndImport, AnImportEmptiesOnlyTheImportedShapesIds) {
    using namespace platform::automation;
    installTexts();
    Dispatch doc = openDrawing();
    Document& model = *lastDocument();
    CCorelData data;
    ASSERT_EQ(data.setupField(doc), 1);
    ShapePtr kept = model.addShape(coreldataSquare(0));
    kept->values[L"Tavik"] = L"Curve Id=1";
    // Stands in for the drawing's import filter: whatever the path, it delivers two shapes that
    // both carry an ID text.
    fake()->importer = [](const std::wstring&) {
        Shape s = coreldataSquare(3);
        s.values[L"Tavik"] = L"Curve Id=2";
        return std::vector<Shape>{s, s};
    };
    expectFileDialog("/tmp/picture.wmf");
    data.importFile(doc);
    ASSERT_EQ(model.current->shapes.size(), 3u);
    EXPECT_EQ(kept->values[L"Tavik"], L"Curve Id=1");
    EXPECT_EQ(model.current->shapes[1]->values[L"Tavik"], L"");
    EXPECT_EQ(model.current->shapes[2]->values[L"Tavik"], L"");
    // A call can also be counted together with its arguments, which checks the path handed over.
    EXPECT_EQ(countCalls("Layer.0015(/tmp/picture.wmf,0,none)"), 1);

    // Cancelling is silent: no message is expected and no shape is added.
    expectFileDialogCancel();
    data.importFile(doc);
    // Without an importer the fake refuses the file, which brings the message.
    fake()->importer = nullptr;
    expectFileDialog("/tmp/other.wmf");
    expectMessageBox("could not be imported", IDOK);
    data.importFile(doc);
    // Still the three from the first import, so neither the cancelled nor the refused one added
    // anything.
    EXPECT_EQ(model.current->shapes.size(), 3u);
}

}  // namespace
