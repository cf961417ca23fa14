// Save > Connection End...: OK only with a name; declining to overwrite an
// existing end asks again with the name and the first point; the first
// outline of the first selected path segment written with its reference
// point and read back; no outline to write, or a name with a folder in it,
// said in a message. The preview marks the middle of a closed outline at
// its first point and fits an outline with no width.
#include "core/SafeFile.h"
#include "exchange/SaveAsConnectionEndDialog.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "tamsic/PatternLibraries.h"
#include "tamsic/Sequins.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace au = platform::automation;
// run() sends this id in its WM_COMMAND. It has to equal the number the window handles for the
// command, or no dialog opens and the queued expectations stay unmet.
constexpr int kConnectionEndCommand = 32807;

// Each point becomes a triple built from that point alone. A shape can close by repeating its
// first point while closed stays 0, as the preview's square does.
SimplePath polyline(std::initializer_list<DPoint> points, int closed) {
    std::vector<SimplePathVertexTriple> t;
    for (const DPoint& p : points) t.emplace_back(p);
    return SimplePath(t, closed);
}

// layout() turns outlines into pixel points and markerAt() picks the mark for a reference index: 0
// is the first point, 1 the middle, 2 the last. An index outside these, such as 7, falls back to
// the first point.
TEST(ConnectionEndPreview, TheMarkAndTheFit) {
    // A closed square: the middle between its end points is its first point.
    const std::vector<SimplePath> square{
        polyline({DPoint(0, 0), DPoint(100, 0), DPoint(100, 100), DPoint(0, 100), DPoint(0, 0)}, 0)};
    const std::vector<POINT> line = connectionendpreview::layout(square, 100, 100);
    ASSERT_GE(line.size(), 4u);
    const POINT first = connectionendpreview::markerAt(line, 0), middle = connectionendpreview::markerAt(line, 1);
    EXPECT_EQ(middle.x, first.x);
    EXPECT_EQ(middle.y, first.y);
    EXPECT_EQ(first.x, 5);  // 0.9 of 100 pixels about the middle
    EXPECT_EQ(first.y, 5);
    const POINT last = connectionendpreview::markerAt(line, 2), other = connectionendpreview::markerAt(line, 7);
    EXPECT_EQ(last.x, line.back().x);
    EXPECT_EQ(other.x, first.x);

    // No width: the height alone fits, 0.9 of the smaller of 1 and 90 / 10.
    const std::vector<SimplePath> upright{polyline({DPoint(50, 0), DPoint(50, 10)}, 0)};
    const std::vector<POINT> up = connectionendpreview::layout(upright, 106, 90);
    ASSERT_GE(up.size(), 2u);
    // The factor is 0.9 x 1, so 10 units become 9 pixels; the height ratio alone would have given
    // 81. The tolerance of 1 allows for rounding to whole pixels.
    EXPECT_NEAR(std::abs(up.back().y - up.front().y), 9, 1);
    // No outlines give an empty line, so a caller has to check for that before it asks for a front
    // or back point.
    EXPECT_TRUE(connectionendpreview::layout({}, 100, 100).empty());
}

// Each test puts a segment in the window's design and selects it, queues the dialogs and message
// boxes it expects, then calls run() and looks at the folder and the library.
struct ConnectionEndFixture : ::testing::Test {
    apptest::StartedApp app;
    TempDir dir;
    UnifiedWindow* w = nullptr;
    std::string folder;
    ConnectionEndFixture() {
        au::setStrictModals(true);
        folder = dir.file("ends");
        std::filesystem::create_directories(folder);
        app.workstation.setCustomConnectionEndPath(folder.c_str());
        w = app.openWindow<UnifiedWindow>(PString("Design"));
        // The seam runs the real dialog modally. The dialog holds pointers to the caller's name
        // and reference, which is how what the user entered gets back to the command once DoModal
        // returns.
        outlineSeams().runConnectionEndDialog = [](DozWin*, PSelection* selection, PString& name, int& reference) {
            SaveAsConnectionEndDialog dialog(&name, &reference);
            dialog.setSelection(selection);
            return static_cast<int>(dialog.DoModal());
        };
    }
    // The seam is shared state that outlives the fixture, so the handler is taken out again before
    // the next test.
    ~ConnectionEndFixture() override { outlineSeams().runConnectionEndDialog = nullptr; }
    // The raw pointer is taken before the move, because the unique_ptr is empty once the design
    // owns the segment. The selection then refers to that same segment in the design.
    void select(std::unique_ptr<GenericSegment> segment) {
        GenericSegment* raw = segment.get();
        w->getUnifiedDesign()->addSegment(std::move(segment));
        auto* chosen = new PSelection;
        chosen->add(raw);
        w->setSelectionQuietly(chosen, 1);
    }
    // The outline is copied into the design, so a test can still compare its own path with what is
    // read back from the file.
    void selectPath(const SimplePath& p) {
        auto seg = std::make_unique<PathSeg>();
        seg->addSimplePath(w->getUnifiedDesign()->adoptSimplePath(std::make_unique<SimplePath>(p)));
        select(std::move(seg));
    }
    // The call returns only after the command's dialogs have closed, so their handlers must be
    // queued beforehand, in the order they will appear. The tests see 1 after a save and also
    // after a reported failure, and 0 after a cancel; only the files tell a save from a failure.
    int run() {
        PEvent command(w, WM_COMMAND, kConnectionEndCommand, 0);
        return w->processCommandEvent(command);
    }
};

