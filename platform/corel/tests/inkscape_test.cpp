// The drawing as an SVG file: what the back end writes it reads back, what
// Inkscape and other programs write reads as the same shapes, and what is
// too large, too deep or broken is refused with the drawing unchanged. The
// back end's saves go through Inkscape when it is installed.
#include "besko/StringConv.h"
#include "brevin/PTGDxf.h"
#include "corel/inkscape.h"
#include "corel/svg.h"
#include "imaging/Image.h"
#include "testing/platform/TempDir.h"
#include "win32/clock.h"
#include "win32/launch.h"
#include "win32/registry.h"
#include "win32/windows.h"
#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace platform::corel;

// Checks the SVG reader and writer, the bounded program runner, and the back end that keeps a
// drawing in a file for Inkscape. Many cases start from sampleDocument(), and two documents count
// as equal when writeSvg() gives the same text for both. Shell scripts, /bin/true and /bin/false
// take Inkscape's place, so only the last test needs the real program. Tests that write files do
// so in a TempDir of their own. Where the back end watches its file, the tests pause before an
// outside write and move the clock forward to let it look.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream closes on return, so the text is in the file before
// the next statement looks at it.
void put(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Compares each axis by itself. The tolerance leaves room for coordinates that went through
// decimal text or a transform.
bool near(const Point2& a, const Point2& b, double tol = 1e-4) {
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

// Two layers: a filled closed curve with a cubic and data items whose
// names and values need escaping, an open outline, a fountain-filled
// rectangle, a group and a bitmap.
Document sampleDocument() {
    Document doc;
    // A space and an ampersand cannot stand in an XML attribute name, so the writer has to encode
    // these names in a way the reader can undo.
    doc.dataFields = {L"Name", L"ID text", L"Stitch & type"};
    Shape a;
    SubPath p;
    p.nodes = {{0, 0}, {10, 0}, {10, 10}, {0, 0}};
    p.segments = {{}, {true, {12, 2.5}, {12.125, 8}}, {}};
    p.closed = true;
    a.curve.subPaths.push_back(p);
    // A second subpath in the same shape, which must come back as part of that shape and not as
    // one of its own.
    SubPath hole;
    hole.nodes = {{2, 1}, {3, 1}, {3, 2}, {2, 1}};
    hole.segments.resize(3);
    hole.closed = true;
    a.curve.subPaths.push_back(hole);
    a.fillType = kUniformFill;
    a.fillColour = {200, 10, 20};
    a.outlineColour = {1, 2, 3};
    a.outlineWidth = 0.0799;
    // Quotes, angle brackets and an ampersand need escaping in an attribute, and the ü checks the
    // way to UTF-8 and back.
    a.values[L"Name"] = L"Fern \"<&>\" ü";
    a.values[L"ID text"] = L"Curve Id=7";
    doc.addShape(a);
    Shape b;
    SubPath q;
    q.nodes = {{-5, -5}, {-1, 7.5}};
    q.segments.resize(1);
    b.curve.subPaths.push_back(q);
    b.outlineType = 0;
    b.values[L"Stitch & type"] = L"Run";
    doc.addShape(b);
    auto second = std::make_shared<Layer>();
    second->name = L"Top & more";
    doc.layers.push_back(second);
    // addShape puts shapes into the current layer, so this has to change before the rectangle, the
    // group and the bitmap are added.
    doc.current = second;
    Shape r;
    r.kind = kRectangleShape;
    SubPath rp;
    rp.nodes = {{20, 20}, {30, 20}, {30, 25}, {20, 25}, {20, 20}};
    rp.segments.resize(4);
    rp.closed = true;
    r.curve.subPaths.push_back(rp);
    r.fillType = kFountainFill;
    r.fillColour = {0, 0, 255};
    r.fountainColour = {255, 255, 0};
    doc.addShape(r);
    Shape g;
    g.kind = kGroupShape;
    auto member = std::make_shared<Shape>(b);
    // Set by hand and well above the other identifiers. A reader that looked for the highest one
    // without going into groups would hand out a number too low.
    member->staticId = 40;
    g.members.push_back(member);
    doc.addShape(g);
    Shape bitmap;
    bitmap.kind = kBitmapShape;
    bitmap.noDisplayCurve = true;
    doc.addShape(bitmap);
    return doc;
}

// Compares field by field and takes the expected shape as the guide: colours and widths that have
// no effect, such as the fill colour of an unfilled shape, are passed over because the file need
// not keep them.
void expectSameShape(const Shape& want, const Shape& got) {
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.staticId, want.staticId);
    EXPECT_EQ(got.fillType, want.fillType);
    if (want.fillType != kNoFill) {
        EXPECT_EQ(got.fillColour, want.fillColour);
    }
    if (want.fillType == kFountainFill) {
        EXPECT_EQ(got.fountainColour, want.fountainColour);
    }
    EXPECT_EQ(got.outlineType, want.outlineType);
    if (want.outlineType) {
        EXPECT_EQ(got.outlineColour, want.outlineColour);
        EXPECT_NEAR(got.outlineWidth, want.outlineWidth, 1e-9);
    }
    EXPECT_EQ(got.values, want.values);
    EXPECT_EQ(got.noDisplayCurve, want.noDisplayCurve);
    // ASSERT leaves this function at once, which keeps the loops below from indexing past the end
    // of a shorter list. The calling test goes on.
    ASSERT_EQ(got.curve.subPaths.size(), want.curve.subPaths.size());
    for (size_t i = 0; i < want.curve.subPaths.size(); ++i) {
        const SubPath &w = want.curve.subPaths[i], &g = got.curve.subPaths[i];
        EXPECT_EQ(g.closed, w.closed);
        ASSERT_EQ(g.nodes.size(), w.nodes.size());
        for (size_t k = 0; k < w.nodes.size(); ++k) EXPECT_TRUE(near(g.nodes[k], w.nodes[k])) << i << " " << k;
        ASSERT_EQ(g.segments.size(), w.segments.size());
        for (size_t k = 0; k < w.segments.size(); ++k) {
            EXPECT_EQ(g.segments[k].curve, w.segments[k].curve);
            // Control points mean something for curves alone; a line's are not compared.
            if (w.segments[k].curve) {
                EXPECT_TRUE(near(g.segments[k].c1, w.segments[k].c1));
                EXPECT_TRUE(near(g.segments[k].c2, w.segments[k].c2));
            }
        }
    }
    ASSERT_EQ(got.members.size(), want.members.size());
    // Groups are compared member by member, to whatever depth they go.
    for (size_t i = 0; i < want.members.size(); ++i) expectSameShape(*want.members[i], *got.members[i]);
}

// A full round trip: model to text, text to a new model, and that model to text again. The last
// step also catches differences that the shape comparison passes over.
TEST(SvgDrawing, ReadsBackWhatItWrote) {
    const Document doc = sampleDocument();
    const std::string text = writeSvg(doc);
    // Upright in the drawing program: y is negated in the file.
    EXPECT_NE(text.find("M -5,5 L -1,-7.5"), std::string::npos) << text;
    Document back;
    std::string error;
    ASSERT_TRUE(readSvg(text, back, error)) << error;
    ASSERT_EQ(back.layers.size(), 2u);
    EXPECT_EQ(back.layers[0]->name, L"Layer 1");
    EXPECT_EQ(back.layers[1]->name, L"Top & more");
    // Compares pointers, so the current layer must be the very object in the list and not an equal
    // copy.
    EXPECT_EQ(back.current, back.layers[1]);
    EXPECT_EQ(back.dataFields, doc.dataFields);
    for (size_t l = 0; l < 2; ++l) {
        ASSERT_EQ(back.layers[l]->shapes.size(), doc.layers[l]->shapes.size());
        for (size_t i = 0; i < doc.layers[l]->shapes.size(); ++i)
            expectSameShape(*doc.layers[l]->shapes[i], *back.layers[l]->shapes[i]);
    }
    // A shape added afterwards gets an identifier no read shape has.
    EXPECT_GT(back.nextStaticId, 40);
    // Written again, the text is the same.
    EXPECT_EQ(writeSvg(back), text);
}

TEST(SvgDrawing, ReadsWhatInkscapeAndOthersWrite) {
    // A page of 96 user units per inch, a layer moved by a transform, and
    // the primitives and path commands drawing programs write.
    const std::string text = R"svg(<?xml version="1.0"?>
<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd">
<svg xmlns="http://www.w3.org/2000/svg" xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape"
     xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd" width="100mm" height="50mm" viewBox="0 0 200 100">
  <sodipodi:namedview id="nv" inkscape:current-layer="layer1"/>
  <defs><linearGradient id="g1"/></defs>
  <g inkscape:groupmode="layer" inkscape:label="Shapes" transform="translate(10,0)" style="fill:#00ff00">
    <rect id="rect1" x="0" y="0" width="20" height="10"/>
    <circle id="c1" cx="50" cy="50" r="10" style="fill:none;stroke:#ff0000;stroke-width:2"/>
    <path id="p1" d="m 0,0 h 10 v 10 q 5,5 10,0 t 10,0 a 5,5 0 0 1 10,0 z" fill="none" stroke="blue"/>
    <polygon points="0,0 4,0 4,4"/>
    <text x="0" y="0">words have no outline here</text>
    <image width="10" height="10"/>
  </g>
  <path d="M 0 0 L 2 0"/>
</svg>)svg";
    // The page is 100 mm wide and its view box 200 units, so one unit is 0.5 mm. The DOCTYPE names
    // an outside definition but declares no entity, which the reader accepts.
    Document doc;
    std::string error;
    ASSERT_TRUE(readSvg(text, doc, error)) << error;
    ASSERT_EQ(doc.layers.size(), 2u);
    EXPECT_EQ(doc.layers[0]->name, L"Shapes");
    const auto& shapes = doc.layers[0]->shapes;
    ASSERT_EQ(shapes.size(), 5u);  // rectangle, circle, path, polygon, image
    // 2 user units per millimetre; the layer's move applies; y turns up.
    const Shape& rect = *shapes[0];
    EXPECT_EQ(rect.kind, kRectangleShape);
    ASSERT_EQ(rect.curve.subPaths.size(), 1u);
    EXPECT_TRUE(rect.curve.subPaths[0].closed);
    EXPECT_TRUE(near(rect.curve.subPaths[0].nodes[0], {5, 0}));
    // The far corner (20, 10) moves by 10 to (30, 10) units. Halved and turned up, that is (15,
    // -5) mm.
    EXPECT_TRUE(near(rect.curve.subPaths[0].nodes[2], {15, -5}));
    EXPECT_EQ(rect.fillType, kUniformFill);
    // The rectangle has no style of its own, so the green comes from the layer's group. Neither
    // sets a stroke, hence no outline.
    EXPECT_EQ(rect.fillColour, (Rgb{0, 255, 0}));
    EXPECT_EQ(rect.outlineType, 0);
    const Shape& circle = *shapes[1];
    EXPECT_EQ(circle.kind, kEllipseShape);
    EXPECT_EQ(circle.fillType, kNoFill);
    EXPECT_EQ(circle.outlineColour, (Rgb{255, 0, 0}));
    // Stroke widths are scaled like coordinates: 2 units make 1 mm.
    EXPECT_NEAR(circle.outlineWidth, 1.0, 1e-9);
    // The centre (50, 50) moves to (60, 50) units, which is (30, -25) mm, and the radius 10
    // becomes 5. The check covers the nodes of the ellipse, not the curve between them.
    for (const Point2& n : circle.curve.subPaths[0].nodes) EXPECT_NEAR(std::hypot(n.x - 30, n.y + 25), 5, 1e-6);
    const Shape& path = *shapes[2];
    ASSERT_EQ(path.curve.subPaths.size(), 1u);
    const SubPath& sp = path.curve.subPaths[0];
    EXPECT_TRUE(sp.closed);
    EXPECT_EQ(path.outlineColour, (Rgb{0, 0, 255}));
    // h, v, then quadratics and an arc end where relative moves say.
    EXPECT_TRUE(near(sp.nodes[1], {10, 0}));
    // In units, after the move, h ends at (20, 0), v at (20, 10), q at (30, 10) and t at (40, 10).
    // Halved and with y negated these are nodes 1 to 4.
    EXPECT_TRUE(near(sp.nodes[2], {10, -5}));
    EXPECT_TRUE(near(sp.nodes[3], {15, -5}));
    EXPECT_TRUE(near(sp.nodes[4], {20, -5}));
    // The z command returns to the start, and the start is stored again as the last node.
    EXPECT_TRUE(near(sp.nodes.back(), sp.nodes.front()));
    // The polygon's text does not repeat its first point; the reader closes it all the same.
    EXPECT_TRUE(shapes[3]->curve.isClosed());
    EXPECT_EQ(shapes[4]->kind, kBitmapShape);
    // Shapes outside layers make a layer of their own; every shape has its
    // own new identifier.
    EXPECT_EQ(doc.layers[1]->shapes.size(), 1u);
    // Equal identifiers collapse in a set, so a size of 6 for the five layer shapes and the one
    // outside proves them distinct. Zero must not be among them.
    std::set<int32_t> ids;
    for (const auto& s : doc.allShapes()) ids.insert(s->staticId);
    EXPECT_EQ(ids.size(), 6u);
    EXPECT_EQ(ids.count(0), 0u);
}

