// The program's profile contexts: what they pass to the main window, the
// restart notice of the button size, and the display names of the user
// context.
#include "hestor/PProfile.h"
#include "kestrow/PStringResManager.h"
#include "mainwin/MainWindow.h"
#include "shell/IMainWindowServices.h"
#include "shell/VorContexts.h"
#include "testing/app/StartedApp.h"
#include "testing/app/StartedMainApp.h"
#include "testing/corvane/FakeToolApp.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <memory>

using namespace apptest;

namespace {

// The main window as the contexts see it.
class FakeMainWindow : public PFrame, public IMainWindowServices {
public:
    // The fake keeps two kinds of evidence: calls that tests count or compare go into `calls` in
    // the order they came, while the interval, ribbon flag and port offsets are plain members that
    // tests read directly.
    FakeMainWindow() : PFrame(nullptr, "main") {}
    // Each folder setter adds one entry made of its own word, a space and the path, so a test sees
    // both which setter ran and what it was given.
    void setArtworkFolder(const PString& f) override { calls.push_back("artwork " + f.str()); }
    void setDesignFolder(const PString& f) override { calls.push_back("design " + f.str()); }
    void setHoopFolder(const PString& f) override { calls.push_back("hoop " + f.str()); }
    void setFabricFolder(const PString& f) override { calls.push_back("fabric " + f.str()); }
    void setGarmentFolder(const PString& f) override { calls.push_back("garment " + f.str()); }
    int getAutosaveInterval() override { return interval; }
    // Takes the minutes without limiting them, so a limit seen in a test was applied by the
    // context before the call.
    void setAutosaveInterval(int minutes) override {
        interval = minutes;
        calls.push_back("autosave " + std::to_string(minutes));
    }
    void showRibbonBar() override { ribbonShown = true; }
    void hideRibbonBar() override { ribbonShown = false; }
    // The side is used as the index into `ports`, which has room for the values 0 to 2 only.
    int getPortTOffset(DockSide side) override { return ports[side]; }
    // Leaves no entry in `calls`, so a test that counts entries after a ribbon change counts
    // layouts and not offset changes.
    void setPortTOffset(DockSide side, int offset) override { ports[side] = offset; }
    void layoutPort(DockSide side) override { calls.push_back("layout " + std::to_string(side)); }

