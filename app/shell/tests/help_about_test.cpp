// The Help menu's launchers and the About box.
#include "core/platform.h"
#include "hestor/PProfile.h"
#include "shell/AboutDialog.h"
#include "shell/HelpLaunchers.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/Golden.h"
#include "testing/platform/TempDir.h"
#include "win32/files.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace apptest;
namespace automation = platform::automation;

namespace {

// The application base with a configuration profile and a user context.
class HelpApp : public StartedBaseApp {
public:
    // The profile and user context are plain members handed out by address, so a setting a test
    // makes on app.config or app.user is what the help launchers read on their next call.
    PProfile* getConfigProfile() override { return &config; }
    PProfileUserContext* getUserContext() override { return &user; }
    PProfile config;
    PProfileUserContext user;
};

class Help : public ::testing::Test {
protected:
    // The installation exists only as far as the tests need it: the inst/help folder is made on
    // disk, while the program and Config.ini are just paths. No help document is there until a
    // test writes one with touch.
    void SetUp() override {
        std::filesystem::create_directories(tmp.file("inst/help"));
        app.setProgramFilePath(PString(tmp.file("inst/Brindlemar.exe")));
        app.config.setPath(PString(tmp.file("inst/Config.ini")));
        window = new RecordingWindow(&app);
        app.makeWindow(window);
        getStringResManager()->setStringSource(
            [](int id, PString& out) { return shellstrings::getProgramString(id, out); });
    }
    // Runs before the fixture's members are destroyed, so the window goes while the app it was
    // made with still lives.
    void TearDown() override { delete window; }
    void touch(const std::string& rel) { std::ofstream(tmp.file(rel)) << "help"; }
    // Searches the call log from its end, so a test that opens several documents sees the latest
    // launch. Empty when nothing was launched.
    std::string launched() {
        auto& log = platform::callLog();
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->op == "ShellExecute") return it->args;
        return "";
    }
    TempDir tmp;
    HelpApp app;
    RecordingWindow* window = nullptr;
};

TEST_F(Help, TheFolderIsTheHomeFoldersHelpUnlessTheProfileNamesOne) {
    EXPECT_EQ(getHelpPath(window), app.getHomeFolder() + "\\help");
    app.config.setString("Workstation Context", "helpPath", tmp.file("elsewhere").c_str());
    EXPECT_EQ(getHelpPath(window), PString(tmp.file("elsewhere")));
    std::filesystem::create_directories(tmp.file("elsewhere"));
    std::ofstream(tmp.file("elsewhere/Brindlemar.chm")) << "help";
    openMainHelp(window, 0);
    // The recorded arguments keep ShellExecute's order: verb, file, parameters, folder, show
    // command. Verb and parameters are empty here, which leaves the doubled bar after the file
    // name.
    EXPECT_EQ(launched(), "|Brindlemar.chm||" + tmp.file("elsewhere") + "|1");
}

TEST_F(Help, TheUsersLanguageComesFirstOnlyForTheContents) {
    app.user.getLanguageSettings()->setLanguage(1);  // DEU
    touch("inst/help/BrindlemarDEU.chm");
    // Both files exist, so the argument alone decides which one opens, not the absence of the
    // other.
    touch("inst/help/Brindlemar.chm");
    PString folder = getHelpPath(window);
    struct Case {
        int userLanguage;  // 1 contents and lessons, 0 English contents
        const char* file;
    } cases[] = {{1, "BrindlemarDEU.chm"}, {2, "BrindlemarDEU.chm"}, {0, "Brindlemar.chm"}};
    for (auto& c : cases) {
        openMainHelp(window, c.userLanguage);
        EXPECT_EQ(launched(), std::string("|") + c.file + "||" + folder.str() + "|1") << c.userLanguage;
    }
}

