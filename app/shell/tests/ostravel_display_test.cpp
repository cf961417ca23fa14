// A person at the test X server sends the bundled "shapes.tvx" to the
// drawing program in the real program and takes a shape drawn there back.
// The drawing program is a stand-in named by the workstation's
// "DrawingProgram": it answers the version question as Inkscape 1.x does,
// notes every start with its arguments and, once the test lets it, draws a
// square into the drawing file it was given and saves it, as a person in
// Inkscape would. Tools > Ostravel opens the drawing and starts the stand-in
// on the drawing's file; Escape in the exchange settings sheet sends
// nothing; Drawing > Show in Inkscape starts it again; the save there brings
// the sheet back, whose OK brings the square in; the drawing's File > Close
// gives the main menu back; Save As keeps the new segments, and undoing the
// exchange's two steps takes them back. The drawing saves as DXF and HP-GL
// from its own menu. Skipped without the test server,
// and when another test ran before it in its process.
#include "brevin/PTGDxf.h"
#include "fosmere/PDesign.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/TempDir.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kOstravelDisplaySheetCaption = "Settings";

std::string ostReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class OstravelOnDisplay : public apptest::LaidOutWalk {
protected:
    OstravelOnDisplay() {
        record = standIn.path / "starts.txt";
        standInFile = standIn.path / "drawing-program";
        // The stand-in: a version answer, a note of each start, and one
        // square drawn into the drawing it is given once "go" exists. Every
        // start that came before "go" is still waiting then, as a person's
        // two windows on one drawing would be: only the first to take the
        // "drawn" mark draws, so the drawing holds the one square a person
        // drew.
        std::ofstream(standInFile)
            << "#!/bin/sh\n"
               "if [ \"$1\" = \"--version\" ]; then echo 'Inkscape 1.2.2 (stand-in)'; exit 0; fi\n"
               "rec='"
            << record.string()
            << "'\n"
               "{ echo \"start $#\"; for a in \"$@\"; do echo \"arg $a\"; done; } >> \"$rec\"\n"
               "[ -f \"$rec.go\" ] && exit 0\n"
               "i=0\n"
               "while [ ! -f \"$rec.go\" ] && [ $i -lt 900 ]; do sleep 0.1; i=$((i+1)); done\n"
               "mkdir \"$rec.drawn\" 2>/dev/null || exit 0\n"
               "sed -i '0,/^  <\\/g>/s//    <rect x=\"0\" y=\"-20\" width=\"20\" height=\"20\" "
               "style=\"fill:#00a000;stroke:none\" \\/>\\n  <\\/g>/' \"$1\"\n"
               "echo saved >> \"$rec\"\n";
        fs::permissions(standInFile, fs::perms::owner_all);
        config = "[Workstation Context]\r\nDrawingProgram=" + standInFile.string() + "\r\n";
    }

    // The starts the stand-in noted: each its arguments.
    std::vector<std::vector<std::string>> starts() {
        std::vector<std::vector<std::string>> out;
        std::istringstream lines(ostReadAll(record));
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind("start ", 0) == 0) out.emplace_back();
            if (line.rfind("arg ", 0) == 0 && !out.empty()) out.back().push_back(line.substr(4));
        }
        return out;
    }
    // The segments of a saved design; -1 when it does not open.
    int segmentsIn(const fs::path& file) {
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(file.c_str(), 0, 1);
        return w && w->getDesign() ? w->getDesign()->numSegs() : -1;
    }
    // The sheet once it has the keyboard; 0 when it never came.
    uint32_t sheet() {
        const uint32_t s = shownWindow(kOstravelDisplaySheetCaption, 20000);
        if (!s || !person->waitForFocus(s, 5000) || !person->caughtUp(s, 5000)) return 0;
        return s;
    }
    bool sheetGone() {
        return XClient::waitFor([&] { return !shownWindow(kOstravelDisplaySheetCaption, 0); }, 10000);
    }

    TempDir standIn;
    fs::path record, standInFile;
};

