// A person at the test X server edits the machine format of the open design
// where the program offers it: File > Design Properties..., then the Edit
// button beside the machine format on the General page. The Machine Formats
// dialog shows on each of its three pages what the same dialog shows headless
// over the same design, and that is its reviewed picture. A length typed on
// the Format page, a check box clicked and the needles stepped up by the
// arrow on the Settings page, OK there and OK on the properties sheet give
// the design that format, which the design file saved next keeps; the stored
// format is not changed by it. Cancel after typing keeps nothing. Where the
// controls lie is read from the same dialogs laid out in this process.
// Skipped without the test server, and when another test ran before it in
// its process.
#include "firrow/PDiskFileFormat.h"
#include "firrow/StitchOptions.h"
#include "firrow/StitchOptionsProfile.h"
#include "mfc/CWnd.h"
#include "printing/DesignPropertiesSheet.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Golden.h"
#include "testing/platform/HeadlessPicture.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/OwnXServer.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include "win32/propsheet.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace automation = platform::automation;
using automation::ModalDialog;

constexpr const char* kMachineFormatDisplaySheetCaption = "Stitch Design Properties: ring";
// The same once the design was saved under the name.
constexpr const char* kSavedSheetCaption = "Stitch Design Properties: cancelled";
constexpr const char* kFormatsCaption = "Machine Formats";
// The General page's Edit button, and the fields of the Machine Formats
// pages the walk works.
constexpr int kEditButton = 4013, kMaxLength = 14042, kReturnToFirst = 14050, kNeedlesSpin = 14048;
constexpr const char* kPageGoldens[] = {"dialog-machine-format-main", "dialog-machine-format-settings",
                                        "dialog-machine-format-advanced"};

using testpicture::Picture;
using testpicture::pictureOf;

class MachineFormatWalk : public apptest::LaidOutWalk {
protected:
    MachineFormatWalk() {
        // Two stored formats, the DST one the default: the design, a DST
        // file, takes it when it opens.
        StitchOptions dst, exp;
        dst.setFileFormat(PDFF_DST);
        exp.setFileFormat(PDFF_EXP);
        EXPECT_EQ(StitchOptionsProfile(PString(formats.file("Alpha.INI"))).saveOptions(dst), 0);
        EXPECT_EQ(StitchOptionsProfile(PString(formats.file("Beta.INI"))).saveOptions(exp), 0);
        config = "[Workstation Context]\r\nMachineFormatsPath=" + formats.str() +
                 "\r\n\r\n[Machine Context]\r\nDefaultMachineFormat=Alpha\r\n";
    }

