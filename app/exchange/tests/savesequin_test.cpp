// Save > Sequin Shape...: the first free default name, the read-out of the
// sliders in millimetres or inches, the preview's sizes and places, the
// shape written to the sequin-shape folder and read back the same, listed
// at once; "Circle" or an existing name asks first, a name with a folder in
// it or too long is refused, and the group menu's item runs the dialog.
#include "exchange/SaveSequinDlg.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "tamsic/PatternLibraries.h"
#include "tamsic/Sequins.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace au = platform::automation;
constexpr int kSequinShapeCommand = 32805;

SimplePath savesequinSquare(double x, double y, double side) {
    std::vector<SimplePathVertexTriple> t;
    for (const DPoint& p : {DPoint(x, y), DPoint(x + side, y), DPoint(x + side, y + side), DPoint(x, y + side)})
        t.emplace_back(p);
    return SimplePath(t, 1);
}

struct SequinFixture : ::testing::Test {
    apptest::StartedApp app;
    TempDir dir;
    UnifiedWindow* w = nullptr;
    std::string folder;
    SequinFixture() {
        au::setStrictModals(true);
        folder = dir.file("shapes");
        std::filesystem::create_directories(folder);
        app.workstation.setSequinShapePath(folder.c_str());
        w = app.openWindow<UnifiedWindow>(PString("Design"));
        // An outline 200 across and a hole 20 across whose middle lies 30
        // right of the outline's middle.
        for (const SimplePath& p : {savesequinSquare(0, 0, 200), savesequinSquare(120, 90, 20)}) {
            auto seg = std::make_unique<PathSeg>();
            seg->addSimplePath(w->getUnifiedDesign()->adoptSimplePath(std::make_unique<SimplePath>(p)));
            w->getUnifiedDesign()->addSegment(std::move(seg));
        }
        auto* chosen = new PSelection;
        for (int i = 0; i < 2; ++i) chosen->add(w->getUnifiedDesign()->segment(i));
        w->setSelectionQuietly(chosen, 1);
    }
    void touch(const std::string& name) { std::ofstream(folder + "/" + name) << "x"; }
};

TEST(SequinPreview, ReadOutsAndThePreviewsSizesAndPlaces) {
    getStringResManager()->setString(1011, "mm");
    getStringResManager()->setString(1010, "in");
    EXPECT_DOUBLE_EQ(sequinpreview::sliderMillimetres(3, 15), 9.0);
    EXPECT_DOUBLE_EQ(sequinpreview::sliderMillimetres(3, 27), 15.0);
    EXPECT_DOUBLE_EQ(sequinpreview::sliderMillimetres(1, 1), 1.0);
    EXPECT_EQ(sequinpreview::sizeText(15.0, true), "15.00 mm");
    EXPECT_EQ(sequinpreview::sizeText(25.4, false), "1.00 in");

    // At the first positions: the outline 90 pixels across, the hole 10,
    // the outline's middle the control's, the hole 30 x 0.45 to its right.
    const std::vector<SimplePath> paths{savesequinSquare(0, 0, 200), savesequinSquare(120, 90, 20)};
    const sequinpreview::Polylines p = sequinpreview::layout(paths, 1, 90, 10, 200, 200);
    auto span = [](const std::vector<POINT>& pts, bool x) {
        LONG lo = INT_MAX, hi = INT_MIN;
        for (const POINT& q : pts) lo = std::min(lo, x ? q.x : q.y), hi = std::max(hi, x ? q.x : q.y);
        return std::pair<LONG, LONG>(lo, hi);
    };
    ASSERT_FALSE(p.outline.empty());
    ASSERT_FALSE(p.hole.empty());
    EXPECT_EQ(span(p.outline, true), std::make_pair(LONG(55), LONG(145)));
    EXPECT_EQ(span(p.outline, false), std::make_pair(LONG(55), LONG(145)));
    const auto hx = span(p.hole, true);
    EXPECT_EQ(hx.second - hx.first, 10);
    EXPECT_NEAR((hx.first + hx.second) / 2.0, 100 + 30 * 0.45, 1.0);

    // A hole index past the paths: no hole, every path is outline.
    const sequinpreview::Polylines none = sequinpreview::layout(paths, 5, 90, 10, 200, 200);
    EXPECT_TRUE(none.hole.empty());
    EXPECT_EQ(span(none.outline, true), std::make_pair(LONG(55), LONG(145)));
}

TEST_F(SequinFixture, TheFirstFreeNameTheShapeWrittenReadBackAndListed) {
    touch("Sequin 1.pss");
    touch("Sequin 2.pss");
    touch("Sequin 3.pcx");  // a stale picture of the name
    au::expectDialog("#7028", [&](au::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Save Sequin Shape");
        EXPECT_EQ(d.text(SaveSequinDlg::kName), "Sequin 3");
        EXPECT_EQ(d.selection(SaveSequinDlg::kSequinType), 0);
        EXPECT_EQ(d.selection(SaveSequinDlg::kHoleOutline), 0);
        EXPECT_TRUE(d.select(SaveSequinDlg::kSequinType, "Eccentric"));
        EXPECT_TRUE(d.select(SaveSequinDlg::kHoleOutline, "Segment 2"));
        d.click(IDOK);
    });
    PEvent command(w, WM_COMMAND, kSequinShapeCommand, 0);
    outlineSeams().runSaveSequinDialog = [](DozWin* window, PSelection* selection) {
        SaveSequinDlg dialog(window);
        dialog.setSelection(selection);
        return dialog.DoModal() == IDOK ? 1 : 0;
    };
    w->processCommandEvent(command);
    outlineSeams().runSaveSequinDialog = nullptr;

    EXPECT_FALSE(std::filesystem::exists(folder + "/Sequin 3.pcx"));
    PSequinShape back;
    ASSERT_EQ(back.read((folder + "/Sequin 3.pss").c_str()), 0);
    EXPECT_EQ(back.getName().str(), "Sequin 3");
    EXPECT_EQ(back.getIsEccentricFlag(), 1);
    EXPECT_EQ(back.getHoleIndex(), 1);
    ASSERT_EQ(back.getPaths().size(), 2u);
    EXPECT_EQ(back.getPaths()[1].getTripleList(), savesequinSquare(120, 90, 20).getTripleList());
    EXPECT_TRUE(back.getPaths()[0].isClosedSimplePath());
    EXPECT_NE(gSequinShapeManager.lookup("Sequin 3"), nullptr);
}

