// The settings ribbon's picture views in the started program: the program
// carries the menus, picture strips, the more button's picture and the tip
// texts they ask for.
#include "corvane/PSButtonView.h"
#include "corvane/PSChoiceMenuViews.h"
#include "corvane/PSRibbon.h"
#include "kestrow/PCButton.h"
#include "mainwin/MainWindow.h"
#include "testing/app/StartedMainApp.h"
#include "testing/corvane/Input.h"
#include "win32/automation.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Builds a ribbon on the main frame of a started program, feeds it two list settings, and drives
// the resulting views with simulated clicks. Each menu check runs in the same order: the answer is
// set up, a button is clicked, then the recorded menu's rows and the setting's new value are
// compared. The settings are shared between test and views, so a choice in a menu shows up in the
// local objects.
std::vector<std::string> ribbonViewsProgramTexts(const platform::automation::TrackedMenu* m) {
    std::vector<std::string> r;
    // With no recorded menu the result is empty, so the caller's comparison fails with a readable
    // difference instead of a null access.
    if (m)
        for (auto& i : m->items) r.push_back(i.text);
    return r;
}

TEST(ProgramRibbonViews, TheCommandAndSequinViewsWorkOnTheProgramsResources) {
    apptest::StartedMainApp s;
    ASSERT_EQ(PError::getReportedError(), -1);
    auto* ribbon = new PSRibbon(s.app.getMainFrame(), 35, 3, 3, 1, &s.app);
    ribbon->setInitialRect(0, 0, 800, 35);
    ASSERT_TRUE(ribbon->create());
    // The two settings begin at different values: 1 gives the first tip check a real command to
    // name, and 0 lets the later pick of "Sequin 2" show as a change.
    PListData start(&gStartCmd, &gCommandData, 1);
    PListData sequins(&gSequinShowSettings, &gSequinShowSettingsData, 0);
    PList<PSetting*> settings;
    settings.add(&start);
    settings.add(&sequins);
    ASSERT_EQ(ribbon->add(settings, nullptr), 0);

    // Views are numbered in the order the settings were added; a view of another kind makes the
    // cast null and stops the test.
    auto* command = dynamic_cast<PSCommandButtonView*>(ribbon->getView(0));
    auto* sequin = dynamic_cast<PSSequinShowSettingsView*>(ribbon->getView(1));
    ASSERT_NE(command, nullptr);
    ASSERT_NE(sequin, nullptr);
    EXPECT_EQ(command->getLook()->getImageList()->getCount(), 29);
    EXPECT_EQ(sequin->getLook()->getImageList()->getCount(), 2);
    // Away from the initial value the tip names the label and the value.
    EXPECT_EQ(command->getPictureButton()->getTipText(), PString("Start Trim-Jumps Command"));

    // The menu offers the commands the list has values for: none for the
    // tensions (21 to 23) nor for 27.
    platform::automation::expectPopupMenu(1020);
    // The answer must be set before this click, because the menu is shown and answered while the
    // click is handled.
    testinput::click(command->getArrowButton());
    EXPECT_EQ(ribbonViewsProgramTexts(platform::automation::lastTrackedMenu()),
              std::vector<std::string>({"&No Command",
                                        "&Blank",
                                        "&Slow",
                                        "&Fast",
                                        "&Trim",
                                        "T&rim-Jump",
                                        "&Jump",
                                        "Sto&p",
                                        "T&wo Stops",
                                        "Three Stops",
                                        "&Start",
                                        "&End/Rewind",
                                        "Borer &On",
                                        "Borer O&ff",
                                        "&Color Change",
                                        "C&hangeover",
                                        "Ch&angeover Movement",
                                        "Sequin Start",
                                        "Sequin End",
                                        "Sequin End with Trim",
                                        "Drop Sequin",
                                        "Frame Out",
                                        "Laser On",
                                        "Laser Off",
                                        "Auto Frame"}));
    // Command ids don't count rows: 1020 picks the 22nd row here, while 1001 below picks the
    // second.
    EXPECT_EQ(start.getString(), PString("Frame Out"));
    // At the initial value the tip says there is no command.
    start.setSelectedInd(0);
    // The setting was changed behind the view's back, so the view is refreshed before its tip is
    // read.
    command->refreshView();
    EXPECT_EQ(command->getPictureButton()->getTipText(), PString("No Start Command"));

    platform::automation::expectPopupMenu(1001);
    testinput::click(sequin->getPictureButton());
    EXPECT_EQ(ribbonViewsProgramTexts(platform::automation::lastTrackedMenu()),
              std::vector<std::string>({"Sequin &1", "Sequin &2"}));
    EXPECT_EQ(sequins.getString(), PString("Sequin 2"));

    PSMore* more = ribbon->getMoreButton();
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->getButton()->getTipText(), PString("Show more settings"));
    // The ribbon is on the heap and the settings are locals, so its views are dropped while the
    // settings still exist.
    ribbon->clear();
}

}  // namespace