TEST_F(Help, AMissingFileIsNamedInTheMessage) {
    // No document is written before the loop, so each launcher has to report its file. Only the
    // contents opened with 1 carry the FRA suffix; the fill and font help keep one name whatever
    // the language.
    app.user.getLanguageSettings()->setLanguage(2);  // FRA
    PString folder = getHelpPath(window);
    const std::string notFound = " File not found.\nPlease check the drive and filename.";
    struct Case {
        std::function<void()> open;
        std::string file;
    } cases[] = {
        {[&] { openMainHelp(window, 1); }, "BrindlemarFRA.chm"},
        {[&] { openMainHelp(window, 0); }, "Brindlemar.chm"},
        {[&] { openFillHelp(window); }, "Fill Help.chm"},
        {[&] { openFontHelp(window); }, "Font Help.chm"},
    };
    for (auto& c : cases) {
        // The answer is queued before the launcher runs, because the message box is answered
        // during the call itself.
        automation::expectMessageBox("", IDOK);
        c.open();
        const auto& box = automation::shownMessageBoxes().back();
        // Named as this system writes the path.
        const std::string named =
            (std::filesystem::path(platform::files::hostPath(folder.str())).lexically_normal() / c.file).string();
        EXPECT_EQ(box.text, named + notFound);
        EXPECT_EQ(box.caption, "Tavik Brindlemar");
    }
    EXPECT_EQ(platform::countCalls("win32", "ShellExecute"), 0);
    // The same call that showed a message above now launches, so the file's presence is what
    // decides.
    touch("inst/help/Fill Help.chm");
    openFillHelp(window);
    EXPECT_EQ(launched(), "|Fill Help.chm||" + folder.str() + "|1");
}

// The box's layout from the dialog base units: gaps g = 7b/8, s = 2b/8.
struct Layout {
    int height;
    int y;
};
// The picture, line and button heights come from the caller; only the gaps follow b. With b = 16,
// g = 14 and s = 4, so gaps and a 226 picture make 367.5, plus twelve lines and the button. With b
// = 20, g is 17, since 17.5 is cut. The fraction of the total is dropped once, at the end.
Layout expectedLayout(int b, int pictureHeight, int lineHeight, int okHeight, int fullHeight) {
    int g = 7 * b / 8, s = 2 * b / 8;
    double total = g + pictureHeight + g + lineHeight + s + lineHeight + 1.25 * g + 9.0 * (lineHeight + s) +
                   lineHeight + g + okHeight + 3.0 * g;
    int h = static_cast<int>(total);
    // A box taller than the screen gets a negative top, so that its bottom meets the screen's: 580
    // and 620 give -40. Otherwise the halves are cut separately: 1000 and 401 give 500 - 200 =
    // 300, where halving the difference would give 299.
    int y = fullHeight < h ? fullHeight - h : fullHeight / 2 - h / 2;
    return {h, y};
}

class About : public ::testing::Test {
protected:
    StartedApp app;
};