TEST_F(ConnectionEndFixture, DecliningAnOverwriteAsksAgainThenTheEndIsWrittenAndReadBack) {
    const SimplePath hook = polyline({DPoint(0, 0), DPoint(10, 5), DPoint(20, 0)}, 0);
    selectPath(hook);
    std::ofstream(folder + "/hook.connectionEnd") << "old";
    au::expectDialog("#8105", [&](au::ModalDialog& d) {
        EXPECT_EQ(d.caption(), "Save As Connection End");
        EXPECT_FALSE(::IsWindowEnabled(d.item(IDOK))) << "no name yet";
        d.setText(SaveAsConnectionEndDialog::kName, "x");
        EXPECT_TRUE(::IsWindowEnabled(d.item(IDOK)));
        d.setText(SaveAsConnectionEndDialog::kName, "");
        EXPECT_FALSE(::IsWindowEnabled(d.item(IDOK))) << "cleared again";
        d.setText(SaveAsConnectionEndDialog::kName, "hook");
        // A choice other than the first matters here: the second dialog's selection of 0 then
        // proves that the reference point was reset and not carried over.
        EXPECT_TRUE(d.select(SaveAsConnectionEndDialog::kReferencePoint, "Last Point"));
        d.click(IDOK);
    });
    au::expectMessageBox("already exists", 1);  // Cancel
    au::expectDialog("#8105", [&](au::ModalDialog& d) {
        EXPECT_EQ(d.text(SaveAsConnectionEndDialog::kName), "hook");
        EXPECT_EQ(d.selection(SaveAsConnectionEndDialog::kReferencePoint), 0);
        d.setText(SaveAsConnectionEndDialog::kName, "bend");
        EXPECT_TRUE(d.select(SaveAsConnectionEndDialog::kReferencePoint, "Middle Point"));
        d.click(IDOK);
    });
    EXPECT_EQ(run(), 1);
    std::ifstream old(folder + "/hook.connectionEnd");
    std::string kept;
    std::getline(old, kept);
    // Declining must leave the existing file's content as it was.
    EXPECT_EQ(kept, "old");
    PCustomConnectionEnd back;
    ASSERT_EQ(back.read((folder + "/bend.connectionEnd").c_str()), 0);
    EXPECT_EQ(back.getName().str(), "bend");
    EXPECT_EQ(back.getReferencePoint(), 1);
    EXPECT_EQ(back.getPath().getTripleList(), hook.getTripleList());
    // The test never reloads the library, so the save itself has to have listed the new end.
    auto listed = gCustomConnectionEndManager.lookup("bend");
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->getReferencePoint(), 1);
    // The declined name must not be listed, even though a file of that name lies in the folder.
    EXPECT_EQ(gCustomConnectionEndManager.lookup("hook"), nullptr);
}

TEST_F(ConnectionEndFixture, WithoutAChosenFolderTheEndGoesWhereTheLibraryReadsIt) {
    // With the workstation's folder empty, the command has to fall back to the global path set
    // next.
    app.workstation.setCustomConnectionEndPath("");
    gCustomConnectionEndPath = folder;
    const SimplePath tail = polyline({DPoint(0, 0), DPoint(10, 5)}, 0);
    selectPath(tail);
    au::expectDialog("#8105", [&](au::ModalDialog& d) {
        d.setText(SaveAsConnectionEndDialog::kName, "tail");
        d.click(IDOK);
    });
    EXPECT_EQ(run(), 1);
    // An empty folder joined to the name would give a relative path, which would land in the
    // working folder.
    EXPECT_FALSE(std::filesystem::exists("tail.connectionEnd")) << "nothing in the working folder";
    PCustomConnectionEnd back;
    ASSERT_EQ(back.read((folder + "/tail.connectionEnd").c_str()), 0);
    EXPECT_EQ(back.getPath().getTripleList(), tail.getTripleList());
    auto listed = gCustomConnectionEndManager.lookup("tail");
    ASSERT_NE(listed, nullptr);
    EXPECT_TRUE(back.getID().isValid());
    // The listed end and the file must carry the same ID, so that both stand for one end and not
    // for two that share a name.
    EXPECT_EQ(listed->getID(), back.getID());
}