    bool showsAsHeadless(uint32_t window, const Picture& headless) {
        return testpicture::showsAs(*person, window, headless);
    }
    // The point of a window laid out here, from its dialog's top-left corner.
    static POINT inDialog(HWND dialog, POINT client, HWND of) {
        RECT s;
        GetWindowRect(dialog, &s);
        ClientToScreen(of, &client);
        return POINT{client.x - s.left, client.y - s.top};
    }
    // The centre of a sheet's tab: the sheet puts its titles side by side
    // from 7 dialog units in, 14 high, each at least 40 wide (the width of
    // these short titles).
    static POINT tabCentre(HWND sheet, int index) {
        RECT tab{7 + 40 * index, 7, 7 + 40 * index + 40, 21};
        MapDialogRect(sheet, &tab);
        return inDialog(sheet, POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2}, sheet);
    }
    void clickIn(uint32_t window, const POINT& at) {
        const XClient::Rect g = person->geometry(window);
        person->click(g.x + at.x, g.y + at.y);
    }
    // Clicks the field and types the text over what it held.
    void retype(uint32_t window, const POINT& at, const std::string& text) {
        clickIn(window, at);
        person->type(keysym::kEnd);
        for (int i = 0; i < 16; ++i) person->type(keysym::kBackSpace);
        ASSERT_TRUE(person->typeText(text));
    }
    // File > Design Properties...: the sheet's window once it has the
    // keyboard, else 0. A pop-up the program was slow to see is tried again.
    uint32_t openSheet(const char* caption) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!person->caughtUp(main, 20000)) return 0;
            const XClient::Rect g = person->geometry(main);
            person->click(g.x + 15, g.y + 9);
            if (!shownWindow("", 4000)) continue;
            person->type(keysym::kD);
            if (const uint32_t sheet = shownWindow(caption, 8000)) return person->waitForFocus(sheet, 5000) ? sheet : 0;
        }
        return 0;
    }
    // The Edit button: the Machine Formats dialog's window once it has the
    // keyboard and has shown everything asked of it, else 0. The button is
    // clicked again only once the program has handled the click before and
    // shows no dialog: a second click on a dialog that was merely slow to
    // come would land on that dialog.
    uint32_t openFormats(uint32_t sheet) {
        uint32_t dialog = 0;
        for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
            if (!person->caughtUp(sheet, 20000)) return 0;
            if ((dialog = shownWindow(kFormatsCaption, 0)) != 0) break;
            clickIn(sheet, editAt);
            dialog = shownWindow(kFormatsCaption, 10000);
        }
        return dialog && person->waitForFocus(dialog, 5000) && person->caughtUp(dialog, 5000) ? dialog : 0;
    }
    bool ends(const char* caption) {
        return XClient::waitFor([&] { return !shownWindow(caption, 0); }, 10000);
    }
    StitchOptions savedFormat(const std::filesystem::path& design, std::string& name) {
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(design.c_str(), 0, 1);
        if (!w) return StitchOptions();
        name = w->getUnifiedDesign()->getMachineFormatName().str();
        return w->getUnifiedDesign()->getMachineFormat();
    }

    TempDir formats;
    // Where the controls lie, from their dialog's top-left corner.
    POINT editAt{}, sheetOkAt{}, sheetCancelAt{}, lengthAt{}, returnAt{}, needlesUpAt{}, okAt{}, cancelAt{};
    POINT tabAt[3]{};
    Picture pages[3];
};

