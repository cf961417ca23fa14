// The main window's file roads through the real program's main window: files
// opened by their content with their messages, laser and ".vuv" designs
// opened and saved in place, File > Open with the dialog, the batch and the
// recent files, and Save, Save As and Save As Copy.
#include "corrith/contexts.h"
#include "corvane/PTool.h"
#include "corvane/PToolWin.h"
#include "designwin/PAskOnceDlg.h"
#include "designwin/PCanvas.h"
#include "files/CCustomOpenDialog.h"
#include "firrow/StitchFile.h"
#include "fosmere/OutlineInfo.h"
#include "fosmere/PBackdrop.h"
#include "fosmere/PDesign.h"
#include "hestor/PProfile.h"
#include "imaging/Image.h"
#include "mainwin/MainSeams.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "tamsic/PFStyle.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include "win32/automation.h"
#include "win32/filedialog.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

namespace au = platform::automation;

// A small design: a square of n stitches in two colours.
PStitchFileData fileroadsSquare(int n) {
    PStitchFileData d;
    d.label = "square";
    for (int i = 0; i < n; ++i) {
        int side = i * 4 / n, t = (i * 4 % n) * 400 / n;
        int16_t x = static_cast<int16_t>(side == 0 ? t : side == 1 ? 400 : side == 2 ? 400 - t : 0);
        int16_t y = static_cast<int16_t>(side == 0 ? 0 : side == 1 ? t : side == 2 ? 400 : 400 - t);
        d.stitches.emplace_back(x, y, i == n / 2 ? PSF_ColorChange : PSF_Normal);
    }
    return d;
}

void writeBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

int stitchCount(UnifiedWindow* w) { return w ? w->getUnifiedDesign()->getStcDesign().getStcNumber() : -1; }

struct Roads {
    apptest::StartedMainApp s;
    TempDir dir;
    Roads() {
        au::setStrictModals(true);
        EXPECT_EQ(PStitchFile::write(dir.file("a.dst").c_str(), PDFF_DST, fileroadsSquare(40)), PStitchFile::Ok);
        EXPECT_EQ(PStitchFile::write(dir.file("b.exp").c_str(), PDFF_EXP, fileroadsSquare(24)), PStitchFile::Ok);
        // 300 moves of +121 reach 36300 tenths of a millimetre: the last 30
        // lie past the 16-bit range.
        std::string far = "LA:far\rST:    300\rCO:  0\r\x1a";
        far.resize(512, ' ');
        for (int i = 0; i < 300; ++i) far += std::string("\x05\x05\x07", 3);
        far += std::string("\x00\x00\xF3", 3);
        writeBytes(dir.file("far.dst"), far);
        // A stitch, a code no reader knows, a stitch.
        writeBytes(dir.file("unknown.exp"), std::string("\x0A\x00\x80\x06\x05\x05\x01\x01", 8));
        writeBytes(dir.file("bad.dst"), "not a design at all");
        writeBytes(dir.file("bad.tvx"), "neither");
        writeBytes(dir.file("notes.xyz"), "plain text");
    }
    MainWindow* main() { return s.app.getMainFrame(); }
    PProfile& state() { return *s.app.getStateProfile(); }
    int windows() { return main()->getMDIChildren().length(); }
    std::vector<std::string> recent() {
        std::vector<std::string> r;
        for (int i = 0; i < main()->getRecentFiles().length(); ++i) r.push_back(main()->getRecentFiles()[i].str());
        return r;
    }
    int command(int id) {
        PEvent e(main(), WM_COMMAND, static_cast<WPARAM>(id), 0);
        int answer = main()->processEvent(e);
        au::pumpMessages();
        return answer;
    }
    UnifiedWindow* active() { return dynamic_cast<UnifiedWindow*>(main()->getActiveDesignWin()); }
};