// A turned and scaled outline is written as it is shown; a written end
// takes the stale preview picture of its name out of the folder (named
// without a trailing separator), a failed write leaves it and says so.
TEST_F(ConnectionEndFixture, TheEndIsWrittenAsShownAndOnlyAWrittenOneDropsItsOldPreview) {
    selectPath(polyline({DPoint(0, 0), DPoint(10, 5), DPoint(20, 0)}, 0));
    auto* seg = static_cast<PathSeg*>(w->getSelection(0)->getSegment(0));
    // Doubling and a quarter turn, both about the origin, give the same result in either order, so
    // the order of composing does not affect the expected points.
    const P2DTrans turn = P2DTrans::scaling(2.0, 2.0).compose(P2DTrans::rotation(1.5707963267948966));
    ASSERT_NE(seg->applyXForm(turn), 2);
    const std::vector<SimplePathVertexTriple> shown = seg->getMemberSimplePaths()[0]->getTripleList();
    // Guards the comparison below: if the transform had changed nothing, a writer that ignored it
    // would pass as well.
    ASSERT_NE(shown, polyline({DPoint(0, 0), DPoint(10, 5), DPoint(20, 0)}, 0).getTripleList());
    // The command has to add the separator itself. Plain joining would look for "endsbend.pcx"
    // beside the folder and leave the stale preview in place.
    ASSERT_NE(folder.back(), '/');
    for (const char* preview : {"bend.pcx", "kept.pcx", "other.pcx"}) std::ofstream(folder + "/" + preview) << "old";

    au::expectDialog("#8105", [&](au::ModalDialog& d) {
        d.setText(SaveAsConnectionEndDialog::kName, "bend");
        d.click(IDOK);
    });
    EXPECT_EQ(run(), 1);
    PCustomConnectionEnd back;
    ASSERT_EQ(back.read((folder + "/bend.connectionEnd").c_str()), 0);
    EXPECT_EQ(back.getPath().getTripleList(), shown) << "written where it is shown";
    EXPECT_FALSE(std::filesystem::exists(folder + "/bend.pcx")) << "the stale preview goes";
    EXPECT_TRUE(std::filesystem::exists(folder + "/other.pcx")) << "another end's preview stays";

    // Armed only after the first save is done, since it is the next write that fails; set earlier,
    // it would have spoiled "bend" instead of "kept".
    platform::files::failNextWriteAt(platform::files::WriteStep::Write);
    au::expectDialog("#8105", [&](au::ModalDialog& d) {
        d.setText(SaveAsConnectionEndDialog::kName, "kept");
        d.click(IDOK);
    });
    au::expectMessageBox("error saving the connection end", 0);
    EXPECT_EQ(run(), 1);
    EXPECT_FALSE(std::filesystem::exists(folder + "/kept.connectionEnd"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/kept.pcx")) << "a failed write keeps the preview";
}

// The segment has stitches but no outline, so even a good name cannot be saved. The bad name is
// reported first and the dialog asks again, which shows that the name is checked before the
// outline is looked for.
TEST_F(ConnectionEndFixture, NoOutlineToWriteOrAFolderInTheNameIsSaid) {
    select(std::make_unique<PStitchSeg>(std::vector<PStitch>{PStitch(0, 0), PStitch(10, 0)}));
    au::expectDialog("#8105", [&](au::ModalDialog& d) {
        d.setText(SaveAsConnectionEndDialog::kName, "../up");
        d.click(IDOK);
    });
    au::expectMessageBox("invalid", 0);
    au::expectDialog("#8105", [&](au::ModalDialog& d) {
        d.setText(SaveAsConnectionEndDialog::kName, "plain");
        d.click(IDOK);
    });
    au::expectMessageBox("error saving the connection end", 0);
    EXPECT_EQ(run(), 1);
    // Neither attempt may leave anything behind, not even an empty or partly written file.
    EXPECT_TRUE(std::filesystem::is_empty(folder));

    // Cancel ends the command without a word.
    au::expectDialog("#8105", [&](au::ModalDialog& d) { d.end(IDCANCEL); });
    EXPECT_EQ(run(), 0);
}

}  // namespace