// Each text breaks one rule. The reason given must contain the case's word, so a text refused for
// some other cause fails the test.
TEST(SvgDrawing, RefusesWhatIsBrokenTooLargeOrTooDeepAndKeepsTheDrawing) {
    std::string deep = "<svg xmlns=\"http://www.w3.org/2000/svg\">";
    // 70 nested groups go past the 64 levels allowed while the text stays well-formed, so depth is
    // the sole ground for refusing it.
    for (int i = 0; i < 70; ++i) deep += "<g>";
    for (int i = 0; i < 70; ++i) deep += "</g>";
    deep += "</svg>";
    std::string many = "<svg xmlns=\"http://www.w3.org/2000/svg\">";
    // One group more than the million allowed, side by side, so that neither depth nor size in
    // bytes is the limit reached.
    for (int i = 0; i < 1000001; ++i) many += "<g/>";
    many += "</svg>";
    const struct {
        const char* what;  // and a word of the reason given
        std::string text;
    } cases[] = {
        {"well-formed", "<svg xmlns=\"http://www.w3.org/2000/svg\"><g><path d=\"M 0 0 L 1 1\"/>"},
        {"no SVG", std::string(1000, '\0')},
        {"no SVG", "<html><body/></html>"},
        {"entities",
         "<!DOCTYPE svg [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
         "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"&b;\"/></svg>"},
        {"64 levels", deep},
        {"million nodes", many},
        {"64 MiB", std::string(kMaxSvgBytes + 1, ' ')},
    };
    for (const auto& c : cases) {
        // A drawing with content, made anew for each case, so that a reader which clears or half
        // fills its target before refusing is noticed.
        Document doc = sampleDocument();
        const std::string before = writeSvg(doc);
        std::string error;
        EXPECT_FALSE(readSvg(c.text, doc, error)) << c.what;
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
        EXPECT_EQ(writeSvg(doc), before) << c.what;
    }
}

