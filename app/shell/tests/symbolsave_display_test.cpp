// A person at the test X server who has unticked "Generate stitches on
// right click" keeps the run of the bundled "shapes.tvx" as a symbol: with
// the select tool the outline strip's move to the start selects the run, a
// right click inside its box opens the group menu, the keyboard goes to
// Save > Symbol..., a base line dragged across the design asks for the
// name, and "arc" typed into the symbol folder writes "arc.sym" and a
// 25 x 25 "arc.pcx" there. The design, saved afterwards with File > Save As
// and read back, is as it was. Skipped without the test server, and when
// another test ran before it in its process.
#include "SelectionWalk.h"
#include "fosmere/PSelection.h"
#include "imaging/Image.h"
#include "kestrow/PMenu.h"
#include "outlinewin/DozRibbon.h"
#include "testing/platform/Keysyms.h"
#include "win32/menu.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int kSymbolCommand = 1058;

class SymbolSaveOnDisplay : public apptest::SelectionWalk {
protected:
    void SetUp() override {
        apptest::SelectionWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        symbols = program->folder().root() / "symbols";
        std::filesystem::create_directories(symbols);
        std::ofstream(program->folder().data() / "qrdcfg.ini", std::ios::binary)
            << "[Design Context]\r\nGenStitch=0\r\n[Workstation Context]\r\nSymbolPath=" << symbols.string() << "\r\n";
    }
    std::filesystem::path symbols;
};

TEST_F(SymbolSaveOnDisplay, ADraggedBaseLineAndANameKeepTheRunAsASymbol) {
    ASSERT_TRUE(layOut("shapes.tvx"));
    const std::vector<apptest::SegmentExtent> before = apptest::segmentExtents(laidOut);
    ASSERT_EQ(before.size(), 3u);
    GenericSegment* run = laidOut->getDesign()->segment(0);
    ASSERT_NE(laidOut->getDozRibbon(), nullptr);
    ASSERT_NE(laidOut->getDozRibbon()->getMoveToEndsButton(), nullptr);
    const HWND toEnds = laidOut->getDozRibbon()->getMoveToEndsButton()->getHWND();

    // The menu the run gets, as prepared here: Save, then Symbol... in it.
    laidOut->setSelection(new PSelection(run), 1);
    laidOut->showGroupMenu(run);
    HMENU group = GetSubMenu(laidOut->getPopupMenu().getHMENU(), 0);
    ASSERT_NE(group, nullptr);
    const int saveRow = apptest::keyboardRow(group, "Save", 0);
    ASSERT_GE(saveRow, 0) << "the menu has a Save pop-up";
    HMENU save = nullptr;
    for (int pos = 0; pos < GetMenuItemCount(group) && !save; ++pos) {
        char text[64] = {};
        GetMenuString(group, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
        if (GetSubMenu(group, pos) && std::string(text) == "Save") save = GetSubMenu(group, pos);
    }
    ASSERT_NE(save, nullptr);
    const int symbolRow = apptest::keyboardRow(save, "", kSymbolCommand);
    ASSERT_GE(symbolRow, 0) << "Save offers Symbol...";
    ASSERT_EQ(GetMenuState(save, kSymbolCommand, MF_BYCOMMAND) & MF_GRAYED, 0u) << "enabled for the run";
    laidOut->setSelection(nullptr, 1);

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    const std::vector<uint32_t> opened = settled();
    const auto select = screenCentreOf(toolButton(kSelectToolButton));
    ASSERT_TRUE(select);
    clickOn(*select);
    (void)settled();
    const auto toStart = screenCentreOf(toEnds);
    ASSERT_TRUE(toStart);
    person->click(toStart->x, toStart->y);
    ASSERT_TRUE(statusSays("1:Segment No. 1")) << "the status line names the run" << program->standardError();
    ASSERT_TRUE(changesFrom(opened)) << "the run is selected" << program->standardError();
    (void)settled();

    // A right click inside the run's box, a quarter in from its left and
    // bottom (off the box's handles); Down to Save, Right into it, Down to
    // Symbol..., Return: the status line asks for the base line.
    const apptest::SegmentExtent box = before[0];
    const DPoint inBox(box.lo.x + (box.hi.x - box.lo.x) / 4, box.lo.y + (box.hi.y - box.lo.y) / 4);
    bool asked = false;
    for (int attempt = 0; attempt < 3 && !asked; ++attempt) {
        clickOn(onScreen(inBox), 3);
        (void)settled();
        for (int i = 0; i <= saveRow; ++i) person->type(keysym::kDown);
        person->type(keysym::kRight);
        for (int i = 0; i < symbolRow; ++i) person->type(keysym::kDown);
        person->type(keysym::kReturn);
        asked = statusSays("2:Click and drag to create baseline");
        if (!asked) person->type(keysym::kEscape);
    }
    ASSERT_TRUE(asked) << "the symbol tool asks for its base line" << program->standardError();

    // The base line across the run, left to right.
    const DPoint from(box.lo.x, (box.lo.y + box.hi.y) / 2), to(box.hi.x, (box.lo.y + box.hi.y) / 2);
    const POINT a = onScreen(from), b = onScreen(to);
    person->press(a.x, a.y);
    person->moveTo((a.x + b.x) / 2, (a.y + b.y) / 2);
    person->release(b.x, b.y);
    ASSERT_TRUE(XClient::waitFor([&] { return person->focusedWindow() && person->focusedWindow() != main; }, 10000))
        << "the name is asked for" << program->standardError();
    ASSERT_TRUE(person->typeText((symbols / "arc").string()));
    person->type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor(
        [&] { return std::filesystem::exists(symbols / "arc.sym") && std::filesystem::exists(symbols / "arc.pcx"); },
        10000))
        << program->standardError();
    ASSERT_TRUE(person->waitForFocus(main, 5000)) << "the main window has the keyboard back";

    // The person goes on: the design, saved and read back, is as it was.
    ASSERT_TRUE(saveAs(work / "after.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    imaging::Image picture;
    ASSERT_TRUE(imaging::loadImageFile((symbols / "arc.pcx").string(), picture));
    EXPECT_EQ(picture.width, 25);
    EXPECT_EQ(picture.height, 25);
    const std::vector<apptest::SegmentExtent> after = extentsIn(work / "after.tvx");
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(after[i].lo.x, before[i].lo.x, 1e-6);
        EXPECT_NEAR(after[i].hi.y, before[i].hi.y, 1e-6);
    }
}

}  // namespace