TEST(FileRoads, EachFileOpensByItsContentOrSaysWhyNot) {
    Roads r;
    struct Case {
        const char* name;
        const char* message;  // null: none
        int stitches;         // -1: no window
    } cases[] = {
        {"a.dst", nullptr, 40},
        {"b.exp", nullptr, 24},
        {"far.dst", "30 stitches of the file lie beyond the range of a design and were moved to its edge.", 300},
        {"unknown.exp",
         "The file holds 1 machine commands this program does not know; each was read as a move with the needle up.",
         3},
        {"bad.dst", "The design has no stitches or the file may be corrupt.", -1},
        {"missing.dst", "Cannot open the source file.", -1},
        {"bad.tvx", "Cannot read source file.\nFile may be corrupt.", -1},
        {"notes.xyz", nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = r.windows();
        const auto recentBefore = r.recent();
        if (c.message) au::expectMessageBox(c.message, 0);
        UnifiedWindow* w = r.main()->openFileWithOwnFormat(r.dir.file(c.name).c_str(), 0, 0);
        EXPECT_EQ(stitchCount(w), c.stitches);
        if (!w) {
            // Its window closed, the others and the recent files as they were.
            EXPECT_EQ(r.windows(), before);
            EXPECT_EQ(r.recent(), recentBefore);
            continue;
        }
        EXPECT_EQ(r.windows(), before + 1);
        EXPECT_EQ(r.recent().front(), r.dir.file(c.name));
        EXPECT_EQ(r.active(), w);
        EXPECT_EQ(w->getFileName().str(), r.dir.file(c.name));
        // Never stored: stitch files open read-only, and a plain Save of one
        // asks for a name.
        EXPECT_EQ(w->isReadOnly(), 1);
        EXPECT_EQ(w->isUntitled(), 1);
        EXPECT_EQ(w->getCanvas()->isModified(), 0);
    }
    EXPECT_TRUE(au::unusedScripts().empty());
}

TEST(FileRoads, ADesignFileOpensWithItsFramesInViewOrNotAtAllWhenAFrameIsDamaged) {
    Roads r;
    // A small square of stitches inside a frame ten times its size.
    const DesignFrame frame{DPoint(-2000, -2000), DPoint(2400, 2400), RGB(0, 128, 0), 2};
    UnifiedDesign d;
    PStitchFileData stitches = fileroadsSquare(40);
    d.addSegment(std::make_unique<PStitchSeg>(stitches.stitches));
    d.updateStitchDesign();
    d.addFrame(frame);
    ASSERT_EQ(d.save(r.dir.file("framed.tvx").c_str(), OutlineInfo(), PDFF_TVX), 0);
    // The frame's colour ends the file but for its kind: one beyond red,
    // green and blue is not of this program.
    std::ifstream in(r.dir.file("framed.tvx"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes[bytes.size() - 5] = 1;
    writeBytes(r.dir.file("damaged.tvx"), bytes);

    UnifiedWindow* w = r.main()->openFileWithOwnFormat(r.dir.file("framed.tvx").c_str(), 0, 0);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->getUnifiedDesign()->getNumFrames(), 1);
    EXPECT_EQ(*w->getUnifiedDesign()->getFrame(0), frame);
    const float* e = w->getViewExtent();
    EXPECT_LE(e[0], frame.min.x);
    EXPECT_GE(e[2], frame.max.x);
    EXPECT_LE(e[3], frame.min.y);
    EXPECT_GE(e[1], frame.max.y);

    const int before = r.windows();
    au::expectMessageBox("Cannot read source file.\nFile may be corrupt.", 0);
    EXPECT_EQ(r.main()->openFileWithOwnFormat(r.dir.file("damaged.tvx").c_str(), 0, 0), nullptr);
    EXPECT_EQ(r.windows(), before);
    EXPECT_TRUE(au::unusedScripts().empty());
}

TEST(FileRoads, LaserAndVuvDesignsOpenAsDesignsAndSaveInPlace) {
    Roads r;
    for (const char* ext : {".las", ".vuv"}) {
        SCOPED_TRACE(ext);
        const std::string path = r.dir.file(std::string("cut") + ext);
        UnifiedDesign d;
        d.addSegment(std::make_unique<PStitchSeg>(fileroadsSquare(40).stitches));
        d.updateStitchDesign();
        const int written = std::string(ext) == ".las" ? vorWriteLaser(path.c_str(), d, OutlineInfo(), "", "")
                                                       : d.save(path.c_str(), OutlineInfo(), PDFF_TVX);
        ASSERT_EQ(written, 0);

        // A design window on the design, not a stitch file: writable, named.
        UnifiedWindow* w = r.main()->openFileWithOwnFormat(path.c_str(), 0, 0);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->getDesign()->numSegs(), 1);
        EXPECT_EQ(w->isReadOnly(), 0);
        EXPECT_EQ(w->isUntitled(), 0);
        EXPECT_EQ(w->getFileName().str(), path);

        // Save writes it back under its own name, with no question.
        w->getDesign()->addSegment(std::make_unique<PCmdSeg>(7));
        w->getCanvas()->setModified(1);
        EXPECT_EQ(r.command(104), 1);
        EXPECT_EQ(w->getCanvas()->isModified(), 0);
        UnifiedDesign back;
        OutlineInfo info;
        ASSERT_EQ(back.loadDesignFile(path.c_str(), info), 0);
        EXPECT_EQ(back.numSegs(), 2);
    }
    // A laser file that is no design opens nothing and says so.
    writeBytes(r.dir.file("bad.las"), "neither");
    const int before = r.windows();
    au::expectMessageBox("Cannot read source file.\nFile may be corrupt.", 0);
    EXPECT_EQ(r.main()->openFileWithOwnFormat(r.dir.file("bad.las").c_str(), 0, 0), nullptr);
    EXPECT_EQ(r.windows(), before);
    EXPECT_TRUE(au::unusedScripts().empty());
}

TEST(FileRoads, FileOpenOpensEveryChosenFileInOrderAndKeepsTheReadOnlyBox) {
    Roads r;
    r.state().setIntVal("Open Dialog", "Read Only", 0);
    au::expectFileDialogFiles(r.dir.str(), {"a.dst", "bad.dst", "b.exp"});
    au::expectMessageBox("corrupt", 0);
    EXPECT_EQ(r.command(102), 1);
    ASSERT_EQ(r.windows(), 2);
    EXPECT_EQ(r.recent(), (std::vector<std::string>{r.dir.file("b.exp"), r.dir.file("a.dst")}));
    EXPECT_EQ(r.active()->isReadOnly(), 0);
    EXPECT_EQ(r.state().getIntVal("Open Dialog", "Read Only", -1), 0);

    // Cancel opens nothing and changes nothing but the stored box.
    r.main()->getOpenDialog()->m_ofn.Flags |= OFN_READONLY;
    au::expectFileDialogCancel();
    EXPECT_EQ(r.command(102), 1);
    EXPECT_EQ(r.windows(), 2);
}

TEST(FileRoads, TheBatchStopsAtTheFirstFileThatDoesNotOpen) {
    Roads r;
    auto batch = [&](std::vector<std::string> names, bool token) {
        PList<PString> args;
        if (token) args.add(kBatchToken);
        for (auto& n : names) args.add(r.dir.file(n).c_str());
        r.main()->setFilesToOpen(args);
        return r.main()->runBatchGenerate();
    };
    EXPECT_EQ(batch({"a.dst"}, false), 0);
    EXPECT_EQ(r.windows(), 0);
    au::expectMessageBox("Cannot open", 0);
    EXPECT_EQ(batch({"a.dst", "missing.dst", "b.exp"}, true), 0);
    EXPECT_EQ(r.windows(), 1);
    EXPECT_TRUE(r.recent().empty()) << "a batch adds no recent files";
    EXPECT_EQ(batch({"b.exp", "a.dst"}, true), 2);
    EXPECT_EQ(r.windows(), 3);
    // The command-line road with the token opens without recent files too.
    PList<PString> args;
    args.add(kBatchToken);
    args.add(r.dir.file("a.dst").c_str());
    r.main()->setFilesToOpen(args);
    EXPECT_EQ(r.main()->openCommandLineFiles(), 1);
    EXPECT_TRUE(r.recent().empty());

    // Each opening of the argument list reads the stitch-to-outline options
    // the profile holds then; a type it does not know reads as the default.
    for (const auto& [stored, read] : {std::pair{2, 2}, std::pair{0, 0}, std::pair{7, 1}}) {
        r.state().setIntVal("Stitch To Outline 1", "Type", stored);
        r.main()->setFilesToOpen(PList<PString>());
        r.main()->openCommandLineFiles();
        EXPECT_EQ(r.main()->getStoOptions().getStoType(), read) << stored;
    }
}

TEST(FileRoads, ADesignOpenedFromTheCommandLineIsWorkedOnWithTheDefaultTool) {
    // An outline design and a stitch file alike: a click on a segment then
    // selects it at once.
    for (const std::string& file : {std::string(brind_test_paths::samplesDir) + "/designs/shapes.tvx",
                                    std::string(brind_test_paths::samplesDir) + "/designs/ring.dst"}) {
        SCOPED_TRACE(file);
        Roads r;
        auto* tools = dynamic_cast<IToolApp*>(&r.s.app);
        ASSERT_NE(tools, nullptr);
        ASSERT_NE(tools->getDefaultTool(), nullptr);
        PTool* none = nullptr;
        tools->setCurrentTool(none);
        PList<PString> args;
        args.add(file.c_str());
        r.main()->setFilesToOpen(args);
        ASSERT_EQ(r.main()->openCommandLineFiles(), 1);
        EXPECT_EQ(tools->getCurrentTool(), tools->getDefaultTool());
    }
    // Nothing opened: the tool stays as it was.
    Roads r;
    auto* tools = dynamic_cast<IToolApp*>(&r.s.app);
    PTool* none = nullptr;
    tools->setCurrentTool(none);
    PList<PString> args;
    args.add(r.dir.file("bad.tvx").c_str());
    r.main()->setFilesToOpen(args);
    au::expectMessageBox("Cannot read source file", 0);
    EXPECT_EQ(r.main()->openCommandLineFiles(), 0);
    EXPECT_EQ(tools->getCurrentTool(), nullptr);
}

TEST(FileRoads, AStitchContainerIsWrittenForItsMachineFormatAndNoUnwritableTypeIsOffered) {
    Roads r;
    r.state().setIntVal("Open Dialog", "Read Only", 0);
    UnifiedWindow* w = r.main()->openFileWithOwnFormat(r.dir.file("a.dst").c_str(), 0, 0);
    ASSERT_TRUE(w);
    const int machine = w->getUnifiedDesign()->getMachineFormat().getFileFormat();

    // Saved as a copy in a stitch container: written (no "Error saving"),
    // naming the machine format of the stitches inside.
    au::expectFileDialog(r.dir.file("copy.tvs"));
    EXPECT_EQ(r.command(106), 1);
    const std::vector<std::string>& filters = au::shownFileDialogs().back().filters;
    EXPECT_NE(std::find(filters.begin(), filters.end(), "*.TVS"), filters.end());
    // No writer here makes the maker's TBF files: the type is not offered.
    EXPECT_EQ(std::find(filters.begin(), filters.end(), "*.TBF"), filters.end());
    ASSERT_TRUE(std::filesystem::exists(r.dir.file("copy.tvs")));
    EXPECT_EQ(PFileFormat::getFileFormatFromFile(r.dir.file("copy.tvs").c_str(), 1), PDFF_StitchContainer);
    EXPECT_EQ(PFileFormat::getFileFormatFromTVSFile(r.dir.file("copy.tvs").c_str()),
              machine >= 0 && machine < PDFF_StitchContainer ? machine : PDFF_None);
    EXPECT_EQ(w->getFileName().str(), r.dir.file("a.dst"));

    // Opened again it holds the same stitches.
    UnifiedWindow* reopened = r.main()->openFileWithOwnFormat(r.dir.file("copy.tvs").c_str(), 0, 0);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(stitchCount(reopened), stitchCount(w));
    EXPECT_TRUE(au::unusedScripts().empty());
}

TEST(FileRoads, EveryOfferedTypeSavesAndAStitchFileReadsBackWithTheStitchesSaved) {
    Roads r;
    r.state().setIntVal("Open Dialog", "Read Only", 0);
    UnifiedWindow* w = r.main()->openFileWithOwnFormat(r.dir.file("a.dst").c_str(), 0, 0);
    ASSERT_TRUE(w);
    PStitchFileData original;
    ASSERT_EQ(PStitchFile::read(r.dir.file("a.dst").c_str(), PDFF_DST, original), PStitchFile::Ok);
    // The first save shows the list; each type of it is then chosen in turn
    // for a name without an extension, which the type gives.
    au::expectFileDialog(r.dir.file("each1"), 1);
    ASSERT_EQ(r.command(106), 1);
    const std::vector<std::string> filters = au::shownFileDialogs().back().filters;
    ASSERT_GE(filters.size(), 2u);
    for (size_t n = 1; 2 * n <= filters.size(); ++n) {
        const std::string pattern = filters[2 * n - 1];
        SCOPED_TRACE(pattern);
        const std::string path = r.dir.file("each" + std::to_string(n)) + pattern.substr(1);
        if (n > 1) {
            au::expectFileDialog(r.dir.file("each" + std::to_string(n)), static_cast<int>(n));
            ASSERT_EQ(r.command(106), 1);
        }
        ASSERT_TRUE(std::filesystem::exists(path));
        EXPECT_GT(std::filesystem::file_size(path), 0u);
        const int format = PStitchFile::formatOfExtension(PString(pattern.substr(1)));
        if (format == PDFF_None) continue;
        PStitchFileData back;
        ASSERT_EQ(PStitchFile::read(path.c_str(), format, back), PStitchFile::Ok);
        EXPECT_EQ(back.stitches.size(), original.stitches.size());
        // Opened again it holds the same stitches.
        UnifiedWindow* reopened = r.main()->openFileWithOwnFormat(path.c_str(), 0, 0);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(stitchCount(reopened), stitchCount(w));
    }
    EXPECT_NE(std::find(filters.begin(), filters.end(), "*.JEF"), filters.end());
    EXPECT_EQ(w->getFileName().str(), r.dir.file("a.dst"));
    EXPECT_TRUE(au::unusedScripts().empty());
}

TEST(FileRoads, ARecentFileReopensOrLeavesTheList) {
    Roads r;
    for (const char* n : {"missing.dst", "a.dst"}) r.main()->addRecentFile(r.dir.file(n).c_str(), 0);
    EXPECT_EQ(r.command(134), 1);  // the third of two: nothing
    EXPECT_EQ(r.windows(), 0);
    EXPECT_EQ(r.command(132), 1);
    EXPECT_EQ(stitchCount(r.active()), 40);
    au::expectMessageBox("Cannot open", 0);
    EXPECT_EQ(r.command(133), 1);
    EXPECT_EQ(r.recent(), std::vector<std::string>{r.dir.file("a.dst")});
    EXPECT_EQ(r.windows(), 1);
}

// Closing a changed stitch file, the person declines saving it as it is and
// says Yes to keeping the design as a design file: Save As writes it.
TEST(FileRoads, ClosingAStitchFileWithYesToADesignFileSavesItUnderTheChosenName) {
    Roads r;
    r.state().setIntVal("Open Dialog", "Read Only", 0);
    r.s.app.getUserContext()->setAskSaveAsTvx(1);
    UnifiedWindow* w = r.main()->openFileWithOwnFormat(r.dir.file("a.dst").c_str(), 0, 0);
    ASSERT_TRUE(w);
    w->getCommandLog()->markUnsaved();
    w->getCanvas()->setModified(1);
    au::expectMessageBox("Outline file has been modified", IDNO);
    au::expectDialog("PASKONCEDLG", [](au::ModalDialog& d) { d.click(PAskOnceDlg::kYes); });
    au::expectFileDialog(r.dir.file("closing.tvx"));
    EXPECT_EQ(w->canClose(), 1);
    ASSERT_TRUE(std::filesystem::exists(r.dir.file("closing.tvx")));
    UnifiedWindow* reopened = r.main()->openFileWithOwnFormat(r.dir.file("closing.tvx").c_str(), 0, 0);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(stitchCount(reopened), 40);
}

TEST(FileRoads, SaveAsWritesByTheChosenTypeAndRenamesOnlyAfterAWrite) {
    Roads r;
    r.state().setIntVal("Open Dialog", "Read Only", 0);
    UnifiedWindow* w = r.main()->openFileWithOwnFormat(r.dir.file("a.dst").c_str(), 0, 0);
    ASSERT_TRUE(w);

    // Save of a stitch file goes through the dialog; cancel changes nothing.
    au::expectFileDialogCancel();
    EXPECT_EQ(r.command(104), 1);
    EXPECT_EQ(w->getFileName().str(), r.dir.file("a.dst"));

    // A write that fails says so and leaves name, flags and recent files.
    const auto recentBefore = r.recent();
    au::expectFileDialog(r.dir.file("no/such/folder/x.tvx"));
    au::expectMessageBox("Error saving the file.", 0);
    EXPECT_EQ(r.command(105), 1);
    EXPECT_EQ(w->getFileName().str(), r.dir.file("a.dst"));
    EXPECT_EQ(w->isUntitled(), 1);
    EXPECT_EQ(r.recent(), recentBefore);

    // Save As a design file: written, the window renamed, a plain Save then
    // writes in place.
    au::expectFileDialog(r.dir.file("kept.tvx"));
    EXPECT_EQ(r.command(104), 1);
    EXPECT_EQ(w->getFileName().str(), r.dir.file("kept.tvx"));
    EXPECT_EQ(w->isUntitled(), 0);
    EXPECT_EQ(r.recent().front(), r.dir.file("kept.tvx"));
    std::filesystem::remove(r.dir.file("kept.tvx"));
    EXPECT_EQ(r.command(104), 1);
    EXPECT_TRUE(std::filesystem::exists(r.dir.file("kept.tvx")));

    // Save As Copy: the file is written, the window keeps its name. The
    // type is the chosen name's, not what the overwritten file held.
    au::expectFileDialog(r.dir.file("copy.exp"));
    EXPECT_EQ(r.command(106), 1);
    std::filesystem::copy_file(r.dir.file("b.exp"), r.dir.file("plain.dst"));
    au::expectFileDialog(r.dir.file("plain.dst"), 5);
    EXPECT_EQ(r.command(106), 1);
    EXPECT_EQ(w->getFileName().str(), r.dir.file("kept.tvx"));
    EXPECT_EQ(r.recent().front(), r.dir.file("plain.dst"));

    // Each reads back with equal stitches.
    PStitchFileData original, copy, plain;
    ASSERT_EQ(PStitchFile::read(r.dir.file("a.dst").c_str(), PDFF_DST, original), PStitchFile::Ok);
    ASSERT_EQ(PStitchFile::read(r.dir.file("copy.exp").c_str(), PDFF_EXP, copy), PStitchFile::Ok);
    ASSERT_EQ(PStitchFile::read(r.dir.file("plain.dst").c_str(), PDFF_DST, plain), PStitchFile::Ok);
    EXPECT_EQ(copy.stitches.size(), original.stitches.size());
    EXPECT_EQ(plain.stitches.size(), original.stitches.size());
    UnifiedWindow* reopened = r.main()->openFileWithOwnFormat(r.dir.file("kept.tvx").c_str(), 0, 0);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(stitchCount(reopened), stitchCount(w));

    // The Saurer pattern types are offered and written by their extension;
    // a window saved as one is then saved in place like any other (the
    // reopened window is the active one).
    au::expectFileDialog(r.dir.file("pattern.pat"));
    EXPECT_EQ(r.command(105), 1);
    const std::vector<std::string>& filters = au::shownFileDialogs().back().filters;
    for (const char* pattern : {"*.PAT", "*.T15"})
        EXPECT_NE(std::find(filters.begin(), filters.end(), pattern), filters.end()) << pattern;
    EXPECT_EQ(reopened->getFileName().str(), r.dir.file("pattern.pat"));
    std::filesystem::remove(r.dir.file("pattern.pat"));
    EXPECT_EQ(r.command(104), 1);
    EXPECT_TRUE(std::filesystem::exists(r.dir.file("pattern.pat")));

    // A drawing is offered last and written by its extension; the window
    // keeps its name, as after any export.
    au::expectFileDialog(r.dir.file("drawing.dxf"));
    EXPECT_EQ(r.command(105), 1);
    EXPECT_EQ(au::shownFileDialogs().back().filters.back(), "*.DXF");
    EXPECT_TRUE(std::filesystem::exists(r.dir.file("drawing.dxf")));
    EXPECT_EQ(reopened->getFileName().str(), r.dir.file("pattern.pat"));
    EXPECT_TRUE(au::unusedScripts().empty());
}

}  // namespace

