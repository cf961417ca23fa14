// A person at the test X server reaches the settings page wider than the
// screen from the bundled "shapes.tvx", as shipped: the fill, clicked with
// the select tool, is turned into a sequin fill through the group menu's
// conversion pop-up (opened by the menu key, Ctrl+E); Alt+Enter opens its
// "Segment Settings", wholly on the screen; a click shows the "Sequin Fill"
// page, and a line spacing typed there and Return change that setting
// alone. After Ctrl+Z the segment is still a sequin fill with its old
// spacing. Where the rows, the tab and the field lie is read from the same
// program laid out in this process. Skipped without the test server, and
// when another test ran before it in its process.
#include "SelectionWalk.h"
#include "fosmere/PSelection.h"
#include "fosmere/SegConvert.h"
#include "rastock/rastock.h"
#include "testing/app/SegmentSheetWalk.h"
#include "testing/platform/Keysyms.h"
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace fs = std::filesystem;

namespace {

constexpr const char* kBigPage = "Sequin Fill";
constexpr int kLineSpacing = 5004;

// The first segment's settings that hold numbers, by name, in the design
// saved at path.
[[maybe_unused]] std::map<std::string, double> numbersOf(const fs::path& path, int index) {
    std::map<std::string, double> out;
    UnifiedDesign design;
    DozHeader header;
    if (design.load(PString(path.string()), header) != 0 || design.numSegs() <= index) return out;
    auto* seg = dynamic_cast<PathSeg*>(design.segment(index));
    if (!seg) return out;
    out["#type"] = seg->getStitchClientType();
    PList<PSetting*> list;
    seg->getSettingList(list);
    for (int i = 0; i < list.length(); ++i) {
        const PSetting* s = list[i];
        if (!s || !s->getLabel()) continue;
        const std::string name = s->getLabel()->getLabel().str();
        if (std::holds_alternative<double>(s->getValue())) out[name] = std::get<double>(s->getValue());
        if (std::holds_alternative<int>(s->getValue())) out[name] = std::get<int>(s->getValue());
    }
    return out;
}

class LargePageOnDisplay : public apptest::SegmentSheetWalk {
protected:
    void SetUp() override {
        // A right click or the menu key opens the group menu without making
        // stitches first.
        config = "[Design Context]\r\nGenStitch=0\r\n";
        SegmentSheetWalk::SetUp();
    }
};

TEST_F(LargePageOnDisplay, AFillConvertedToSequinsOpensItsSheetOnTheScreenAndTakesATypedSpacingUntilUndo) {
    MainWindow* frame = here->app.getMainFrame();
    UnifiedWindow* laidOut = frame->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    measureCanvasClient(laidOut->getCanvas());
    int fillAt = -1;
    for (int i = 0; i < laidOut->getDesign()->numSegs() && fillAt < 0; ++i)
        if (auto* s = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(i)); s && s->getStitchClientType() == 1)
            fillAt = i;
    ASSERT_GE(fillAt, 0) << "the sample has a fill";
    auto* fill = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(fillAt));
    ASSERT_TRUE(fill && !fill->getSimplePaths().isEmpty() && fill->getSimplePaths()[0]);
    const DPoint onFill = fill->getSimplePaths()[0]->getTripleList().front().vertex;
    DPoint lo, hi;
    ASSERT_TRUE(fill->getMinMax(lo, hi));

    // The group menu the fill gets: the pop-up holding its conversion into
    // a sequin fill, and that row.
    const PConversionOption to = gSegConvert.optionOfClientType(SCT_ComplexSequinFill);
    ASSERT_TRUE(to.isValid());
    const int toSequins = conversionCode(kConvOutline, to.getId());
    laidOut->setSelection(new PSelection(static_cast<GenericSegment*>(fill)), 1);
    laidOut->showGroupMenu(fill);
    HMENU group = GetSubMenu(laidOut->getPopupMenu().getHMENU(), 0);
    ASSERT_NE(group, nullptr);
    int popupRow = -1, itemRow = -1;
    for (int pos = 0, row = 0; pos < GetMenuItemCount(group) && itemRow < 0; ++pos) {
        if (GetMenuState(group, static_cast<UINT>(pos), MF_BYPOSITION) & MF_SEPARATOR) continue;
        if (HMENU sub = GetSubMenu(group, pos)) {
            itemRow = apptest::keyboardRow(sub, "", toSequins);
            popupRow = row;
        }
        ++row;
    }
    ASSERT_GE(itemRow, 0) << "a fill can become a sequin fill";

    // Converted here by the same command: the sheet of the sequin fill, its
    // page's tab, and the presses of Tab from the tab row onto the first
    // field out of the page's view; where that field then shows.
    PEvent convert(frame, WM_COMMAND, static_cast<WPARAM>(toSequins), 0);
    frame->processEvent(convert);
    auto* sequins = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(fillAt));
    ASSERT_TRUE(sequins && sequins->getStitchClientType() == SCT_ComplexSequinFill) << "converted here";
    std::optional<POINT> tabAt;
    POINT fieldAt{};
    RECT sheetHere{};
    ASSERT_TRUE(runSheetHere(laidOut, sequins, [&](platform::automation::ModalDialog& d) {
        tabAt = tabInSheet(d.hwnd(), kBigPage);
        GetWindowRect(d.hwnd(), &sheetHere);
        for (int i = 0; i < static_cast<int>(SendMessage(d.hwnd(), PSM_GETPAGECOUNT, 0, 0)); ++i) {
            SendMessage(d.hwnd(), PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
            if (pageTitleOf(d.hwnd()) == kBigPage) break;
        }
        if (HWND spacing = d.item(kLineSpacing); spacing && IsWindowVisible(spacing))
            fieldAt = centreInDialog(d.hwnd(), spacing);
        d.click(IDCANCEL);
    }));
    ASSERT_TRUE(tabAt) << "the sequin fill's sheet has the page's tab";
    ASSERT_GT(fieldAt.x, 0) << "and its line spacing";
    EXPECT_LE(sheetHere.right - sheetHere.left, GetSystemMetrics(SM_CXSCREEN)) << "laid out here, it fits the screen";

    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    // A click selects the fill at once: the select tool is current.
    ASSERT_TRUE(clickUntilShownChanges(onScreen(laidOut, onFill), shown())) << program->standardError();
    (void)settled();
    // The menu key opens the group menu; the person types once it shows.
    person->type(keysym::kE, {keysym::kControl});
    ASSERT_TRUE(shownWindow("", 20000)) << "the menu opened" << program->standardError();
    for (int i = 0; i <= popupRow; ++i) person->type(keysym::kDown);
    person->type(keysym::kRight);
    for (int i = 0; i < itemRow; ++i) person->type(keysym::kDown);
    person->type(keysym::kReturn);
    (void)settled();

    uint32_t sheet = 0;
    XClient::Rect g;
    ASSERT_TRUE(openSheetOnDisplay(laidOut, onFill, lo, hi, nullptr, sheet, g, true));
    const XClient::Rect screen = person->screenArea();
    EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.width <= screen.width && g.y + g.height <= screen.height)
        << "the sheet is wholly on the screen: " << g.x << "," << g.y << " " << g.width << " x " << g.height;
    clickIn(sheet, *tabAt);
    ASSERT_TRUE(person->caughtUp(sheet, 10000));
    clickIn(sheet, fieldAt);
    ASSERT_TRUE(person->caughtUp(sheet, 10000));
    person->type(keysym::kA, {keysym::kControl});
    ASSERT_TRUE(person->typeText("5"));
    ASSERT_TRUE(person->caughtUp(sheet, 10000));
    // Each window the program shows from the sheet's OK on is heard of.
    person->watch();
    (void)person->heard();
    person->type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown(kSheetTitle); }, 10000))
        << "Return is OK" << program->standardError();
    // Whether the program asks if the stitches may be made again is settled
    // while it handles the OK: once it has caught up, its question shows or
    // none comes. Where it asks, yes.
    ASSERT_TRUE(person->caughtUp(main, 20000)) << program->standardError();
    const std::string question = "shown " + std::string(here->app.getApplicationName().c_str());
    const std::vector<std::string> heard = person->heard();
    if (std::find(heard.begin(), heard.end(), question) != heard.end()) {
        ASSERT_TRUE(XClient::waitFor(
            [&] {
                const uint32_t f = person->focusedWindow();
                return f && f != main;
            },
            10000))
            << "the question takes the keyboard";
        person->type(keysym::kReturn);
    }
    ASSERT_TRUE(person->waitForFocus(main, 10000)) << ::testing::PrintToString(heard);
    (void)settled();
    ASSERT_TRUE(savedThenUndone(work / "changed.tvx", work / "undone.tvx"));

    // The conversion made a sequin fill; the value typed changed one of its
    // settings, which Ctrl+Z gave back.
    const std::map<std::string, double> changed = numbersOf(work / "changed.tvx", fillAt),
                                        undone = numbersOf(work / "undone.tvx", fillAt);
    ASSERT_EQ(changed.count("#type") ? changed.at("#type") : -1, SCT_ComplexSequinFill);
    std::vector<std::string> differ;
    for (const auto& [name, value] : changed)
        if (!undone.count(name) || undone.at(name) != value) differ.push_back(name + "=" + std::to_string(value));
    ASSERT_EQ(differ.size(), 1u) << ::testing::PrintToString(differ);
    EXPECT_EQ(differ[0], std::string(gSequinLineSpacing.getLabel().str()) + "=" + std::to_string(5.0));
    EXPECT_EQ(undone.at("#type"), SCT_ComplexSequinFill) << "Ctrl+Z undid the value, not the conversion";
}

}  // namespace