// The paths are ones where plain reading would go wrong: /dev/zero never ends, opening a pipe with
// no writer waits, and a directory has no text. The kind and size of the file must be checked
// first.
TEST(SvgDrawing, RefusesFilesThatAreNoDrawingBeforeReadingThem) {
    TempDir dir;
    const std::string large = dir.file("large.svg");
    {
        // 70 MiB, sparse: refused by its size, never read.
        int fd = ::open(large.c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        // Sets the length without writing data, so the file takes hardly any disk space but
        // reports 70 MiB, above the 64 MiB bound.
        ASSERT_EQ(::ftruncate(fd, off_t(70) << 20), 0);
        ::close(fd);
    }
    const std::string fifo = dir.file("fifo.svg");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {std::string("/dev/zero"), large, fifo, dir.file("missing.svg"), dir.str()}) {
        Document doc = sampleDocument();
        std::string error;
        EXPECT_FALSE(readSvgFile(path, doc, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
        // Five top-level shapes in the sample; the group counts as one and its member is not
        // listed.
        EXPECT_EQ(doc.allShapes().size(), 5u) << path;
    }
}

// The first run meets both bounds, time and output; the second meets neither and shows the exit
// code, the output and an added environment variable.
TEST(BoundedRun, EndsAProgramOverItsTimeAndKeepsOnlyTheBoundOfItsOutput) {
    // "yes" writes for ever: the run ends it and keeps 100 bytes.
    const auto run = platform::launcher::runProgram("/usr/bin/yes", {"abc"}, 300, 100);
    EXPECT_TRUE(run.started);
    EXPECT_TRUE(run.timedOut);
    // 25 lines of "abc" with their line ends make exactly 100 bytes. Output past the bound is
    // dropped and reported through outputCut.
    EXPECT_EQ(run.output.size(), 100u);
    EXPECT_TRUE(run.outputCut);
    EXPECT_EQ(run.output.substr(0, 8), "abc\nabc\n");
    // The program's arguments go in as a list and the variable as NAME=value. The quotes around
    // $ONE belong to the inner shell and keep the space in its value.
    const auto done =
        platform::launcher::runProgram("/bin/sh", {"-c", "echo \"$ONE\"; exit 3"}, 10000, 100, {"ONE=one two"});
    EXPECT_FALSE(done.timedOut);
    EXPECT_EQ(done.exitCode, 3);
    EXPECT_EQ(done.output, "one two\n");
    // A program is taken by its absolute path; a relative one is refused before anything runs.
    EXPECT_FALSE(platform::launcher::runProgram("relative/program", {}, 1000, 10).started);
}

TEST(InkscapeBridge, FindsOnlyAnInkscapeOfVersionOne) {
    TempDir dir;
    // Writes a small shell script and makes it executable, so that it can answer the version
    // question as a real program would.
    auto script = [&](const std::string& name, const std::string& body) {
        const std::string path = dir.file(name);
        put(path, "#!/bin/sh\n" + body + "\n");
        ::chmod(path.c_str(), 0700);
        return path;
    };
    const std::string one = script("one", "echo 'Inkscape 1.2.2 (b0a8486541, 2022-12-01)'");
    const std::string old = script("old", "echo 'Inkscape 0.92.4 (5da689c313, 2019-01-14)'");
    // Prints a version that would do but exits with 1, so the exit code has to be checked as well
    // as the text.
    const std::string failing = script("failing", "echo 'Inkscape 1.0'; exit 1");
    // Its number is above 1, so this is turned down for the name in front of the version.
    const std::string other = script("other", "echo 'GIMP 2.10'");
    EXPECT_EQ(findDrawingProgram(one), one);
    EXPECT_FALSE(findDrawingProgram(old));
    EXPECT_FALSE(findDrawingProgram(failing));
    EXPECT_FALSE(findDrawingProgram(other));
    EXPECT_FALSE(findDrawingProgram(dir.file("absent")));
    EXPECT_FALSE(findDrawingProgram("no-such-drawing-program-here"));
}

// Installs the bridge, makes a drawing through it, then removes the program and installs again,
// which must clear what the first call entered.
TEST(InkscapeBridge, EntersTheVersionsOnlyWhileAnInkscapeIsThere) {
    TempDir dir;
    const std::string program = dir.file("inkscape");
    put(program, "#!/bin/sh\necho 'Inkscape 1.2.2'\n");
    ::chmod(program.c_str(), 0700);
    const std::string folder = dir.file("bridge");
    // Gives "-" when the version's key does not exist and an empty text when the key is there
    // without a Destination, so the two cases stay apart.
    auto destination = [](const char* version) {
        HKEY key = nullptr;
        const std::string name = std::string("SOFTWARE\\Corel\\Setup\\CorelDRAW Graphics Suite ") + version;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::string("-");
        char buf[512] = {};
        // One byte less than the zeroed buffer, so the text ends with a null even if the stored
        // value has none.
        DWORD type = 0, size = sizeof buf - 1;
        RegQueryValueEx(key, "Destination", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
        RegCloseKey(key);
        return std::string(buf);
    };
    ASSERT_TRUE(installDesktopDrawingProgram(program, folder));
    for (const char* v : {"12", "13", "14"}) EXPECT_EQ(destination(v), folder) << v;
    // The folder has the program under the name that is looked for there, as a link to the real
    // one and not a copy.
    EXPECT_EQ(std::filesystem::read_symlink(folder + "/Programs/CorelDRW.EXE").string(), program);
    HKEY cls = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "CLSID\\{58055C44-23ED-4BB5-B321-6658A7A2A39B}", 0, KEY_READ, &cls),
              ERROR_SUCCESS);
    if (cls) RegCloseKey(cls);
    // A drawing made now is kept in the bridge's folder.
    IUnknown* unknown = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_Drawing13, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&unknown)),
              S_OK);
    // The bridge has taken the place of the fake back end, so fake() gives null from here on.
    // Tests that need the fake have to call installServer() first.
    EXPECT_EQ(fake(), nullptr);
    EXPECT_NE(lastDocument(), nullptr);
    unknown->Release();
    // Inkscape removed: the versions go, and only the ones entered here.
    platform::registry::setString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corel\\Setup\\CorelDRAW Graphics Suite 12",
                                  "Destination", "/opt/elsewhere");
    ::unlink(program.c_str());
    // With the program gone the call returns false and removes its entries for 13 and 14. Version
    // 12 now points to another folder, so it is no longer the bridge's to remove.
    EXPECT_FALSE(installDesktopDrawingProgram(program, folder));
    EXPECT_EQ(destination("12"), "/opt/elsewhere");
    EXPECT_EQ(destination("13"), "-");
    EXPECT_EQ(destination("14"), "-");
    // A relative folder is refused whatever is installed.
    EXPECT_FALSE(installDesktopDrawingProgram("inkscape", "relative"));
}

