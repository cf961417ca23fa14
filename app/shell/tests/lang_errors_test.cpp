// The program's error messages: the outside library's reports shown with the
// application's caption and an icon by their type, and the start-up errors
// that name a string resource.
#include "core/platform.h"
#include "corrith/corrith.h"
#include "kestrow/PWindowObject.h"
#include "shell/ErrorMessages.h"
#include "shell/LanguageLibrary.h"
#include "win32/automation.h"
#include "win32/windows.h"
#include <gtest/gtest.h>

using platform::automation::expectMessageBox;
using platform::automation::shownMessageBoxes;

namespace {

// Gives back the text and type it was built with, so a test can pass types outside the known ones.
struct Report : IErrorMessage {
    PString text;
    int type;
    Report(PString t, int k) : text(std::move(t)), type(k) {}
    PString getErrorMessage() const override { return text; }
    int getErrorMessageType() const override { return type; }
};

// An application that the window library and the outside application library
// both find, for as long as it lives.
struct ConsoleApp : PAppInterface, IConsoleApp {
    ConsoleApp() { setApplication(this); }
    // Clears the registration so that later tests, such as the one without a console application,
    // do not reach a destroyed object.
    ~ConsoleApp() override { setApplication(nullptr); }
    PString getApplicationName() override { return "Tavik Brindlemar"; }
};

}  // namespace

TEST(ErrorMessages, ReportsShowTheirTextWithAnIconByType) {
    struct Case {
        int type;
        UINT icon;
    };
    // Error, warning and information icons belong to types 0, 1 and 2. The values just outside, 3
    // and -1, show the box with no icon.
    const Case cases[] = {{0, 0x10}, {1, 0x30}, {2, 0x40}, {3, 0}, {-1, 0}};
    ConsoleApp app;
    ErrorMessageManager manager;
    ASSERT_EQ(getErrorMessageManager(), &manager);
    for (const auto& c : cases) {
        expectMessageBox("", IDOK);
        Report r("The file is damaged.", c.type);
        // Goes through the registered manager, as a caller without the local object would.
        getErrorMessageManager()->showErrorMessage(&r);
        ASSERT_FALSE(shownMessageBoxes().empty());
        const auto& box = shownMessageBoxes().back();
        EXPECT_EQ(box.caption, "Tavik Brindlemar") << c.type;
        EXPECT_EQ(box.text, "The file is damaged.") << c.type;
        EXPECT_EQ(box.type, MB_OK | c.icon) << c.type;
    }
    manager.showErrorMessage(nullptr);  // nothing to show
    // Five boxes came from the five cases, so the null report added none.
    EXPECT_EQ(shownMessageBoxes().size(), 5u);
}

TEST(ErrorMessages, WithoutAConsoleApplicationTheCaptionIsError) {
    ErrorMessageManager manager;
    expectMessageBox("", IDOK);
    Report r("Disk full.", 1);
    manager.showErrorMessage(&r);
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_EQ(shownMessageBoxes()[0].caption, "Error");
    EXPECT_EQ(shownMessageBoxes()[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
}

TEST(ErrorMessages, AManagerGoneIsNoLongerReached) {
    // Constructing a manager registers it, so the second one below replaces this one while both
    // are alive.
    auto* first = new ErrorMessageManager;
    ErrorMessageManager second;
    EXPECT_EQ(getErrorMessageManager(), &second) << "the later registration wins";
    delete first;
    EXPECT_EQ(getErrorMessageManager(), &second) << "another's registration stays";
    { ErrorMessageManager third; }
    // The third manager took the registration and cleared it when it went. The second is still
    // alive but is not put back.
    EXPECT_EQ(getErrorMessageManager(), nullptr);
}

TEST(ErrorMessages, StartUpErrorsShowTheirStringResource) {
    ConsoleApp app;
    LanguageLibrary lib(&app);
    lib.useProgramResources();
    // The library must be installed as the string source first, since the errors below are given
    // only a resource id and look their text up.
    installStringResources(lib);
    struct Case {
        int id;
        const char* text;
    };
    const Case cases[] = {{shellerr::kOutOfMemory, "Out of memory. Please contact technical support."},
                          {shellerr::kNoVersionInfo, "Cannot get version info from the resource DLL."}};
    for (const auto& c : cases) {
        expectMessageBox(c.text, 0);
        // A fatal error never returns to its caller.
        EXPECT_ANY_THROW(shellerr::fatalStringError(&app, c.id));
        // Counting by text ties the one recorded call to this case's message.
        EXPECT_EQ(platform::countCalls("kestrow", "fatalError", c.text), 1) << c.id;
    }
    expectMessageBox("Language DLL", 0);
    // A warning shows its box and returns, so it needs no exception check and adds nothing to the
    // fatal count.
    shellerr::warningStringError(&app, shellerr::kLanguageOutOfDateCaption);
    shellerr::fatalStringError(nullptr, shellerr::kOutOfMemory);  // no application: nothing
    // Still the two from the cases: neither the warning nor the call with a null application was
    // recorded as fatal, and the latter also returned without throwing.
    EXPECT_EQ(platform::countCalls("kestrow", "fatalError"), 2);
}