namespace {

TEST(FileRoads, NewDesignsAreNumberedAndTakeTheRecipe) {
    Roads r;
    std::vector<std::string> asked;
    mainSeams().chooseRecipe = [&](MainWindow&, PString& style, PString& effectSet, PString&, StitchOptions&, int&) {
        asked.push_back(style.str());
        effectSet = "Bold";
        return !asked.empty() && asked.size() < 3;
    };
    mainSeams().loadEffectSet = [](const PString& name, PList<PString>& effects) {
        if (name != PString("Basics")) return false;
        effects.add("Outline");
        return true;
    };
    // The plain New asks anyway while the default recipe does not exist.
    EXPECT_EQ(r.command(294), 1);
    EXPECT_EQ(r.command(101), 1);
    EXPECT_EQ(r.command(101), 1);  // cancelled: no window
    ASSERT_EQ(asked.size(), 3u);
    ASSERT_EQ(r.windows(), 2);
    UnifiedWindow* w = r.active();
    EXPECT_EQ(w->getTitle().str(), "Untitled2");
    EXPECT_EQ(w->getUserStyleId().str(), asked[1]);
    EXPECT_EQ(w->isUntitled(), 1);
    // "Bold" does not load: the basic set's effects are given.
    EXPECT_EQ(w->getUnifiedDesign()->getAssignedEffects().length(), 1);

    // A stored default recipe is used without the dialog; without any effect
    // set the design gets none.
    PFStyle normal("NORMAL");
    PFStyle::storeStyle(normal);
    mainSeams().loadEffectSet = nullptr;
    EXPECT_EQ(r.command(294), 1);
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_EQ(r.active()->getTitle().str(), "Untitled3");
    EXPECT_EQ(r.active()->getUnifiedDesign()->getAssignedEffects().length(), 0);
}

}  // namespace

