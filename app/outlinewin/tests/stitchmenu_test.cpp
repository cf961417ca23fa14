// The stitch context menu and its "&Command...": the menu offers only the
// machine command dialog for now, fitted to the segment of the stitch and
// to a stitch selection, and the dialog's choice comes back to the window
// as a posted command carrying its values.
#include "althrom/ThreadPalette.h"
#include "dialogs/CCommandDlg.h"
#include "fosmere/PStcSelection.h"
#include "kestrow/PEvent.h"
#include "kestrow/PMenu.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "win32/automation.h"
#include "win32/menu.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace {

// One entry as read back from the live popup. A separator comes back with id 0, so an id of 0
// marks it in the expected lists.
struct MenuLine {
    int id;
    std::string text;
    bool grey;
};

// Reads the entries through the Win32 menu calls rather than from PMenu, so the tests see what a
// user would be offered. The entries hang under the menu's first submenu, not under the menu
// itself. They are fetched by position because a separator has no id to look it up by.
std::vector<MenuLine> stitchMenuLines(PMenu& menu) {
    std::vector<MenuLine> lines;
    HMENU popup = menu.getSubMenu(0);
    for (int pos = 0; pos < GetMenuItemCount(popup); ++pos) {
        char text[128] = {};
        GetMenuString(popup, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
        const UINT state = GetMenuState(popup, static_cast<UINT>(pos), MF_BYPOSITION);
        lines.push_back({static_cast<int>(GetMenuItemID(popup, pos)), text, (state & MF_GRAYED) != 0});
    }
    return lines;
}

// A window in stitch mode with six stitches at x = 0 to 50. They are added straight to the stitch
// design and not through a segment, so the menu finds no segment for the current stitch. No stitch
// is current yet; each test sets one if it needs it.
UnifiedWindow* stitchWindow(apptest::StartedApp& app) {
    auto* w = app.openWindow<UnifiedWindow>(PString("Design"));
    for (int i = 0; i < 6; ++i) w->getStcDesign().add(PStitch(static_cast<int16_t>(10 * i), 0));
    ThreadPalette palette;
    for (int i = 0; i < 3; ++i) palette.add(ThreadProperty());
    w->getUnifiedDesign()->setPalette(palette);
    w->setStitchMode(1);
    return w;
}

TEST(StitchMenu, OnlyTheCommandDialogIsOfferedAndTheSelectionAddsItsGroupItems) {
    apptest::StartedApp app;
    UnifiedWindow* w = stitchWindow(app);
    EXPECT_EQ(w->showStitchMenu(), 0);  // no current stitch
    w->setCurrentStitch(2);
    ASSERT_EQ(w->showStitchMenu(), 1);
    // A stitch of no segment: neither segment item.
    std::vector<MenuLine> lines = stitchMenuLines(w->getPopupMenu());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].id, 222);
    EXPECT_EQ(lines[0].text, "&Command...");
    EXPECT_FALSE(lines[0].grey);
    EXPECT_EQ(lines[1].text, "&Insert Stitch");
    EXPECT_EQ(lines[2].id, 237);
    EXPECT_EQ(lines[3].id, 721);
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_TRUE(lines[i].grey) << lines[i].text;

    PIndexSelection picked;
    picked.add(1);
    picked.add(2);
    w->selectStitchIndices(&picked);
    ASSERT_EQ(w->showStitchMenu(), 1);
    lines = stitchMenuLines(w->getPopupMenu());
    // Nine group items, the separator and the four entries seen before make 14.
    ASSERT_EQ(lines.size(), 14u);
    // In menu order, which is not ascending: 231 comes after 235.
    const int groupIds[] = {226, 227, 228, 229, 233, 235, 231, 238, 239};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(lines[static_cast<size_t>(i)].id, groupIds[i]);
        EXPECT_TRUE(lines[static_cast<size_t>(i)].grey);
    }
    EXPECT_EQ(lines[0].text, "Resize Group");
    EXPECT_EQ(lines[8].text, "Save as Lock stitch");
    EXPECT_EQ(lines[9].id, 0);  // the separator
    EXPECT_EQ(lines[10].id, 222);
    EXPECT_FALSE(lines[10].grey);
}

// The command the dialog posts to the window, and its parameter; {0, 0}
// when none was posted.
std::pair<int, LPARAM> postedCommand(HWND window) {
    MSG m{};
    // Takes WM_COMMAND messages off the queue until one has a non-zero id in its low word. Those
    // with id 0 are removed and passed over. PeekMessage does not wait, so an empty queue ends the
    // loop.
    while (PeekMessage(&m, window, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        if (LOWORD(m.wParam) != 0) return {static_cast<int>(m.wParam), m.lParam};
    return {0, 0};
}

TEST(StitchMenu, TheChosenMachineCommandIsPostedWithItsValues) {
    apptest::StartedApp app;
    UnifiedWindow* w = stitchWindow(app);
    struct Case {
        const char* what;
        // Run while the dialog is open, to make this case's choices before OK is pressed.
        std::function<void(automation::ModalDialog&)> choose;
        int id;
        LPARAM param;
    } cases[] = {
        {"change to a trim",
         [](automation::ModalDialog& d) {
             d.click(CCommandDlg::IDC_CHANGE);
             d.click(1007);
         },
         707, 0},
        {"add a chain with height 4, looper c",
         [](automation::ModalDialog& d) {
             d.click(CCommandDlg::IDC_ADD);
             d.click(1029);
             d.setText(CCommandDlg::IDC_NEEDLE_HEIGHT, "4");
             // The height goes in the low word and the looper in the high word, counted from 0:
             // "c(3)" is posted as 2.
             d.setText(CCommandDlg::IDC_LOOPER, "c(3)");
         },
         824, MAKELPARAM(4, 2)},
        {"colour change to needle 3",
         [](automation::ModalDialog& d) {
             d.click(1008);
             d.setText(CCommandDlg::IDC_NEEDLE, "3");
         },
         903, 0},
    };
    w->setCurrentStitch(3);
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to be set up before the command is processed, because the modal dialog opens and
        // closes inside processCommandEvent.
        automation::expectDialog("#7033", [&](automation::ModalDialog& d) {
            c.choose(d);
            d.click(IDOK);
            // If OK leaves the dialog open, Cancel ends it, so that the case fails on its posted
            // command instead of hanging in the modal loop.
            if (!d.ended()) d.click(IDCANCEL);
        });
        PEvent command(w, WM_COMMAND, 222, 0);
        // 0 means the command was handled; the test below gets 1 when there is no current stitch.
        EXPECT_EQ(w->processCommandEvent(command), 0);
        EXPECT_EQ(postedCommand(w->getHWND()), std::make_pair(c.id, c.param));
    }
}

TEST(StitchMenu, WithoutACurrentStitchTheCommandDoesNothing) {
    apptest::StartedApp app;
    UnifiedWindow* w = stitchWindow(app);
    PEvent command(w, WM_COMMAND, 222, 0);
    EXPECT_EQ(w->processCommandEvent(command), 1);
    EXPECT_EQ(postedCommand(w->getHWND()).first, 0);
}

}  // namespace
