// The program on the test X server, as a person sees and uses it: its main
// window shows exactly what the headless render shows, the splash comes and
// goes, a start-up question is answered by a key, tool bar buttons and
// accelerator keys work, and closing the window, Alt+F4, or losing the server,
// ends the program as it ends on the close button. Skipped without the test
// server (BRIND_TEST_DISPLAY).
#include "corvane/PDockableToolBar.h"
#include "corvane/PToolBar.h"
#include "hestor/PProfile.h"
#include "kestrow/PCButton.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/QLNToolBar.h"
#include "outlinewin/UnifiedWindow.h"
#include "shell/LanguageLibrary.h"
#include "shell/MainApp.h"
#include "testing/app/RealProgram.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/TestPaths.h"
#include "testing/platform/XClient.h"
#include "win32/automation.h"
#include "win32/display.h"
#include <cairo.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgramDisplayMainTitle = "Tavik Brindlemar";

class ProgramOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (XClient::testDisplay().empty()) GTEST_SKIP() << "no test X server (BRIND_TEST_DISPLAY)";
        person = std::make_unique<XClient>();
        ASSERT_TRUE(person->ok());
    }
    // The real program, started on the test server.
    std::unique_ptr<apptest::RealProgram> startOnDisplay(const std::string& config = {}) {
        auto program = std::make_unique<apptest::RealProgram>(BRINDLEMAR_EXE, config);
        program->setEnv("DISPLAY", XClient::testDisplay());
        return program;
    }
    std::unique_ptr<XClient> person;
};

std::vector<uint32_t> pixelsOfPng(const fs::path& png, int& width, int& height) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.string().c_str());
    std::vector<uint32_t> r;
    width = cairo_image_surface_get_width(s);
    height = cairo_image_surface_get_height(s);
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                r.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0x00FFFFFF);
    }
    cairo_surface_destroy(s);
    return r;
}

TEST_F(ProgramOnDisplay, TheMainWindowShowsTheHeadlessPixelsAndTheCloseButtonEndsTheProgram) {
    // The headless render of the main window.
    apptest::RealProgram headless(BRINDLEMAR_EXE);
    const fs::path png = headless.folder().data() / "main.png";
    headless.setEnv("PLATFORM_SNAPSHOT", png.string());
    ASSERT_EQ(headless.run(), 0) << headless.standardError();
    int width = 0, height = 0;
    std::vector<uint32_t> expected = pixelsOfPng(png, width, height);
    // The render shows the caption a desktop puts above the window; the
    // server, without a window manager, shows the window below it.
    const int caption = 19;  // SM_CYCAPTION
    ASSERT_GT(height, caption);
    expected.erase(expected.begin(), expected.begin() + caption * width);
    height -= caption;
    ASSERT_FALSE(expected.empty());

    person->watch();
    auto program = startOnDisplay();
    ASSERT_TRUE(program->start());
    const uint32_t main = person->findWindow(kProgramDisplayMainTitle, 20000);
    ASSERT_NE(main, 0u) << program->standardError();
    std::vector<uint32_t> shown;
    int w = 0, h = 0;
    EXPECT_TRUE(XClient::waitFor(
        [&] {
            shown = person->screenshot(main, w, h);
            return shown == expected;
        },
        10000))
        << "the screen shows " << w << " x " << h << ", the render is " << width << " x " << height
        << program->standardError();
    // The splash came up while the program started and went when the main
    // window took the keyboard.
    const std::vector<std::string> heard = person->heard();
    auto at = [&](const std::string& what) { return std::find(heard.begin(), heard.end(), what) - heard.begin(); };
    EXPECT_LT(at("shown Splash"), at("hidden Splash"));
    EXPECT_LT(at("hidden Splash"), static_cast<long>(heard.size()));

    person->close(main);
    EXPECT_EQ(program->wait(), 0) << program->standardError();
    PProfile written((program->folder().data() / "qrdcfg.ini").string().c_str());
    EXPECT_TRUE(written.hasKey("Workstation Context", "UndoLimit")) << "the exit wrote the contexts";
}