    std::vector<std::string> calls;
    // Differs from the 0 a context reports without a main window, so a test can tell which of the
    // two answered.
    int interval = 10;
    bool ribbonShown = true;
    // Three different offsets, so that a mix-up between sides shows.
    int ports[3] = {40, 50, 60};
};

// Each test gets its own temporary folder and fake window. A context made inside a test body is
// destroyed before `main`, so the frame pointer it holds stays valid for its whole life.
class Contexts : public ::testing::Test {
protected:
    // Every call opens the same path, so profiles made one after another in a test share one file.
    PProfile profile() { return PProfile(tmp.file("qrdcfg.ini")); }
    TempDir tmp;
    FakeMainWindow main;
};

TEST_F(Contexts, FolderChangesReachTheMainWindow) {
    VorWorkstationContext w;
    // Pairs a folder's setter and getter with the word the fake records for it. The word also ends
    // the test path, so a setter wired to the wrong folder fails on either part.
    struct Case {
        void (PProfileWorkstationContext::*set)(const PString&);
        PString (PProfileWorkstationContext::*get)();
        const char* call;
    };
    const Case cases[] = {
        {&PProfileWorkstationContext::setArtworkPath, &PProfileWorkstationContext::getArtworkPath, "artwork"},
        {&PProfileWorkstationContext::setDesignPath, &PProfileWorkstationContext::getDesignPath, "design"},
        {&PProfileWorkstationContext::setHoopPath, &PProfileWorkstationContext::getHoopPath, "hoop"},
        {&PProfileWorkstationContext::setFabricPath, &PProfileWorkstationContext::getFabricPath, "fabric"},
        {&PProfileWorkstationContext::setGarmentPath, &PProfileWorkstationContext::getGarmentPath, "garment"},
    };
    for (const auto& c : cases) {
        // Without a main window the folder is only stored.
        (w.*c.set)("C:\\Before\\");
        EXPECT_EQ((w.*c.get)(), PString("C:\\Before\\"));
    }
    // The fake exists already but is not attached yet, so the first round of changes must not have
    // reached it.
    EXPECT_TRUE(main.calls.empty());
    w.setFrame(&main);
    for (const auto& c : cases) {
        // Emptied for each folder, so that a size of 1 below proves one change makes exactly one
        // call.
        main.calls.clear();
        (w.*c.set)("D:\\Vanth\\" + std::string(c.call));
        EXPECT_EQ((w.*c.get)(), PString("D:\\Vanth\\" + std::string(c.call)));
        ASSERT_EQ(main.calls.size(), 1u) << c.call;
        // For the hoop this is "hoop D:\Vanth\hoop": the context hands the path on as given, with
        // no closing backslash added.
        EXPECT_EQ(main.calls[0], std::string(c.call) + " D:\\Vanth\\" + c.call);
    }
}

TEST_F(Contexts, TheAutosaveIntervalReachesTheMainWindowLimitedTo60) {
    VorWorkstationContext w;
    EXPECT_EQ(w.getAutosave(), 0);  // no main window
    w.setAutosave(25);
    // The qualified name skips the override and reads the value the base class stored, which the
    // override does not report here.
    EXPECT_EQ(w.PProfileWorkstationContext::getAutosave(), 25);
    w.setFrame(&main);
    // Attaching the window does not push the stored 25 into it; from now on the getter answers
    // from the window.
    EXPECT_EQ(w.getAutosave(), 10);  // the main window's own interval
    struct Case {
        int set;
        int stored;
        int passed;
    };
    // The stored value stays as set, and only the passed one is held to 0 to 60: 75 is stored as
    // 75 and passed as 60, -5 is stored as -5 and passed as 0.
    const Case cases[] = {{75, 75, 60}, {60, 60, 60}, {30, 30, 30}, {0, 0, 0}, {-5, -5, 0}};
    for (const auto& c : cases) {
        main.calls.clear();
        w.setAutosave(c.set);
        EXPECT_EQ(w.PProfileWorkstationContext::getAutosave(), c.stored) << c.set;
        ASSERT_EQ(main.calls.size(), 1u);
        EXPECT_EQ(main.calls[0], "autosave " + std::to_string(c.passed)) << c.set;
        // The getter reads the window, so after setting 75 it gives 60 although 75 is stored.
        EXPECT_EQ(w.getAutosave(), c.passed);
    }
    // What is written is what was set.
    w.setAutosave(75);
    PProfile p = profile();
    w.writeProfile(&p, "");
    // The unlimited 75 is written, not the window's 60. The default of -1 would show a missing
    // key.
    EXPECT_EQ(p.getIntVal("Workstation Context", "Autosave", -1), 75);
}

TEST_F(Contexts, HidingTheRibbonMovesTheFrameAndItsPortsOnce) {
    VorWorkstationContext w;
    // Set before the window is attached, to give the hidden and shown offsets a known start.
    main.setTOffset(100);
    w.setFrame(&main);
    struct Case {
        int hide;
        int frame;
        int top, left, right;
        bool ribbon;
        int layouts;
    };
    // Hiding takes 35 off the frame and each port (100 to 65, 40 to 5, 50 to 15, 60 to 25) and
    // showing adds it back, with one layout per side. The rows run in order on one context, each
    // starting from the state the row before it left.
    const Case cases[] = {
        {1, 65, 5, 15, 25, false, 3},  {1, 65, 5, 15, 25, false, 0},  // the same value again: nothing moves
        {2, 65, 5, 15, 25, false, 0},                                 // still hidden
        {0, 100, 40, 50, 60, true, 3}, {0, 100, 40, 50, 60, true, 0},
    };
    for (const auto& c : cases) {
        main.calls.clear();
        w.setHideRibbon(c.hide);
        // Compared as yes or no, because 2 also means hidden.
        EXPECT_EQ(w.isHideRibbon() != 0, c.hide != 0);
        EXPECT_EQ(main.getTOffset(), c.frame) << c.hide;
        EXPECT_EQ(main.ports[0], c.top);
        EXPECT_EQ(main.ports[1], c.left);
        EXPECT_EQ(main.ports[2], c.right);
        EXPECT_EQ(main.ribbonShown, c.ribbon);
        EXPECT_EQ(static_cast<int>(main.calls.size()), c.layouts);
    }
}

TEST_F(Contexts, WithoutAMainWindowHidingTheRibbonOnlyStoresIt) {
    VorWorkstationContext w;
    w.setHideRibbon(1);
    EXPECT_EQ(w.isHideRibbon(), 1);
    w.setFrame(&main);
    // The stored value is already 1, so this is no change and the newly attached window stays as
    // it was. Attaching it did not apply the stored value either.
    w.setHideRibbon(1);
    EXPECT_EQ(main.getTOffset(), 0);
    EXPECT_TRUE(main.calls.empty());
}

TEST_F(Contexts, AButtonSizeChangeAsksForARestartOnce) {
    // A notice is due when a call changes the size to one other than the size read at the start.
    // From small, the calls large, small, large give two notices: going back to the start size is
    // silent, and leaving it again asks again.
    struct Case {
        const char* what;
        int stored;              // 1 large, 0 small, 7 neither
        std::vector<int> calls;  // 1 setLarge, 0 setSmall
        std::vector<const char*> notices;
    };
    const char* toLarge = "Restart the program to use the large toolbar buttons.";
    const char* toSmall = "Restart the program to use the small tool bar buttons.";
    const Case cases[] = {
        {"small, then large and back to small", 0, {0, 1, 0}, {toLarge}},
        {"a first call that changes the size", 0, {1, 0}, {toLarge}},
        {"every change away from the start asks again", 0, {1, 0, 1}, {toLarge, toLarge}},
        {"large, then small and back", 1, {1, 0, 1}, {toSmall}},
        {"unchanged", 1, {1, 1, 1}, {}},
        {"changed twice the same way", 1, {0, 0}, {toSmall}},
        {"neither large nor small counts as large", 7, {1, 0}, {toSmall}},
    };
    for (const auto& c : cases) {
        FakeToolApp console;  // the caption is the application's name
        VorWorkstationContext w;
        PProfile p = profile();
        p.setIntVal("Workstation Context", "ButtonSize", c.stored);
        // Reading the profile fixes the size that later changes are compared with, so it has to
        // come before the calls.
        w.readProfile(&p, "");
        w.setFrame(&main);
        // The expected boxes are announced before the calls that open them.
        for (const char* n : c.notices) platform::automation::expectMessageBox(n, 0);
        // The list of shown boxes keeps growing from case to case, so this case's boxes are those
        // from here on.
        size_t before = platform::automation::shownMessageBoxes().size();
        for (int large : c.calls) {
            if (large)
                w.getButtonSize()->setLarge();
            else
                w.getButtonSize()->setSmall();
            // The new size counts at once in the context, whether or not a notice was shown.
            EXPECT_EQ(w.getButtonSize()->isLarge(), large) << c.what;
            EXPECT_EQ(w.getButtonSize()->isSmall(), 1 - large) << c.what;
        }
        const auto& shown = platform::automation::shownMessageBoxes();
        // Stops the test on a wrong count, as the loop below indexes one box per expected notice.
        ASSERT_EQ(shown.size() - before, c.notices.size()) << c.what;
        for (size_t i = 0; i < c.notices.size(); ++i) {
            EXPECT_EQ(shown[before + i].text, c.notices[i]) << c.what;
            EXPECT_EQ(shown[before + i].caption, "Tavik Brindlemar") << c.what;
        }
    }
}

TEST_F(Contexts, TheRestartNoticeUsesTheStringTable) {
    getStringResManager()->setString(359, "Neu starten für die");
    getStringResManager()->setString(360, "großen Knöpfe");
    getStringResManager()->setString(362, "!");
    VorButtonSize size;                   // no application: the caption says "Information"
    // The base class's setter changes the size without a notice; the override would already ask
    // here.
    size.PProfileButtonSize::setSmall();  // as read from the profile
    platform::automation::expectMessageBox("", 0);
    size.setLarge();
    const auto& shown = platform::automation::shownMessageBoxes();
    ASSERT_FALSE(shown.empty());
    // The text is string 359, a space, string 360 and then string 362 with no space before it.
    EXPECT_EQ(shown.back().text, "Neu starten für die großen Knöpfe!");
    EXPECT_EQ(shown.back().caption, "Information");
}

TEST_F(Contexts, TheButtonSizeIsReadAndWrittenWithTheWorkstation) {
    PProfile p = profile();
    p.setIntVal("Workstation Context", "ButtonSize", 0);
    p.setIntVal("Workstation Context", "UndoLimit", 33);
    // The factory's result is owned by the caller, here and in the tests below.
    std::unique_ptr<VorWorkstationContext> w(createWorkstationContext(&p, ""));
    EXPECT_EQ(w->getButtonSize()->isSmall(), 1);
    EXPECT_EQ(w->getUndoLimit(), 33);
    // Goes to the base class's setter so that the size changes without opening a restart notice.
    w->getButtonSize()->PProfileButtonSize::setLarge();
    w->writeProfile(&p, "");
    EXPECT_EQ(p.getIntVal("Workstation Context", "ButtonSize", -1), 1);
    // With a prefix, both go to the prefixed section.
    w->writeProfile(&p, "Copy ");
    // The prefix is put straight before the section name, so its own closing space is what
    // separates the words.
    EXPECT_EQ(p.getIntVal("Copy Workstation Context", "ButtonSize", -1), 1);
    EXPECT_EQ(p.getIntVal("Copy Workstation Context", "UndoLimit", -1), 33);
}

TEST_F(Contexts, TheUserContextNamesLanguagesAndDrawModes) {
    struct Case {
        const char* what;
        bool translated;
        int language;
        const char* name;
        int mode;
        const char* modeName;
    };
    // Languages 0 and 1 take strings 947 and 948, and draw modes 3 and 4 take 2572 and 2573. A
    // name without a string in the table falls back to the program's own text, so mode 4 stays
    // "Curve" among the translations.
    const Case cases[] = {
        {"program's own texts", false, 1, "German", 6, "QuickDraw"},
        {"program's own texts", false, 17, "Farsi", 0, "Arc"},
        {"program's own texts", false, 6, "Chinese Simplified", 5, "FreeHand"},
        {"translated texts", true, 1, "Deutsch", 3, "Bézier"},
        {"translated texts", true, 0, "Englisch", 4, "Curve"},  // no translation of 2573
    };
    for (const auto& c : cases) {
        // The string table is shared by the whole process, so texts set by an earlier case or test
        // have to go first.
        getStringResManager()->clear();
        if (c.translated) {
            getStringResManager()->setString(947, "Englisch");
            getStringResManager()->setString(948, "Deutsch");
            getStringResManager()->setString(2572, "Bézier");
        }
        PProfile p = profile();
        std::unique_ptr<VorUserContext> u(createUserContext(&p, ""));
        EXPECT_EQ(u->getLanguageSettings()->getLanguageName(c.language), PString(c.name)) << c.what;
        // The lookup works on the names as shown, so a translated name leads back to its number
        // too.
        EXPECT_EQ(u->getLanguageSettings()->findLanguage(c.name), c.language) << c.what;
        EXPECT_EQ(u->getDefaultDrawModeSettings()->getDrawModeName(c.mode), PString(c.modeName)) << c.what;
    }
}

TEST_F(Contexts, FactoriesReadTheProfile) {
    PProfile p = profile();
    p.setIntVal("Machine Context", "NumberOfJumpsForTrim", 5);
    p.setIntVal("Design Context", "DesignDensity", 55);
    p.setIntVal("User Context::Language", "language", 2);
    p.setIntVal("User Context::Mordrel", "useOldAgent", 1);
    p.setString("Independent Context::Database", "databasePath", "C:\\Catalog");
    std::unique_ptr<VorMachineContext> m(createMachineContext(&p, ""));
    std::unique_ptr<VorDesignContext> d(createDesignContext(&p, ""));
    std::unique_ptr<VorUserContext> u(createUserContext(&p, ""));
    std::unique_ptr<VorIndependentContext> i(createIndependentContext(&p, ""));
    EXPECT_EQ(m->getNumberOfJumpsForTrim(), 5);
    EXPECT_EQ(d->getDesignDensity(), 55);
    EXPECT_EQ(u->getLanguageSettings()->getLanguage(), 2);
    // The code is looked up from the number just read: language 2 gives "FRA".
    EXPECT_EQ(u->getLanguageSettings()->getLanguageCode(u->getLanguageSettings()->getLanguage()), PString("FRA"));
    EXPECT_EQ(u->getMordrelSetting()->getUseOldAgent(), 1);
    EXPECT_EQ(i->getDatabaseSettings()->getDatabasePath(), PString("C:\\Catalog"));

    // Without a profile: the defaults.
    std::unique_ptr<VorMachineContext> none(createMachineContext(nullptr, ""));
    // Differs from the 5 stored above, so the value cannot have come from that profile.
    EXPECT_EQ(none->getNumberOfJumpsForTrim(), 3);
}
// In the program, the frame is the program's own main window: the folders
// and the autosave interval reach it as they reach any main window.
TEST(ProgramContexts, FolderAndAutosaveChangesReachTheProgramsMainWindow) {
    apptest::StartedMainApp s;
    // This pointer and the context below belong to the started program and are valid only while
    // `s` lives.
    MainWindow* main = s.app.getMainFrame();
    PProfileWorkstationContext* ws = s.app.getWorkstationContext();
    ASSERT_NE(ws, nullptr);
    ws->setFabricPath("C:\\Fabrics");
    ws->setGarmentPath("C:\\Garments\\");
    // The main window's folder ends in one backslash: it is added to the fabric path, which came
    // without, and not doubled on the garment path, which had one.
    EXPECT_EQ(main->getFabricFolder().str(), "C:\\Fabrics\\");
    EXPECT_EQ(main->getGarmentFolder().str(), "C:\\Garments\\");
    ws->setAutosave(25);
    EXPECT_EQ(main->getAutosaveInterval(), 25);
    EXPECT_EQ(ws->getAutosave(), 25);
    ws->setAutosave(99);
    EXPECT_EQ(main->getAutosaveInterval(), 60) << "limited for the main window";
}

}  // namespace