TEST(InkscapeBridge, KeepsTheDrawingInItsFileAndReadsItAgainWhenSavedThere) {
    TempDir dir;
    // /bin/false fails whenever it is run, so this test shows that keeping and rereading the file
    // does not depend on Inkscape working.
    InkscapeBackEnd back("/bin/false", dir.file("drawings"));
    Document doc = sampleDocument();
    back.created(doc);
    ASSERT_TRUE(back.lastError().empty()) << back.lastError();
    EXPECT_EQ(slurp(back.file()), writeSvg(doc));
    // The back end's own write must not count as a save from outside, or each change would make it
    // read its own file again.
    EXPECT_FALSE(back.savedOutside());
    // Unchanged on disk: a refresh keeps the model as it is.
    doc.layers[0]->shapes[0]->values[L"Name"] = L"kept in memory";
    back.refresh(doc);
    EXPECT_EQ(doc.layers[0]->shapes[0]->values[L"Name"], L"kept in memory");
    // Writes the new value to the file, so that it is part of the drawing before the save from
    // outside is made.
    back.changed(doc);
    // The drawing program saves it with the first shape moved 5 mm right.
    Document moved = doc;
    // Copying a Document copies pointers, so both would share layers and shapes. The layer and the
    // shape are copied as well, or the move would change doc itself and the refresh would prove
    // nothing.
    auto copy = std::make_shared<Shape>(*doc.layers[0]->shapes[0]);
    for (auto& sp : copy->curve.subPaths)
        for (auto& n : sp.nodes) n.x += 5;
    moved.layers[0] = std::make_shared<Layer>(*doc.layers[0]);
    moved.layers[0]->shapes[0] = copy;
    ::usleep(20000);
    // The pause before this write keeps the file's time apart from that of the back end's own
    // write.
    put(back.file(), writeSvg(moved));
    EXPECT_TRUE(back.savedOutside());
    back.refresh(doc);
    EXPECT_FALSE(back.savedOutside());
    // Node 1 was at (10, 0) and moved 5 mm. The identifier checked next must survive the reading,
    // since it is what ties the shape to its earlier self.
    EXPECT_TRUE(near(doc.layers[0]->shapes[0]->curve.subPaths[0].nodes[1], {15, 0}));
    EXPECT_EQ(doc.layers[0]->shapes[0]->staticId, copy->staticId);
    // A broken save there changes nothing and says why.
    ::usleep(20000);
    // Neither element is closed, so the reader refuses the text. The model keeps the last drawing
    // that could be read, with node 1 still at 15.
    put(back.file(), "<svg xmlns=\"http://www.w3.org/2000/svg\"><g>");
    back.refresh(doc);
    EXPECT_FALSE(back.lastError().empty());
    EXPECT_TRUE(near(doc.layers[0]->shapes[0]->curve.subPaths[0].nodes[1], {15, 0}));
}