TEST_F(ProgramOnDisplay, AStartUpQuestionIsAnsweredByReturnOrEscape) {
    struct Case {
        const char* key;
        uint32_t keysym;
        int checkAfterwards;  // Yes writes 1 over the stored 2, No writes 0
    };
    const Case cases[] = {{"Return takes Yes", keysym::kReturn, 1}, {"Escape says No", keysym::kEscape, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto program =
            startOnDisplay("[User Context::Language]\r\nlanguage=2\r\n[SupportingDLL]\r\nCheckLanguageVersion=2\r\n");
        LanguageResourceFile library;
        library.fileVersion = "13.1.1.4000";
        ASSERT_TRUE(library.write((program->folder().root() / "QRD5FRA.res").string().c_str()));
        ASSERT_TRUE(program->start());
        const uint32_t box = person->findWindow("Language DLL", 20000);
        ASSERT_NE(box, 0u) << program->standardError();
        ASSERT_TRUE(person->waitForFocus(box, 5000));
        ASSERT_TRUE(person->type(c.keysym));
        const uint32_t main = person->findWindow(kProgramDisplayMainTitle, 20000);
        ASSERT_NE(main, 0u);
        person->close(main);
        EXPECT_EQ(program->wait(), 0) << program->standardError();
        EXPECT_EQ(program->standardError(), "") << "a person answered";
        PProfile written((program->folder().data() / "qrdcfg.ini").string().c_str());
        EXPECT_EQ(written.getIntVal("SupportingDLL", "CheckLanguageVersion", -1), c.checkAfterwards);
    }
}

TEST_F(ProgramOnDisplay, AltF4EndsTheProgramAsTheCloseButtonDoes) {
    auto program = startOnDisplay();
    ASSERT_TRUE(program->start());
    const uint32_t main = person->findWindow(kProgramDisplayMainTitle, 20000);
    ASSERT_NE(main, 0u) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(main, 5000));
    ASSERT_TRUE(person->type(keysym::kF4, {keysym::kAlt}));
    EXPECT_EQ(program->wait(), 0) << program->standardError();
    PProfile written((program->folder().data() / "qrdcfg.ini").string().c_str());
    EXPECT_TRUE(written.hasKey("Workstation Context", "UndoLimit")) << "the exit wrote the contexts";
}

TEST_F(ProgramOnDisplay, LosingTheServerEndsTheProgramAsClosingItDoes) {
    auto program = startOnDisplay();
    ASSERT_TRUE(program->start());
    const uint32_t main = person->findWindow(kProgramDisplayMainTitle, 20000);
    ASSERT_NE(main, 0u) << program->standardError();
    xcb_kill_client(person->connection(), main);
    person->sync();
    EXPECT_EQ(program->wait(), 0) << program->standardError();
    EXPECT_NE(program->standardError().find("The connection to the display broke"), std::string::npos);
    PProfile written((program->folder().data() / "qrdcfg.ini").string().c_str());
    EXPECT_TRUE(written.hasKey("Workstation Context", "UndoLimit")) << "the exit wrote the contexts";
}