TEST_F(OstravelOnDisplay, TheDrawingProgramStartsOnTheDrawingAndAShapeSavedThereComesBackInOneUndoableStep) {
    ASSERT_EQ(segmentsIn(work / "shapes.tvx"), 3);
    ASSERT_TRUE(startOn(work / "shapes.tvx"));

    // Tools > Ostravel: seven up from the first item (Measure) of Tools,
    // the pointer away from where the menu drops.
    ASSERT_TRUE(person->caughtUp(main, 20000));
    const XClient::Rect g = person->geometry(main);
    person->moveTo(g.x + g.width - 5, g.y + g.height - 5);
    // Alt+T only marks a title, the bar's last item sharing its letter:
    // the person clicks on Tools.
    person->click(g.x + 180, g.y + 9);
    ASSERT_TRUE(shownWindow("", 10000));
    for (int i = 0; i < 7; ++i) person->type(keysym::kUp);
    person->type(keysym::kReturn);

    // The design holds shapes: the exchange settings come first. Escape
    // sends nothing.
    const uint32_t first = sheet();
    ASSERT_NE(first, 0u) << "the exchange settings sheet shows" << program->standardError();
    person->type(keysym::kEscape);
    ASSERT_TRUE(sheetGone());
    ASSERT_TRUE(person->caughtUp(main, 10000));

    // The drawing program was started once, on the drawing's file alone.
    ASSERT_TRUE(XClient::waitFor([&] { return starts().size() == 1; }, 10000)) << ostReadAll(record);
    const std::vector<std::string> args = starts()[0];
    ASSERT_EQ(args.size(), 1u) << ostReadAll(record);
    const fs::path drawing = args[0];
    EXPECT_TRUE(drawing.is_absolute());
    EXPECT_EQ(drawing.extension(), ".svg");
    ASSERT_TRUE(fs::exists(drawing));
    EXPECT_EQ(ostReadAll(drawing).find("<path"), std::string::npos) << "Escape sent no shape";

    // Drawing > Show in Inkscape starts it again on the same file.
    person->type(keysym::kD, {keysym::kAlt});
    ASSERT_TRUE(shownWindow("", 10000));
    person->type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return starts().size() == 2; }, 10000)) << ostReadAll(record);
    EXPECT_EQ(starts()[1], args);

    // The person draws a square there and saves: the sheet asks again, and
    // OK brings the square in.
    std::ofstream(record.string() + ".go") << "go\n";
    const uint32_t second = sheet();
    ASSERT_NE(second, 0u) << "a save in the drawing program brings the exchange back" << ostReadAll(record)
                          << program->standardError();
    person->type(keysym::kReturn);
    ASSERT_TRUE(sheetGone());
    ASSERT_TRUE(person->caughtUp(main, 10000));

    // File > Close of the drawing's own menu gives the main menu back.
    person->click(g.x + 15, g.y + 9);
    ASSERT_TRUE(shownWindow("", 10000));
    person->type(keysym::kC);
    ASSERT_TRUE(person->caughtUp(main, 10000));

    ASSERT_TRUE(saveAs(work / "changed.tvx")) << program->standardError();
    // The exchange logged two steps: the new segment, then the reset of
    // every segment's handles.
    person->type(keysym::kZ, {keysym::kControl});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "handles.tvx")) << program->standardError();
    person->type(keysym::kZ, {keysym::kControl});
    (void)settled();
    ASSERT_TRUE(saveAs(work / "undone.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);
    // The square comes back as one new segment, in the one step that undo
    // takes back.
    EXPECT_EQ(ostReadAll(record).find("saved"), ostReadAll(record).rfind("saved")) << "one square was drawn";
    EXPECT_EQ(segmentsIn(work / "changed.tvx"), 4) << "the square came back as one segment";
    EXPECT_EQ(segmentsIn(work / "handles.tvx"), 4);
    EXPECT_EQ(segmentsIn(work / "undone.tvx"), 3) << "undo takes the square back";
}

// The drawing's File > Save writes the drawing and plot formats itself, no
// Inkscape needed: after OK in the exchange sheet the drawing holds the
// three shapes of "shapes.tvx", and "drawing.dxf" and "drawing.plt" saved
// from the drawing's menu read back as their outlines, in millimetres, the
// size of the design's outlines. Then the drawing is closed from its menu
// and the design, saved from the main menu, reads back with its three
// segments.
TEST_F(OstravelOnDisplay, TheDrawingSavesAsDxfAndPltThatReadBackAsTheDesignsOutlines) {
    // This stand-in only answers and notes its start, as an Inkscape left
    // alone would.
    std::ofstream(standInFile, std::ios::trunc)
        << "#!/bin/sh\n"
           "if [ \"$1\" = \"--version\" ]; then echo 'Inkscape 1.2.2 (stand-in)'; exit 0; fi\n"
           "echo \"start $#\" >> '"
        << record.string() << "'\n";
    fs::permissions(standInFile, fs::perms::owner_all);
    UnifiedWindow* laidOut = here->app.getMainFrame()->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    ASSERT_TRUE(laidOut && laidOut->getDesign());
    PDesign& design = *laidOut->getDesign();
    ASSERT_EQ(design.numSegs(), 3);
    DPoint lo, hi;
    bool boxed = false;
    for (int i = 0; i < design.numSegs(); ++i) {
        DPoint a, b;
        if (!design.segment(i)->getMinMax(a, b)) continue;
        lo = boxed ? DPoint(std::min(lo.x, a.x), std::min(lo.y, a.y)) : a;
        hi = boxed ? DPoint(std::max(hi.x, b.x), std::max(hi.y, b.y)) : b;
        boxed = true;
    }
    ASSERT_TRUE(boxed);
    const double mm = 10.0 * (design.getUnitFactor() > 0 ? design.getUnitFactor() : 1.0);
    const double wideMm = (hi.x - lo.x) / mm, highMm = (hi.y - lo.y) / mm;

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    ASSERT_TRUE(person->caughtUp(main, 20000));
    const XClient::Rect g = person->geometry(main);
    person->moveTo(g.x + g.width - 5, g.y + g.height - 5);
    person->click(g.x + 180, g.y + 9);
    ASSERT_TRUE(shownWindow("", 10000));
    for (int i = 0; i < 7; ++i) person->type(keysym::kUp);
    person->type(keysym::kReturn);
    ASSERT_NE(sheet(), 0u) << program->standardError();
    person->type(keysym::kReturn);  // OK: the design goes to the drawing
    ASSERT_TRUE(sheetGone());
    ASSERT_TRUE(person->caughtUp(main, 10000));

    // File > Save of the drawing's menu, a name typed with its extension.
    std::string step;
    auto saveDrawing = [&](const fs::path& file) {
        person->click(g.x + 15, g.y + 9);
        step = "menu";
        if (!shownWindow("", 10000)) return false;
        person->type(keysym::kS);
        step = "dialog";
        if (!XClient::waitFor([&] { return person->focusedWindow() && person->focusedWindow() != main; }, 5000))
            return false;
        step = "name";
        if (!person->typeText(file.string())) return false;
        person->type(keysym::kReturn);
        step = "file";
        if (!XClient::waitFor([&] { return fs::exists(file); }, 10000)) {
            if (shownWindow("Warning!", 100)) step += ": the drawing says it could not save";
            return false;
        }
        step = "back";
        return person->waitForFocus(main, 5000);
    };
    ASSERT_TRUE(saveDrawing(work / "drawing.dxf")) << step << program->standardError();
    PTGDxf dxf;
    ASSERT_EQ(dxf.load(PString((work / "drawing.dxf").c_str())), 0);
    ASSERT_GE(dxf.polylines().size(), 3u);
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const DxfPolyline& line : dxf.polylines())
        for (const DPoint& p : line.points) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    EXPECT_NEAR(x1 - x0, wideMm, 0.5);
    EXPECT_NEAR(y1 - y0, highMm, 0.5);

    ASSERT_TRUE(saveDrawing(work / "drawing.plt")) << step << program->standardError();
    const std::string plot = ostReadAll(work / "drawing.plt");
    EXPECT_EQ(plot.rfind("IN;SP1;", 0), 0u) << plot.substr(0, 80);
    size_t downs = 0;
    for (size_t at = plot.find(";PD"); at != std::string::npos; at = plot.find(";PD", at + 1)) ++downs;
    EXPECT_EQ(downs, dxf.polylines().size()) << "the same outlines";

    // The drawing's File > Close, then the design saved from the main menu.
    person->click(g.x + 15, g.y + 9);
    ASSERT_TRUE(shownWindow("", 10000));
    person->type(keysym::kC);
    ASSERT_TRUE(person->caughtUp(main, 10000));
    ASSERT_TRUE(saveAs(work / "after.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);
    EXPECT_EQ(segmentsIn(work / "after.tvx"), 3);
}

}  // namespace