// Follows one file through the back end's own write, a save from outside and a write after
// closing. Only the second may be announced, and only once.
TEST(InkscapeBridge, ASaveInInkscapePostsFromCorelOnceToTheTopWindow) {
    TempDir dir;
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "InkscapeWatchTest";
    RegisterClass(&wc);
    HWND top = CreateWindowEx(0, "InkscapeWatchTest", "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                              nullptr, nullptr);
    // The drawing is shown in this child window, yet the message is expected at its top-level
    // parent, so the back end has to climb from one to the other.
    HWND child = CreateWindowEx(0, "InkscapeWatchTest", "", WS_CHILD, 0, 0, 100, 100, top, nullptr, nullptr, nullptr);
    // The registered number is sent as the wParam of a WM_COMMAND, not as a message of its own.
    const UINT fromCorel = RegisterWindowMessage("FROMCOREL");
    // Empties the whole queue and counts the announcements, so each call reports those since the
    // call before. The other messages are dispatched as usual.
    auto announcements = [&] {
        int n = 0;
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_COMMAND && m.wParam == fromCorel) {
                EXPECT_EQ(m.hwnd, top);
                ++n;
            }
            DispatchMessage(&m);
        }
        return n;
    };
    {
        InkscapeBackEnd back("/bin/true", dir.file("drawings"));
        Document doc = sampleDocument();
        back.created(doc);
        back.shown(doc, child);
        // Moving the clock makes the back end's periodic look at the file due; the message is then
        // waiting in the queue for the count.
        platform::clock::advance(1000);
        EXPECT_EQ(announcements(), 0);  // its own write is no save there
        ::usleep(20000);
        // The added space changes the file but not the drawing: a save is announced even if the
        // shapes are the same.
        put(back.file(), writeSvg(doc) + " ");
        platform::clock::advance(1000);
        EXPECT_EQ(announcements(), 1);
        platform::clock::advance(1000);
        EXPECT_EQ(announcements(), 0);  // once per save
        back.closed(doc);
        ::usleep(20000);
        put(back.file(), writeSvg(doc));
        platform::clock::advance(1000);
        EXPECT_EQ(announcements(), 0);  // closed: no longer watched
    }
    DestroyWindow(top);
}