// The program's application in this process, shown on the test server, with
// an editable outline window active so that the tool bars take clicks.
class ApplicationOnDisplay : public ProgramOnDisplay {
protected:
    void SetUp() override {
        ProgramOnDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const char* old = std::getenv("DISPLAY");
        if (old) oldDisplay = old;
        ::setenv("DISPLAY", XClient::testDisplay().c_str(), 1);
        std::string why;
        ASSERT_TRUE(platform::display::open(&why)) << why;
        app = std::make_unique<MainApp>();
        app->setProgramFilePath(folder.program().string().c_str());
        app->setSplashEnabled(false);
        app->refreshProfilePaths();
        app->setShowCommand(SW_SHOW);
        app->initApplication();
        app->createWindow();
        main = app->getMainFrame();
        ASSERT_TRUE(main);
        // An outline window: the tools of the bars work over outlines.
        design = new UnifiedWindow(main, PString("Design"));
        design->setInitialRect(0, 400, 400, 300);  // below the tool bars the test clicks
        app->makeWindow(design);
        design->show();
        main->activateChild(design);
        for (PDockableToolBar* bar : app->getToolBars())
            if (auto* q = dynamic_cast<QLNToolBar*>(bar)) q->updateForWindow(design);
        xMain = person->findWindow(kProgramDisplayMainTitle, 10000, [this] { pump(); });
        ASSERT_NE(xMain, 0u);
    }
    void TearDown() override {
        app.reset();
        platform::display::close();
        if (!oldDisplay.empty())
            ::setenv("DISPLAY", oldDisplay.c_str(), 1);
        else
            ::unsetenv("DISPLAY");
    }
    // The program's own loop steps, while messages wait.
    void pump() {
        int code = 0;
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE) && main->eventLoopStep(code)) {
        }
    }
    // Where a window of the program is on the screen.
    POINT screenPointOf(HWND hwnd, int x, int y) {
        RECT r, mainRect;
        GetWindowRect(hwnd, &r);
        GetWindowRect(main->getHWND(), &mainRect);
        XClient::Rect g = person->geometry(xMain);
        return POINT{g.x + (r.left - mainRect.left) + x, g.y + (r.top - mainRect.top) + y};
    }

    ProgramFolder folder;
    std::unique_ptr<MainApp> app;
    MainWindow* main = nullptr;
    UnifiedWindow* design = nullptr;
    uint32_t xMain = 0;
    std::string oldDisplay;
};

TEST_F(ApplicationOnDisplay, AClickOnAToolBarButtonSelectsItsToolAndAnAcceleratorKeyGivesItsCommand) {
    // The first tool of a bar, other than the current one and than the
    // settings painter's, whose tools do their work and hand back at once.
    PToolBar* bar = nullptr;
    for (PDockableToolBar* b : app->getToolBars())
        if (!bar && b && b->getToolBar() && b->getToolBar()->numTools() > 0 && b->getToolBar()->getTool(0)) {
            const int id = b->getToolBar()->getButtonAtIndex(0)->getId();
            if (id != 148 && id != 149 && b->getToolBar()->getTool(0) != app->getCurrentTool() &&
                !b->getToolBar()->getButtonAtIndex(0)->isGreyed())
                bar = b->getToolBar();
        }
    ASSERT_NE(bar, nullptr);
    PCButton* button = bar->getButtonAtIndex(0);
    ASSERT_FALSE(button->isGreyed());
    const POINT p = screenPointOf(button->getHWND(), 5, 5);
    person->click(p.x, p.y);
    EXPECT_TRUE(XClient::waitFor([&] { return app->getCurrentTool() == bar->getTool(0); }, 5000, [this] { pump(); }));

    // Ctrl+Alt+C, "Copy Settings", reaches the main window as its command.
    std::vector<int> commands;
    struct Spy {
        static std::vector<int>*& sink() {
            static std::vector<int>* s = nullptr;
            return s;
        }
        static WNDPROC& next() {
            static WNDPROC n = nullptr;
            return n;
        }
        static LRESULT proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
            if (msg == WM_COMMAND && sink()) sink()->push_back(static_cast<int>(LOWORD(wp)));
            return CallWindowProc(next(), h, msg, wp, lp);
        }
    };
    Spy::sink() = &commands;
    Spy::next() = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(main->getHWND(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&Spy::proc)));
    ASSERT_TRUE(person->waitForFocus(xMain, 5000, [this] { pump(); }));
    ASSERT_TRUE(person->type(keysym::kC, {keysym::kControl, keysym::kAlt}));
    EXPECT_TRUE(XClient::waitFor([&] { return !commands.empty(); }, 5000, [this] { pump(); }));
    EXPECT_EQ(commands, std::vector<int>{148});
    SetWindowLongPtr(main->getHWND(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Spy::next()));
    Spy::sink() = nullptr;
}

}  // namespace