// The design's own choice of keeping its pictures inside its files: a new
// design takes the user's setting, the in-place Save and Save As follow it.
TEST(FileRoads, ASaveKeepsTheBackdropPictureInsideTheDesignFileAsTheDesignsChoiceSays) {
    for (int inside : {1, 0}) {
        SCOPED_TRACE(inside ? "inside" : "named only");
        Roads r;
        r.s.app.getUserContext()->setSaveImagesInTvx(inside);
        r.state().setIntVal("Open Dialog", "Read Only", 0);
        UnifiedWindow* w = r.main()->openFileWithOwnFormat(r.dir.file("a.dst").c_str(), 0, 0);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->getUnifiedDesign()->isSaveImagesInTvx(), inside);
        au::expectFileDialog(r.dir.file("p.tvx"));
        ASSERT_EQ(r.command(105), 1);
        imaging::Image picture;
        picture.width = 2, picture.height = 1, picture.pixels = {0xFF0000, 0x0000FF};
        ASSERT_TRUE(imaging::savePcxFile(r.dir.file("fabric.pcx"), picture));
        ASSERT_EQ(w->loadBackdropImage(PString(r.dir.file("fabric.pcx"))), 1);
        // An edit of the picture.
        imaging::Image edited = picture;
        edited.pixels[0] = 0x00FF00;
        ASSERT_EQ(w->getBackdrop()->setPicture(edited, PString(r.dir.file("fabric.pcx"))), 0);
        w->getBackdrop()->setModified(1);
        if (!inside) {
            // Named only: the changed picture needs a file of its own first.
            au::expectMessageBox("The image is modified", 2);
            au::expectFileDialog(r.dir.file("edited.png"));
        }
        ASSERT_EQ(r.command(104), 1);
        std::filesystem::remove(r.dir.file("fabric.pcx"));
        UnifiedWindow* back = r.main()->openFileWithOwnFormat(r.dir.file("p.tvx").c_str(), 0, 0);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->getBackdrop()->picture().pixels, edited.pixels);
        EXPECT_EQ(back->getBackdrop()->filename(0).str(), r.dir.file(inside ? "fabric.pcx" : "edited.png"));
    }
}