TEST(InkscapeBridge, SavesSvgItselfAndWritesNothingForFormatsInkscapeCannotWrite) {
    TempDir dir;
    InkscapeBackEnd back("/bin/false", dir.file("drawings"));
    Document doc = sampleDocument();
    // Works although the program is /bin/false, because SVG is the back end's own format and needs
    // no conversion.
    EXPECT_EQ(back.save(doc, utf8ToWide(dir.file("out.svg")), kFilterSvg), S_OK);
    Document read;
    std::string error;
    ASSERT_TRUE(readSvgFile(dir.file("out.svg"), read, error)) << error;
    EXPECT_EQ(read.allShapes().size(), doc.allShapes().size());
    // These formats are refused with a reason and leave no file behind, not even an empty one that
    // could be taken for a result.
    for (const auto& [name, filter] : {std::pair{"out.cdr", kFilterCdr}, std::pair{"out.ai", kFilterAi}}) {
        EXPECT_NE(back.save(doc, utf8ToWide(dir.file(name)), filter), S_OK) << name;
        EXPECT_NE(back.lastError().find("cannot write"), std::string::npos) << name;
        EXPECT_FALSE(std::filesystem::exists(dir.file(name))) << name;
    }
    // An Inkscape that fails leaves the old file whole.
    put(dir.file("old.png"), "old");
    // The failed conversion must not touch the target, so a result may take the old file's place
    // only after the program has succeeded.
    EXPECT_NE(back.save(doc, utf8ToWide(dir.file("old.png")), kFilterPng), S_OK);
    EXPECT_EQ(slurp(dir.file("old.png")), "old");
    EXPECT_FALSE(back.lastError().empty());
}