TEST_F(MachineFormatWalk, TheEditButtonOpensItAsShownHeadlessAndOnlyOkGivesTheDesignTheEditedFormat) {
    namespace fs = std::filesystem;
    fs::copy_file(fs::path(BRIND_SAMPLES_DIR) / "designs" / "ring.dst", work / "ring.dst");
    MainWindow* frame = here->app.getMainFrame();
    UnifiedWindow* laidOut = frame->openFileWithOwnFormat((work / "ring.dst").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    ASSERT_EQ(laidOut->getUnifiedDesign()->getMachineFormatName().str(), "Alpha") << "the default format";

    // The sheet and the dialog laid out here: where things lie, and each
    // page as the display should paint it.
    automation::expectDialog(kMachineFormatDisplaySheetCaption, [&](ModalDialog& d) {
        editAt = centreInDialog(d.hwnd(), d.item(kEditButton));
        sheetOkAt = centreInDialog(d.hwnd(), d.item(IDOK));
        sheetCancelAt = centreInDialog(d.hwnd(), d.item(IDCANCEL));
        automation::expectDialog("CMachineFormats", [&](ModalDialog& f) {
            for (int page = 0; page < 3; ++page) {
                SendMessage(f.hwnd(), PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
                const std::string png = (work / (std::string(kPageGoldens[page]) + ".png")).string();
                ASSERT_TRUE(automation::renderWindowToPng(f.hwnd(), png));
                EXPECT_GOLDEN(png, kPageGoldens[page]);
                pages[page] = pictureOf(f.hwnd());
                tabAt[page] = tabCentre(f.hwnd(), page);
                if (page == 0) lengthAt = centreInDialog(f.hwnd(), f.item(kMaxLength));
                if (page == 1) {
                    returnAt = centreInDialog(f.hwnd(), f.item(kReturnToFirst));
                    // The arrows' upper half steps up.
                    HWND spin = f.item(kNeedlesSpin);
                    RECT r{};
                    GetClientRect(spin, &r);
                    needlesUpAt = inDialog(f.hwnd(), POINT{r.right / 2, r.bottom / 4}, spin);
                }
            }
            okAt = centreInDialog(f.hwnd(), f.item(IDOK));
            cancelAt = centreInDialog(f.hwnd(), f.item(IDCANCEL));
            f.click(IDCANCEL);
        });
        d.click(kEditButton);
        d.click(IDCANCEL);
    });
    ::showDesignPropertiesSheet(CWnd::FromHandle(frame->getHWND()), laidOut);
    ASSERT_TRUE(automation::unusedDialogScripts().empty()) << "both dialogs showed";
    ASSERT_FALSE(pages[2].pixels.empty());

    ASSERT_TRUE(startOn(work / "ring.dst"));

    // Every page shows as it does headless; typed and cancelled, nothing is
    // kept.
    uint32_t sheet = openSheet(kMachineFormatDisplaySheetCaption);
    ASSERT_NE(sheet, 0u) << "File > Design Properties..." << program->standardError();
    uint32_t dialog = openFormats(sheet);
    ASSERT_NE(dialog, 0u) << "the Edit button opens the machine formats" << program->standardError();
    EXPECT_TRUE(showsAsHeadless(dialog, pages[0])) << "the Format page";
    for (int page : {1, 2, 0}) {
        clickIn(dialog, tabAt[page]);
        EXPECT_TRUE(showsAsHeadless(dialog, pages[page])) << "the page shown by tab " << page;
    }
    retype(dialog, lengthAt, "9 mm");
    clickIn(dialog, cancelAt);
    ASSERT_TRUE(ends(kFormatsCaption)) << "Cancel ends it";
    ASSERT_TRUE(person->waitForFocus(sheet, 5000));
    clickIn(sheet, sheetCancelAt);
    ASSERT_TRUE(ends(kMachineFormatDisplaySheetCaption));
    ASSERT_TRUE(saveAs(work / "cancelled.tvx")) << program->standardError();

    // Typed, clicked and stepped, then OK on both.
    sheet = openSheet(kSavedSheetCaption);
    ASSERT_NE(sheet, 0u) << program->standardError();
    dialog = openFormats(sheet);
    ASSERT_NE(dialog, 0u) << program->standardError();
    retype(dialog, lengthAt, "9 mm");
    clickIn(dialog, tabAt[1]);
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    clickIn(dialog, returnAt);
    clickIn(dialog, needlesUpAt);
    clickIn(dialog, okAt);
    ASSERT_TRUE(ends(kFormatsCaption)) << "OK ends it" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(sheet, 5000));
    clickIn(sheet, sheetOkAt);
    ASSERT_TRUE(ends(kSavedSheetCaption)) << program->standardError();
    ASSERT_TRUE(saveAs(work / "edited.tvx")) << program->standardError();
    person->close(main);
    EXPECT_EQ(program->wait(10000), 0) << program->standardError();

    std::string name;
    const StitchOptions cancelled = savedFormat(work / "cancelled.tvx", name);
    EXPECT_EQ(name, "Alpha");
    EXPECT_EQ(cancelled.getMaxLength(), 121) << "Cancel kept nothing";
    EXPECT_EQ(cancelled.getMaxNeedles(), 15);
    EXPECT_EQ(cancelled.getReturnToFirstNeedleAtEnd(), 0);
    const StitchOptions edited = savedFormat(work / "edited.tvx", name);
    EXPECT_EQ(name, "Alpha");
    EXPECT_EQ(edited.getMaxLength(), 90) << "9 mm typed";
    EXPECT_EQ(edited.getMaxNeedles(), 16) << "stepped up from 15";
    EXPECT_EQ(edited.getReturnToFirstNeedleAtEnd(), 1) << "clicked";
    StitchOptions stored;
    ASSERT_EQ(StitchOptionsProfile(PString(formats.file("Alpha.INI"))).loadOptions(stored), 0);
    EXPECT_EQ(stored.getMaxLength(), 121) << "OK applies the format to the design; it does not store it";
}

// The walk's X server: the test display, or one of the walk's own with twm
// on it; a base of the walk, so that it outlives the walk's programs.
struct FormatsServer {
    FormatsServer() {
        if (::testing::WithParamInterface<bool>::GetParam()) own = std::make_unique<OwnXServer>(true);
    }
    std::unique_ptr<OwnXServer> own;
};

class MovedFormatsWalk : private FormatsServer, public MachineFormatWalk, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        if (own && !own->ok()) GTEST_SKIP() << "no X server with twm could be started";
        MachineFormatWalk::SetUp();
    }
};

