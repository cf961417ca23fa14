// A person at the test X server opens File > Open, goes to the folder of the
// shipped designs, chooses "All Design Files", presses "I&cons..." and
// confirms the design browser with Return: the first design in name order,
// shown selected, opens, and saved again it is that design. Skipped without
// the test server, and when another test ran before it in its process.
#include "files/CCustomOpenDialog.h"
#include "files/FileDialogPanels.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include "win32/filedialog.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace {

class IconBrowserWalk : public apptest::LaidOutWalk {
protected:
    // Where "I&cons..." lies from the open dialog's corner, read from the
    // main window's open dialog laid out here.
    std::optional<POINT> iconsButtonOffset() {
        std::optional<POINT> offset;
        PList<PString> filters;
        CCustomOpenDialog dialog(0, nullptr, 0);
        dialog.buildFilterList(filters, 0, 0);
        platform::automation::expectFileDialog(
            (work / "shapes.tvx").string(), 0, [&](platform::automation::ModalDialog& p) {
                HWND button = p.item(filepanels::kIconsButton);
                RECT b, d;
                GetWindowRect(button, &b);
                GetWindowRect(::GetParent(::GetParent(button)), &d);
                offset = POINT{(b.left + b.right) / 2 - d.left, (b.top + b.bottom) / 2 - d.top};
            });
        PString path;
        dialog.chooseFileToOpen(path, "Open Design", filters);
        return offset;
    }
};

TEST_F(IconBrowserWalk, IconsAndReturnOpenTheFirstDesignOfTheFolder) {
    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const std::optional<POINT> icons = iconsButtonOffset();
    ASSERT_TRUE(icons);
    ASSERT_TRUE(person->caughtUp(main, 20000));
    const XClient::Rect g = person->geometry(main);
    person->click(g.x + 15, g.y + 9);
    ASSERT_TRUE(shownWindow("", 10000));
    person->type(keysym::kO);
    const uint32_t dialog = shownWindow("Open Design", 10000);
    ASSERT_TRUE(dialog) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 10000));
    // Into the shipped designs' folder, then every design type.
    ASSERT_TRUE(person->typeText(work.string()));
    person->type(keysym::kReturn);
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    person->type(keysym::kTab);
    for (int i = 0; i < 40; ++i) person->type(keysym::kDown);
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    const XClient::Rect d = person->geometry(dialog);
    person->moveTo(d.x + icons->x, d.y + icons->y);
    person->click(d.x + icons->x, d.y + icons->y);
    const uint32_t browser = shownWindow(work.string(), 10000);
    ASSERT_TRUE(browser) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(browser, 10000));
    person->type(keysym::kReturn);
    ASSERT_TRUE(person->waitForFocus(main, 10000)) << program->standardError();
    ASSERT_TRUE(saveAs(work / "picked.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    MainWindow* frame = here->app.getMainFrame();
    UnifiedWindow* first = frame->openFileWithOwnFormat((work / "compound.tvx").c_str(), 0, 1);
    UnifiedWindow* shapes = frame->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    UnifiedWindow* picked = frame->openFileWithOwnFormat((work / "picked.tvx").c_str(), 0, 1);
    ASSERT_TRUE(first && shapes && picked);
    auto stitches = [](UnifiedWindow* w) { return w->getUnifiedDesign()->getStcDesign().getStcNumber(); };
    ASSERT_NE(stitches(first), stitches(shapes));
    EXPECT_EQ(stitches(picked), stitches(first));
    EXPECT_EQ(picked->getUnifiedDesign()->numSegs(), first->getUnifiedDesign()->numSegs());
}

}  // namespace