TEST(InkscapeBridge, WritesDrawingsAndPlotsItselfWithTheDrawingsShapesInMillimetres) {
    TempDir dir;
    // No Inkscape is needed for these two.
    InkscapeBackEnd back("/bin/false", dir.file("drawings"));
    Document doc = sampleDocument();
    ASSERT_EQ(back.save(doc, utf8ToWide(dir.file("d.plt")), kFilterPlt), S_OK) << back.lastError();
    const std::string plot = slurp(dir.file("d.plt"));
    // Counted from the drawing's lower left (-5, -5) mm, 40 units a mm: the
    // rectangle from (20, 20) to (30, 25) mm, closed.
    EXPECT_NE(plot.find("PU1000,1000;PD1400,1000,1400,1200,1000,1200,1000,1000;"), std::string::npos) << plot;
    // Position 0 means the plot begins with this text; a match further on would not do.
    EXPECT_EQ(plot.rfind("IN;SP1;", 0), 0u);
    // Five outlines: the filled curve's two, the open line, the rectangle
    // and the group's member; the picture has none.
    size_t downs = 0;
    // Each outline moves with the pen up and then draws with one PD command, so counting ";PD"
    // counts outlines.
    for (size_t at = plot.find(";PD"); at != std::string::npos; at = plot.find(";PD", at + 1)) ++downs;
    EXPECT_EQ(downs, 5u);

    ASSERT_EQ(back.save(doc, utf8ToWide(dir.file("d.dxf")), kFilterDxf), S_OK) << back.lastError();
    PTGDxf drawing;
    ASSERT_EQ(drawing.load(PString(dir.file("d.dxf").c_str())), 0);
    ASSERT_EQ(drawing.polylines().size(), 5u);
    const DxfPolyline& rect = drawing.polylines()[3];
    double lox = 1e9, hix = -1e9, loy = 1e9, hiy = -1e9;
    for (const DPoint& p : rect.points) {
        lox = std::min(lox, p.x), hix = std::max(hix, p.x);
        loy = std::min(loy, p.y), hiy = std::max(hiy, p.y);
    }
    EXPECT_NEAR(hix - lox, 10, 1e-6);
    EXPECT_NEAR(hiy - loy, 5, 1e-6);
    // The rectangle starts at x = 20 and the drawing's left edge is at -5, so it lies 25 mm in.
    EXPECT_NEAR(lox, 25, 1e-6);  // the sheet starts at the drawing's corner
    EXPECT_EQ(rect.closed, 1);
    // The cubic of the first outline is flattened through its middle.
    EXPECT_GT(drawing.polylines()[0].points.size(), 10u);

    // Nothing to write: a message, and the old file stays.
    put(dir.file("old.dxf"), "old");
    // A new document has no shapes and so no outlines. The save must fail before it opens the
    // target for writing.
    Document empty;
    EXPECT_NE(back.save(empty, utf8ToWide(dir.file("old.dxf")), kFilterDxf), S_OK);
    EXPECT_FALSE(back.lastError().empty());
    EXPECT_EQ(slurp(dir.file("old.dxf")), "old");
}