// Opened from the Edit button of a sheet centred on the main window, the
// dialog opens centred on it too (not at the button), wholly on the screen;
// moved by 200 pixels it shows its page whole, with and without a window
// manager.
TEST_P(MovedFormatsWalk, ItOpensCentredOnTheMainWindowAndMovedBy200PixelsShowsItsPageWhole) {
    namespace fs = std::filesystem;
    fs::copy_file(fs::path(BRIND_SAMPLES_DIR) / "designs" / "ring.dst", work / "ring.dst");
    MainWindow* frame = here->app.getMainFrame();
    UnifiedWindow* laidOut = frame->openFileWithOwnFormat((work / "ring.dst").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    automation::expectDialog(kMachineFormatDisplaySheetCaption, [&](ModalDialog& d) {
        editAt = centreInDialog(d.hwnd(), d.item(kEditButton));
        automation::expectDialog("CMachineFormats", [&](ModalDialog& f) {
            ASSERT_TRUE(automation::renderWindowToPng(f.hwnd(), (work / "formats.png").string()));
            pages[0] = pictureOf(f.hwnd());
            f.click(IDCANCEL);
        });
        d.click(kEditButton);
        d.click(IDCANCEL);
    });
    ::showDesignPropertiesSheet(CWnd::FromHandle(frame->getHWND()), laidOut);
    ASSERT_FALSE(pages[0].pixels.empty());

    ASSERT_TRUE(startOn(work / "ring.dst"));
    const uint32_t sheet = openSheet(kMachineFormatDisplaySheetCaption);
    ASSERT_NE(sheet, 0u) << "File > Design Properties..." << program->standardError();
    const uint32_t dialog = openFormats(sheet);
    ASSERT_NE(dialog, 0u) << "the Edit button opens the machine formats" << program->standardError();
    EXPECT_TRUE(showsAsHeadless(dialog, pages[0])) << "as first shown";

    const XClient::Rect at = person->geometry(dialog), mainAt = person->geometry(main), screen = person->screenArea();
    // Centred on the main window and wholly on the screen; a window
    // manager frames each where it asked to be, pushing none of them down.
    EXPECT_NEAR(at.x + at.width / 2, mainAt.x + mainAt.width / 2, 2);
    EXPECT_NEAR(at.y + at.height / 2, mainAt.y + mainAt.height / 2, 2);
    EXPECT_GE(at.x, 0);
    EXPECT_GE(at.y, 0);
    EXPECT_LE(at.x + at.width, screen.width);
    EXPECT_LE(at.y + at.height, screen.height);

    // Moved by 200 pixels each way, towards where the screen has room.
    const int dx = at.x + at.width + 200 <= screen.width ? 200 : -200;
    const int dy = at.y + at.height + 200 <= screen.height ? 200 : -200;
    person->place(dialog, at.x + dx, at.y + dy);
    ASSERT_TRUE(person->movedFrom(dialog, at, 5000)) << "moved";
    // A person drags the dialog by its title, so the pointer moves with it
    // and stays on it: a window manager whose focus follows the pointer
    // leaves the keyboard with the dialog, which shows its field chosen. The
    // pointer rests on the blank corner by the buttons, where no tip shows.
    const XClient::Rect moved = person->geometry(dialog);
    person->moveTo(moved.x + 20, moved.y + moved.height - 20);
    ASSERT_TRUE(person->waitForFocus(dialog, 5000)) << "the dialog under the pointer has the keyboard";
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    EXPECT_TRUE(showsAsHeadless(dialog, pages[0])) << "moved by 200 pixels" << program->standardError();

    person->close(dialog);
    ASSERT_TRUE(ends(kFormatsCaption)) << "its close button ends it";
    person->close(sheet);
    ASSERT_TRUE(ends(kMachineFormatDisplaySheetCaption));
    person->close(main);
    EXPECT_EQ(program->wait(10000), 0) << program->standardError();
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, MovedFormatsWalk, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("UnderTwm") : std::string("Bare");
                         });

}  // namespace