TEST_F(About, ItLaysItselfOutFromTheDialogBaseUnits) {
    struct Case {
        int baseY;
        int screenHeight;
    } cases[] = {{16, 1024}, {20, 1024}, {16, 600}};
    std::vector<int> heights;
    for (auto& c : cases) {
        // The metrics are set before the dialog is made, so that its layout is worked out from
        // this case's values.
        automation::screenMetrics().dialogBaseY = c.baseY;
        automation::screenMetrics().height = c.screenHeight;
        AboutDialog dlg(app.getMainWindow(), &app);
        // The callback runs inside execute() below, while the box is open. Its click on OK closes
        // the box and gives the result 1.
        automation::expectDialog("AboutDialog", [&](automation::ModalDialog& d) {
            RECT pic, name, ok, box;
            GetWindowRect(d.item(AboutDialog::kPicture), &pic);
            GetWindowRect(d.item(AboutDialog::kName), &name);
            GetWindowRect(d.item(AboutDialog::kOk), &ok);
            GetWindowRect(d.hwnd(), &box);
            EXPECT_EQ(pic.bottom - pic.top, 226);  // the product picture's own size
            EXPECT_EQ(d.caption(), "Tavik Brindlemar");
            EXPECT_EQ(d.text(AboutDialog::kName), "Tavik Brindlemar");
            EXPECT_EQ(d.text(AboutDialog::kVersion), "Version 13.1.1.4155 (A-242)");
            int fh = GetSystemMetrics(SM_CYFULLSCREEN);
            // Line and button heights are measured from the live controls, so the check covers the
            // arithmetic of the layout and not the font's size.
            Layout want = expectedLayout(c.baseY, 226, name.bottom - name.top, ok.bottom - ok.top, fh);
            EXPECT_EQ(box.bottom - box.top, want.height);
            EXPECT_EQ(box.top, want.y);
            if (fh < want.height) {
                EXPECT_EQ(box.bottom, fh);  // its bottom on the screen's bottom
                EXPECT_LT(box.top, 0);
            }
            EXPECT_EQ(pic.top - box.top, 7 * c.baseY / 8);
            // Equal margins on both sides of the 360 wide picture: with a box 400 wide the picture
            // starts 20 from its left, and 20 * 2 + 360 = 400.
            EXPECT_EQ((pic.left - box.left) * 2 + 360, box.right - box.left);  // centred
            EXPECT_EQ(GetFocus(), d.item(AboutDialog::kOk));
            heights.push_back(box.bottom - box.top);
            d.click(AboutDialog::kOk);
        });
        EXPECT_EQ(dlg.execute(), 1);
        EXPECT_EQ(platform::countCalls("kestrow", "setCursor", "32514"), 1);
        // The cursor call is counted as one for each box, so the log must be empty before the next
        // case.
        platform::callLog().clear();
    }
    // Larger base units make every gap, and so the box, larger.
    ASSERT_EQ(heights.size(), 3u);
    EXPECT_GT(heights[1], heights[0]);
    // The first and third cases differ only in screen height, which may move the box but not
    // resize it.
    EXPECT_EQ(heights[2], heights[0]);
}

TEST_F(About, APictureAlreadyShownIsKept) {
    HBITMAP own = CreateBitmap(50, 40, 1, 32, nullptr);
    class Shown : public AboutDialog {
    public:
        Shown(PWindowObject* p, PAppInterface* a, HBITMAP b) : AboutDialog(p, a), bitmap(b) {}
        int setupWindow() override {
            // The bitmap goes in before the base class's setupWindow, which must then find a
            // picture in place and leave it. Setting it afterwards would replace whatever the base
            // had chosen and prove nothing.
            SendDlgItemMessage(getHWND(), kPicture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
            return AboutDialog::setupWindow();
        }
        HBITMAP bitmap;
    } dlg(app.getMainWindow(), &app, own);
    automation::expectDialog("ABOUT", [&](automation::ModalDialog& d) {
        EXPECT_EQ(reinterpret_cast<HBITMAP>(SendDlgItemMessage(d.hwnd(), AboutDialog::kPicture, STM_GETIMAGE, 0, 0)),
                  own);
        d.end(IDOK);
    });
    dlg.execute();
    DeleteObject(own);
}

// As a person first sees it from the Help menu.
TEST_F(About, LooksAsReviewed) {
    TempDir dir;
    const std::string png = dir.file("dialog-about.png");
    AboutDialog dlg(app.getMainWindow(), &app);
    automation::expectDialog("ABOUT", [&](automation::ModalDialog& d) {
        // The picture is taken before the click, while the box still exists.
        ASSERT_TRUE(automation::renderWindowToPng(d.hwnd(), png));
        d.click(AboutDialog::kOk);
    });
    EXPECT_EQ(dlg.execute(), 1);
    EXPECT_GOLDEN(png, "dialog-about");
}

}  // namespace