TEST_F(SequinFixture, WithoutAChosenFolderTheShapeGoesWhereTheLibraryReadsIt) {
    // No folder in the workstation: the library reads the shipped one.
    app.workstation.setSequinShapePath("");
    gSequinShapePath = folder;
    touch("Sequin 1.pss");
    au::expectDialog("#7028", [&](au::ModalDialog& d) {
        EXPECT_EQ(d.text(SaveSequinDlg::kName), "Sequin 2") << "the names taken are the library's";
        d.click(IDOK);
    });
    SaveSequinDlg dialog(w);
    dialog.setSelection(w->getSelection(0));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(std::filesystem::exists("Sequin 2.pss")) << "nothing in the working folder";
    PSequinShape back;
    ASSERT_EQ(back.read((folder + "/Sequin 2.pss").c_str()), 0);
    // Listed with the identifier the file keeps, as the next start reads it.
    auto listed = gSequinShapeManager.lookup("Sequin 2");
    ASSERT_NE(listed, nullptr);
    EXPECT_TRUE(back.getID().isValid());
    EXPECT_EQ(listed->getID(), back.getID());
    EXPECT_EQ(listed->getHoleIndex(), back.getHoleIndex());
    gSequinShapeManager.clear();
    ASSERT_EQ(initSequinShape(nullptr, 0), 0);
    ASSERT_NE(gSequinShapeManager.lookup("Sequin 2"), nullptr);
    EXPECT_EQ(gSequinShapeManager.lookup("Sequin 2")->getID(), back.getID());
}

TEST_F(SequinFixture, TheFarThumbShowsFifteenMillimetresWhileDragged) {
    ::SetCursorPos(400, 300);
    SaveSequinDlg dialog(w);
    dialog.setSelection(w->getSelection(0));
    au::expectDialog("#7028", [&](au::ModalDialog& d) {
        const HWND slider = d.item(SaveSequinDlg::kSequinSize);
        ::SendMessage(slider, TBM_SETPOS, TRUE, 27);
        ::SendMessage(d.hwnd(), WM_HSCROLL, MAKEWPARAM(5, 27), reinterpret_cast<LPARAM>(slider));
        const HWND tip = ::FindWindow(TOOLTIPS_CLASS, nullptr);
        ASSERT_NE(tip, nullptr);
        char text[64] = {};
        ::GetWindowText(tip, text, sizeof text);
        EXPECT_STREQ(text, "15.00 mm");
        // Let go: the tip goes.
        ::SendMessage(d.hwnd(), WM_HSCROLL, MAKEWPARAM(4, 27), reinterpret_cast<LPARAM>(slider));
        EXPECT_FALSE(::IsWindowVisible(tip) && ::FindWindow(TOOLTIPS_CLASS, nullptr) == tip);
        d.end(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(SequinFixture, CircleAndExistingNamesAskBadNamesAreRefused) {
    touch("Star.pss");
    SaveSequinDlg dialog(w);
    dialog.setSelection(w->getSelection(0));
    au::expectDialog("#7028", [&](au::ModalDialog& d) {
        // A folder in the name, or too long: refused, the dialog stays.
        for (const std::string& bad : std::vector<std::string>{"a/b", "..\\up", "c:x", std::string(300, 'n')}) {
            au::expectMessageBox("invalid", IDOK);
            d.setText(SaveSequinDlg::kName, bad);
            d.click(IDOK);
            EXPECT_FALSE(d.ended()) << bad;
        }
        // "Circle" asks though no file is there; No keeps the dialog open.
        au::expectMessageBox("Circle.pss already exists", IDNO);
        d.setText(SaveSequinDlg::kName, "Circle");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        EXPECT_FALSE(std::filesystem::exists(folder + "/Circle.pss"));
        // An existing shape: Yes writes it.
        au::expectMessageBox("Star.pss already exists", IDYES);
        d.setText(SaveSequinDlg::kName, "Star");
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    PSequinShape back;
    EXPECT_EQ(back.read((folder + "/Star.pss").c_str()), 0);
    EXPECT_EQ(back.getPaths().size(), 2u);
}

TEST(SequinShapeFile, MalformedFilesAreRefusedAndKeepTheShape) {
    PSequinShape shape;
    shape.init("kept", {savesequinSquare(0, 0, 5)}, 0, 0);
    const char* bad[] = {"",
                         "BRPSS 2\n",
                         "BRPSS 1\nname 3\nab",
                         "BRPSS 1\nname 1\na\neccentric 0\nhole 0\npaths 1\n",
                         "BRPSS 1\nname 1\na\neccentric 0\nhole 0\npaths 1\npath 1 1\n1 2 3 nan 5 6 0\n",
                         "BRPSS 1\nname 1\na\neccentric 0\nhole 0\npaths 99999999\n"};
    for (const char* b : bad) {
        EXPECT_NE(shape.readBytes(b), 0) << b;
        EXPECT_EQ(shape.getName().str(), "kept");
    }
}

}  // namespace