TEST(InkscapeBridge, ExportsPicturesAndMetafilesThroughInkscape) {
    const auto program = findDrawingProgram("");
    if (!program) GTEST_SKIP() << "Inkscape 1.x is not installed";
    TempDir dir;
    InkscapeBackEnd back(*program, dir.file("drawings"));
    Document doc = sampleDocument();
    for (const auto& [name, filter] : {std::pair{"d.png", kFilterPng}, std::pair{"d.bmp", kFilterBmp},
                                       std::pair{"d.jpg", kFilterJpg}, std::pair{"d.gif", kFilterGif}}) {
        ASSERT_EQ(back.save(doc, utf8ToWide(dir.file(name)), filter), S_OK) << name << " " << back.lastError();
        // The file is decoded and not just looked for, so a wrong or broken format under the right
        // name would fail.
        imaging::Image picture;
        EXPECT_TRUE(imaging::loadImageFile(dir.file(name), picture)) << name;
        EXPECT_GT(picture.width, 10) << name;
    }
    ASSERT_EQ(back.save(doc, utf8ToWide(dir.file("d.emf")), kFilterEmf), S_OK) << back.lastError();
    const std::string emf = slurp(dir.file("d.emf"));
    // Checked first because the bytes below are read by position; the metafile's signature stands
    // at byte 40 of its header.
    ASSERT_GT(emf.size(), 88u);
    EXPECT_EQ(emf[0], 1);  // the header record
    EXPECT_EQ(emf.substr(40, 4), " EMF");
    // An import reads Inkscape's plain SVG into the layer as the selection.
    Document target;
    // A shape that is there before the import. It must stay, and it must not be selected, which is
    // why the selection is one smaller than the layer.
    target.addShape(Shape{});
    ASSERT_EQ(back.import(target, *target.current, utf8ToWide(dir.file("d.emf"))), S_OK) << back.lastError();
    EXPECT_GT(target.current->shapes.size(), 1u);
    EXPECT_EQ(target.selection.size(), target.current->shapes.size() - 1);
}

}  // namespace
