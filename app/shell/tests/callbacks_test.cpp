// The design-library callbacks: the missing-picture question and its file
// dialog, the merge dialog and the loader it feeds, and the conversion of a
// condensed file into the design.
#include "core/platform.h"
#include "fosmere/PDesign.h"
#include "halvane/halvane.h"
#include "kestrow/PStringResManager.h"
#include "shell/DesignLibCallbacks.h"
#include "shell/Strings.h"
#include "testing/corvane/FakeDesignWin.h"
#include "testing/corvane/FakeToolApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/filedialog.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace platform::automation;

namespace {

// Gives each test the program's own string table as the source of the string manager, since the
// expected captions, titles and filter labels are compared with the program's real texts.
class Callbacks : public ::testing::Test {
protected:
    void SetUp() override {
        getStringResManager()->setStringSource(
            [](int id, PString& out) { return shellstrings::getProgramString(id, out); });
    }
};

// ---- missing picture ----

TEST_F(Callbacks, MissingPictureAnswers) {
    // Runs the three ways through the missing-picture question with one handler, then looks
    // closely at the last box and file dialog shown.
    struct Case {
        const char* what;
        int question;  // -1: no question expected
        int dialog;    // -1: none, 0: cancel, 1: choose
        // The value findImageFile() returns: 7 when the question is declined, 3 when the file
        // dialog is cancelled, 0 when a picture is chosen.
        int answer;
        // The path is passed in and out; only a chosen picture replaces it.
        const char* pathAfter;
    };
    const Case cases[] = {
        {"declined", 3, -1, 7, "C:\\art\\rose.bmp"},
        {"cancelled", 2, 0, 3, "C:\\art\\rose.bmp"},
        {"chosen", 2, 1, 0, "/pictures/tulip.jpg"},
    };
    FakeToolApp app;
    MissingImgFileHandler handler;
    for (const Case& c : cases) {
        // The answers are queued before the call, because findImageFile() shows its box and dialog
        // and returns only once they are answered.
        if (c.question >= 0) expectMessageBox("Cannot find the image file", c.question);
        if (c.dialog == 0) expectFileDialogCancel();
        if (c.dialog == 1) expectFileDialog("/pictures/tulip.jpg");
        // The record of shown dialogs grows over the cases, so each case counts only its own: the
        // cancelled one goes from 0 to 1, the chosen one from 1 to 2.
        size_t dialogsBefore = shownFileDialogs().size();
        PString path("C:\\art\\rose.bmp");
        EXPECT_EQ(handler.findImageFile(path), c.answer) << c.what;
        EXPECT_EQ(path.str(), c.pathAfter) << c.what;
        EXPECT_EQ(shownFileDialogs().size() - dialogsBefore, c.dialog < 0 ? 0u : 1u) << c.what;
    }
    // Left by the last case, "chosen". Its text names the path as it was when the question was
    // asked, before the new picture replaced it.
    const ShownMessageBox& box = shownMessageBoxes().back();
    EXPECT_EQ(box.kit, "kestrow");
    EXPECT_EQ(box.caption, "Tavik Brindlemar");
    EXPECT_EQ(box.text, "Cannot find the image file: C:\\art\\rose.bmp\nDo you want to attach another image file?");
    // The low four bits of a message box type hold its set of buttons; the mask drops icon and
    // other flags.
    EXPECT_EQ(box.type & 0xF, static_cast<UINT>(MB_YESNO));

    const ShownFileDialog& d = shownFileDialogs().back();
    EXPECT_TRUE(d.open);
    EXPECT_EQ(d.title, "Open image");
    // Labels and patterns alternate, so 48 strings are 24 filters, with labels at even indices and
    // patterns at odd ones. The last pair is at 46 and 47.
    ASSERT_EQ(d.filters.size(), 48u);
    EXPECT_EQ(d.filters[0], "All Image Files");
    EXPECT_EQ(d.filters[1],
              "*.bmp;*.cal;*.dcx;*.eps;*.img;*.cut;*.ico;*.iff;*.ica;*.jpg;*.lv;*.mac;*.msp;*.pcx;*.psd;*.pcd;*.pct;"
              "*.xpm;*.tga;*.tif;*.wmf");
    EXPECT_EQ(d.filters[2], "DXF Files (*.DXF)");
    EXPECT_EQ(d.filters[3], "*.dxf");
    EXPECT_EQ(d.filters[46], "All Files (*.*)");
    EXPECT_EQ(d.filters[47], "*.*");
    EXPECT_TRUE(d.flags & OFN_HIDEREADONLY);
    EXPECT_TRUE(d.flags & OFN_OVERWRITEPROMPT);
}

// With no application there is nothing to ask through, and the result is the same 7 as a declined
// question.
TEST_F(Callbacks, MissingPictureWithoutAnApplicationAsksNothing) {
    MissingImgFileHandler handler;
    PString path("rose.bmp");
    EXPECT_EQ(handler.findImageFile(path), 7);
    EXPECT_TRUE(shownMessageBoxes().empty());
}

TEST_F(Callbacks, ImageFilterLabelsAreReadOnce) {
    FakeToolApp app;
    MissingImgFileHandler handler;
    PString path("rose.bmp");
    expectMessageBox("", 2);
    expectFileDialogCancel();
    handler.findImageFile(path);
    // Changes the label behind the DXF filter between two calls on the same handler. The second
    // dialog still shows the first text, so a later change of strings doesn't reach the filter
    // list.
    getStringResManager()->setString(518, "DXF-Dateien (*.DXF)");
    expectMessageBox("", 2);
    expectFileDialogCancel();
    handler.findImageFile(path);
    EXPECT_EQ(shownFileDialogs().back().filters[2], "DXF Files (*.DXF)");
}

// ---- merging ----

class Loader : public IMergeFileLoader {
public:
    // Records what the merge passed on and returns the preset answer, loading nothing. The options
    // are copied at the moment of the call, so they show what the loader was given.
    int load(const PString& path, int a, int b, int c, int d, StitchOptions& given) override {
        ++calls;
        loaded = path;
        args = {a, b, c, d};
        options = given;
        return answer;
    }
    int calls = 0;
    PString loaded;
    std::vector<int> args;
    StitchOptions options;
    // Set by a test to a value it can recognise when the merge hands the loader's result back.
    int answer = 0;
};

// Removes one obstacle at a time to pin the order of the checks. A missing loader gives 87 even
// with no application; after that a missing application, main window or design window each gives
// 31. None of these reaches the loader, shows a dialog or touches the output path.
TEST_F(Callbacks, MergeNeedsALoaderAndAnActiveDesignWindow) {
    MergeSegLoader merge;
    Loader loader;
    PString out("untouched"), format("DST");
    StitchOptions options;
    EXPECT_EQ(merge.mergeQuery("a.tvx", 1, 2, 3, 4, nullptr), 31);
    EXPECT_EQ(merge.loadMergeFile("a.tvx", out, format, options, nullptr), 87);
    EXPECT_EQ(merge.loadMergeFile("a.tvx", out, format, options, &loader), 31);  // no application
    // Created only here, so that the calls above run with no application at all.
    FakeToolApp app;
    EXPECT_EQ(merge.loadMergeFile("a.tvx", out, format, options, &loader), 31);  // no main window
    app.frame();
    EXPECT_EQ(merge.loadMergeFile("a.tvx", out, format, options, &loader), 31);  // no design window
    EXPECT_EQ(loader.calls, 0);
    EXPECT_EQ(out, PString("untouched"));
    EXPECT_TRUE(shownFileDialogs().empty());
}

// The path given to loadMergeFile() is only the fallback: a file chosen in the dialog takes its
// place, and a cancel loads the given one instead of stopping the merge.
TEST_F(Callbacks, MergeLoadsTheChosenFileOrTheGivenOneAfterACancel) {
    FakeToolApp app;
    app.workstation().setDesignPath("/designs/");
    app.openDesignWindow();
    MergeSegLoader merge;
    Loader loader;
    loader.answer = 5;

    StitchOptions dst;
    // A recognisable setting, to show that the options reach the loader unchanged when a format is
    // named.
    dst.setJumpsPerTrim(3);
    PString out, format("DST");
    StitchOptions options = dst;
    expectFileDialog("/designs/other/tulip.tvx");
    EXPECT_EQ(merge.loadMergeFile("/designs/rose.tvx", out, format, options, &loader), 5);
    EXPECT_EQ(out, PString("/designs/other/tulip.tvx"));
    EXPECT_EQ(loader.loaded, out);
    // The test passes none of these numbers; loadMergeFile() supplies them itself.
    EXPECT_EQ(loader.args, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(format, PString("DST"));
    EXPECT_EQ(loader.options, dst);

    const ShownFileDialog& d = shownFileDialogs().back();
    EXPECT_EQ(d.title, "Merge Design File");
    EXPECT_EQ(d.initialDir, "/designs/");
    EXPECT_TRUE(d.flags & OFN_FILEMUSTEXIST);
    // The loader's list: no own design types and no condensed files.
    ASSERT_FALSE(d.filters.empty());
    EXPECT_EQ(d.filters[0], "Stitch Files (*.TVS *.PCH)");
    // Looks through labels and patterns alike, since both are in the one list.
    for (const std::string& f : d.filters) {
        EXPECT_EQ(f.find("*.TVX"), std::string::npos);
        EXPECT_EQ(f.find("*.CND"), std::string::npos);
    }

    // A cancel still loads the given file; the format stays as given.
    expectFileDialogCancel();
    // Starts with other text to show that a cancel overwrites it with the given path.
    PString cancelledOut("stale");
    EXPECT_EQ(merge.loadMergeFile("/designs/rose.tvx", cancelledOut, format, options, &loader), 5);
    EXPECT_EQ(cancelledOut, PString("/designs/rose.tvx"));
    EXPECT_EQ(loader.loaded, PString("/designs/rose.tvx"));
    EXPECT_EQ(loader.calls, 2);
}

// An empty format means the caller's options don't count: they are set back to defaults in the
// caller's own object before the loader sees them.
TEST_F(Callbacks, MergeWithoutAFormatResetsTheOptions) {
    FakeToolApp app;
    app.openDesignWindow();
    MergeSegLoader merge;
    Loader loader;
    StitchOptions changed;
    changed.setTrimsAsJumps(1);
    PString out, format;
    expectFileDialog("/designs/tulip.tvx");
    merge.loadMergeFile("/designs/rose.tvx", out, format, changed, &loader);
    EXPECT_EQ(format, PString());
    EXPECT_EQ(changed, StitchOptions());
    EXPECT_EQ(loader.options, StitchOptions());
}

TEST_F(Callbacks, MergesKeepTheFirstInitialFolder) {
    FakeToolApp app;
    app.workstation().setDesignPath("/designs/first/");
    app.openDesignWindow();
    MergeSegLoader merge;
    Loader loader;
    PString out, format;
    StitchOptions options;
    expectFileDialogCancel();
    merge.loadMergeFile("a.tvx", out, format, options, &loader);
    // The second merge goes through the same loader object, and its dialog still starts in the
    // folder of the first.
    app.workstation().setDesignPath("/designs/second/");
    expectFileDialogCancel();
    merge.loadMergeFile("a.tvx", out, format, options, &loader);
    ASSERT_EQ(shownFileDialogs().size(), 2u);
    EXPECT_EQ(shownFileDialogs()[0].initialDir, "/designs/first/");
    EXPECT_EQ(shownFileDialogs()[1].initialDir, "/designs/first/");
}

// ---- condensed files ----

struct CndFolder : TempDir {
    // The base class has made the folder by the time this runs, so the file can be written
    // straight into it. Its name matters, as the design is later expected to be called "Rose".
    CndFolder() { std::ofstream(path / "Rose.cnd", std::ios::binary) << "condensed design"; }
    PString cnd() const { return PString((path / "Rose.cnd").string()); }
};

// Loads the same file without and with a machine format. The design takes its name from the file
// without the extension, and the format name and options only when they are given.
TEST_F(Callbacks, CondensedFileLoadsIntoTheDesign) {
    CndFolder f;
    LoadCndCallback callback;
    UnifiedDesign plain;
    EXPECT_EQ(callback.loadCnd(f.cnd(), plain, "", StitchOptions()), 0);
    EXPECT_EQ(plain.getDesignName(), PString("Rose"));
    EXPECT_EQ(plain.getMachineFormatName(), PString());

    StitchOptions dst;
    dst.setJumpsPerTrim(2);
    UnifiedDesign withFormat;
    EXPECT_EQ(callback.loadCnd(f.cnd(), withFormat, "DST", dst), 0);
    EXPECT_EQ(withFormat.getDesignName(), PString("Rose"));
    EXPECT_EQ(withFormat.getMachineFormatName(), PString("DST"));
    EXPECT_EQ(withFormat.getMachineFormat(), dst);

    // The intermediate outline file does not outlive the load.
    ASSERT_EQ(halvane::cndtokwkCalls(), 2);
    // Takes the newest recorded call if it is a conversion, otherwise the oldest one.
    const platform::Call& call =
        platform::callLog().back().op == "cndtokwk" ? platform::callLog().back() : platform::callLog().front();
    // The output path follows the four characters " -> ", so "a.cnd -> b.doz" gives "b.doz".
    std::string outline = call.args.substr(call.args.find(" -> ") + 4);
    EXPECT_TRUE(outline.size() > 4 && outline.substr(outline.size() - 4) == ".doz") << outline;
    EXPECT_FALSE(fs::exists(outline));
}

// Each failure returns the same 22 and leaves the design's name as it was. They differ in how far
// they get: an empty path never reaches the converter, while a missing file does.
TEST_F(Callbacks, CondensedFileFailures) {
    CndFolder f;
    LoadCndCallback callback;
    struct Case {
        const char* what;
        PString path;
        int converter;
        int calls;
    };
    const Case cases[] = {
        {"empty path", PString(), 0, 0},
        {"conversion fails", f.cnd(), 5, 1},
        {"missing file", PString((f.path / "none.cnd").string()), 0, 1},
    };
    for (const Case& c : cases) {
        // The converter's counter runs on from case to case, so only the difference belongs to
        // this one.
        int before = halvane::cndtokwkCalls();
        // Set afresh for each case, so the failure answer 5 doesn't carry over into the
        // missing-file case.
        halvane::setCndtokwkAnswer(c.converter);
        UnifiedDesign d;
        d.setDesignName("before");
        EXPECT_EQ(callback.loadCnd(c.path, d, "", StitchOptions()), 22) << c.what;
        EXPECT_EQ(halvane::cndtokwkCalls() - before, c.calls) << c.what;
        EXPECT_EQ(d.getDesignName(), PString("before")) << c.what;
    }
}

}  // namespace
