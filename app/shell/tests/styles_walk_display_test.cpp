// A person at the test X server keeps the settings of a segment of the
// bundled "shapes.tvx", as shipped, as a style of its own: the run selected
// by a click, Tools > Styles... shows the dialog; the person types a new
// name, clicks "Add to Style" (which the "Style summary" box around it lets
// through), shows the Run page of the "Style Settings" sheet by its tab,
// types a stitch length and presses Return, then clicks Save: the style's
// file holds the length. At the next start the dialog knows the style by its
// name and deletes it after asking. On the whole screen the sheet moved by
// 200 pixels shows what it showed, takes typing, Ctrl+Tab, Ctrl+Page Down
// and its row's arrows, and Escape leaves the design and the styles as they
// were; values outside a field's range are refused there with a beep.
// Where the buttons, the tab and the field lie is read from the same program
// laid out in this process. On a screen
// of 640 x 480 the sheet "Add to Style" opens is fitted to the screen, its
// row of titles shorter than the titles: Ctrl+Tab turns to the last page,
// the row following, and Ctrl+Page Down wraps to the first; the row's
// forward arrow scrolls it until the last title shows, and a press on that
// title shows the last page. On a screen of 640 x 460 its first page is
// taller than its room: Tab onto a field beyond the room scrolls the page
// until the field shows. Skipped without the test server, and when another
// test ran before it in its process.
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "stitchsettings/FlashDlgBase.h"
#include "tamsic/tamsic.h"
#include "testing/app/SegmentSheetWalk.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/OwnXServer.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Tools > Styles... on the menu bar; the run page's stitch length field.
constexpr int kStylesWalkDisplayToolsMenu = 4, kStylesWalkDisplayStylesItem = 10, kRunStitchLength = 1053;
constexpr const char* kStyleName = "Runs";

// The row of a sheet's page titles, as pixels: the top of its client area,
// as deep as the titles (21 dialog units).
struct TitleRow {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    bool operator==(const TitleRow& o) const {
        if (width != o.width || height != o.height || pixels.size() != o.pixels.size()) return false;
        for (size_t i = 0; i < pixels.size(); ++i)
            for (int shift : {0, 8, 16})
                if (std::abs(int((pixels[i] >> shift) & 0xFF) - int((o.pixels[i] >> shift) & 0xFF)) > 40) return false;
        return true;
    }
};

int titleRowHeight(HWND sheet) {
    RECT r{0, 0, 0, 21};
    MapDialogRect(sheet, &r);
    return r.bottom;
}

// The row as the sheet laid out here paints it.
TitleRow titleRowHere(HWND sheet) {
    TitleRow row;
    RECT client{};
    GetClientRect(sheet, &client);
    row.width = client.right;
    row.height = titleRowHeight(sheet);
    for (int y = 0; y < row.height; ++y)
        for (int x = 0; x < row.width; ++x) row.pixels.push_back(platform::automation::pixelAt(sheet, x, y) & 0xFFFFFF);
    return row;
}

// The whole client area of the sheet laid out here.
TitleRow stylesWalkDisplaySheetHere(HWND sheet) {
    TitleRow all;
    RECT client{};
    GetClientRect(sheet, &client);
    all.width = client.right;
    all.height = client.bottom;
    for (int y = 0; y < all.height; ++y)
        for (int x = 0; x < all.width; ++x) all.pixels.push_back(platform::automation::pixelAt(sheet, x, y) & 0xFFFFFF);
    return all;
}

// A key with Ctrl held, as the sheet's loop hands it over.
void ctrlKeyHere(HWND sheet, int vk) {
    platform::automation::setKeyDown(VK_CONTROL, true);
    MSG m{GetFocus(), WM_KEYDOWN, static_cast<WPARAM>(vk), 0, 0, {}};
    IsDialogMessage(sheet, &m);
    platform::automation::setKeyDown(VK_CONTROL, false);
    platform::automation::pumpMessages();
}

// A press and release at a point of the sheet's client area.
void clickHere(HWND sheet, POINT at) {
    SendMessage(sheet, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessage(sheet, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    platform::automation::pumpMessages();
}

int shownPage(HWND sheet) {
    auto page = static_cast<WPARAM>(SendMessage(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    return static_cast<int>(SendMessage(sheet, PSM_HWNDTOINDEX, page, 0));
}

// The row's forward arrow, found on the sheet laid out here (which is left
// on its first page): where a press scrolls the row and turns no page, how
// many presses show the last title, where a press then shows the last page,
// and the row once it is pressed. Nothing found leaves `at` at 0.
struct RowArrows {
    POINT at{}, lastTitleAt{};
    int presses = 0;
    TitleRow byArrows;
};
RowArrows rowArrowsHere(HWND h, int pages) {
    RowArrows a;
    // The arrows stand at the row's right end, beside the page's edge: the
    // forward arrow is the first place from the right where a press scrolls
    // the row and keeps the page.
    const int y = titleRowHeight(h) * 2 / 3;
    RECT client{};
    GetClientRect(h, &client);
    for (int x = client.right - 1; x > client.right / 2 && !a.at.x; --x) {
        const TitleRow before = titleRowHere(h);
        clickHere(h, POINT{x, y});
        if (shownPage(h) != 0) break;
        if (!(titleRowHere(h) == before)) a.at = POINT{x, y};
    }
    if (!a.at.x) return a;
    // Found at its right edge; pressed inside it (it is 10 dialog units, 20
    // pixels, wide).
    a.at.x -= 8;
    a.presses = 1;
    for (TitleRow last = titleRowHere(h); a.presses < pages; ++a.presses) {
        clickHere(h, a.at);
        const TitleRow now = titleRowHere(h);
        if (now == last) break;
        last = now;
    }
    // The last title: the place along the row a press on shows the last page.
    for (int x = 0; x < a.at.x - 10 && !a.lastTitleAt.x; x += 4) {
        clickHere(h, POINT{x, y});
        if (shownPage(h) == pages - 1) a.lastTitleAt = POINT{x, y};
    }
    if (a.lastTitleAt.x) a.byArrows = titleRowHere(h);
    return a;
}

// The first segment's stitch length in the design saved at the path; -1
// when it has none.
double stylesWalkSavedRunLength(const fs::path& path) {
    UnifiedDesign design;
    DozHeader header;
    if (design.load(PString(path.string()), header) != 0 || design.numSegs() < 1) return -1;
    const auto* seg = dynamic_cast<PathSeg*>(design.segment(0));
    const StitchClientBase* client = seg && seg->getNumClients() > 0 ? seg->getClient(0).get() : nullptr;
    const PSetting* value = client ? client->getSetting(gStitchLength) : nullptr;
    return value && std::holds_alternative<double>(value->getValue()) ? std::get<double>(value->getValue()) : -1;
}

class StylesWalkOnDisplay : public apptest::SegmentSheetWalk {
protected:
    // Tools > Styles...: the dialog once it has the keyboard, else 0.
    uint32_t openStyles() {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const XClient::Rect g = person->geometry(main);
            person->click(g.x + 15, g.y + 9);
            if (!person->findWindow("", 4000)) continue;
            for (int i = 0; i < kStylesWalkDisplayToolsMenu; ++i) person->type(keysym::kRight);
            for (int i = 0; i < kStylesWalkDisplayStylesItem; ++i) person->type(keysym::kDown);
            person->type(keysym::kReturn);
            if (uint32_t w = shownWindow("Styles", 8000)) return person->waitForFocus(w, 5000) ? w : 0;
            person->type(keysym::kEscape);
        }
        return 0;
    }
    // The shipped shapes.tvx laid out here with its run selected, and a
    // point on the run; null when the design or its run is not there.
    UnifiedWindow* layOutWithTheRunSelected(DPoint& onRun) {
        UnifiedWindow* laidOut = here->app.getMainFrame()->openFileWithOwnFormat((work / "shapes.tvx").c_str(), 0, 1);
        if (!laidOut) return nullptr;
        measureCanvasClient(laidOut->getCanvas());
        auto* run = dynamic_cast<PathSeg*>(laidOut->getDesign()->segment(0));
        if (!run || run->getSimplePaths().isEmpty() || !run->getSimplePaths()[0]) return nullptr;
        onRun = run->getSimplePaths()[0]->getTripleList()[1].vertex;
        laidOut->setSelection(new PSelection(static_cast<GenericSegment*>(run)), 1);
        return laidOut;
    }
    // The program started on the shipped shapes.tvx, with a Styles folder in
    // its data, and the run selected by a click (the select tool is
    // current).
    bool startWithTheRunSelected(UnifiedWindow* laidOut, const DPoint& onRun) {
        fs::create_directories(program->folder().data() / "Styles");
        if (!startOn(work / "shapes.tvx")) return false;
        (void)settled();
        if (!clickUntilShownChanges(onScreen(laidOut, onRun), shown())) return false;
        (void)settled();
        return true;
    }
    // Tools > Styles..., the style's name typed and "Add to Style": the
    // sheet once it shows, else 0; the Styles dialog in dialog.
    uint32_t addToStyle(const POINT& addAt, uint32_t& dialog) {
        dialog = openStyles();
        if (!dialog || !person->caughtUp(dialog, 10000)) return 0;
        typeName(kStyleName);
        clickIn(dialog, addAt);
        return shownWindow("Style Settings", 10000);
    }
    void clickIn(uint32_t window, const POINT& at) {
        const XClient::Rect g = person->geometry(window);
        person->moveTo(g.x + at.x, g.y + at.y);
        person->click(g.x + at.x, g.y + at.y);
    }
    // Types a name over the name box's text (the box has the keyboard).
    void typeName(const std::string& name) {
        for (int i = 0; i < 12; ++i) person->type(keysym::kBackSpace);
        person->typeText(name);
    }
    // Whether the sheet on the display shows what it shows here, once the
    // program has caught up: a field's caret blinks, so a few pixels may
    // differ.
    bool showsSheet(uint32_t sheet, const TitleRow& want) {
        if (!person->caughtUp(sheet, 10000)) return false;
        return XClient::waitFor(
            [&] {
                const std::vector<uint32_t> shot =
                    person->screenshot(sheet, XClient::Rect{0, 0, want.width, want.height});
                if (shot.size() != want.pixels.size()) return false;
                int differ = 0;
                for (size_t i = 0; i < shot.size(); ++i)
                    for (int shift : {0, 8, 16})
                        if (std::abs(int((shot[i] >> shift) & 0xFF) - int((want.pixels[i] >> shift) & 0xFF)) > 40) {
                            ++differ;
                            break;
                        }
                return differ <= 30;
            },
            5000);
    }
    // Whether the sheet on the display shows the row of titles so, once the
    // program has caught up.
    bool showsRow(uint32_t sheet, const TitleRow& want) {
        if (!person->caughtUp(sheet, 10000)) return false;
        return XClient::waitFor(
            [&] {
                TitleRow got;
                got.width = want.width;
                got.height = want.height;
                got.pixels = person->screenshot(sheet, XClient::Rect{0, 0, want.width, want.height});
                for (uint32_t& p : got.pixels) p &= 0xFFFFFF;
                return got == want;
            },
            5000);
    }
};

TEST_F(StylesWalkOnDisplay, TheSelectedRunsSettingsAddedToANewStyleAreSavedAndKnownAtTheNextStart) {
    MainWindow* frame = here->app.getMainFrame();
    DPoint onRun;
    UnifiedWindow* laidOut = layOutWithTheRunSelected(onRun);
    ASSERT_NE(laidOut, nullptr) << "shapes.tvx opens here with its run";

    // Laid out here with the run selected: where "Add to Style" and Save lie
    // in the dialog, and the Run tab and its stitch length in the sheet.
    POINT addAt{}, saveAt{}, lengthAt{};
    std::optional<POINT> runTab;
    platform::automation::expectDialog("FLASHDLG", [&](platform::automation::ModalDialog& d) {
        addAt = centreInDialog(d.hwnd(), d.item(FlashDlgBase::kAddToStyle));
        saveAt = centreInDialog(d.hwnd(), d.item(FlashDlgBase::kSave));
        platform::automation::expectDialog("PStylePropertyDialog", [&](platform::automation::ModalDialog& sheet) {
            runTab = tabInSheet(sheet.hwnd(), "Run");
            for (int i = 0; i < static_cast<int>(SendMessage(sheet.hwnd(), PSM_GETPAGECOUNT, 0, 0)); ++i) {
                SendMessage(sheet.hwnd(), PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
                if (pageTitleOf(sheet.hwnd()) == "Run") break;
            }
            if (HWND length = sheet.item(kRunStitchLength)) lengthAt = centreInDialog(sheet.hwnd(), length);
            sheet.click(IDCANCEL);
        });
        d.click(FlashDlgBase::kAddToStyle);
        d.end(IDCANCEL);
    });
    frame->showStyles();
    ASSERT_TRUE(platform::automation::unusedDialogScripts().empty()) << "the dialog and its sheet opened here";
    ASSERT_TRUE(runTab) << "the style sheet has the run's page";
    ASSERT_GT(lengthAt.x, 0) << "and its stitch length";

    const fs::path styles = program->folder().data() / "Styles";
    ASSERT_TRUE(startWithTheRunSelected(laidOut, onRun)) << program->standardError();
    uint32_t dialog = 0;
    const uint32_t sheet = addToStyle(addAt, dialog);
    ASSERT_NE(sheet, 0u) << "Add to Style opens the sheet" << program->standardError();
    ASSERT_TRUE(person->caughtUp(sheet, 10000));
    clickIn(sheet, *runTab);
    (void)person->caughtUp(sheet, 10000);
    clickIn(sheet, lengthAt);
    person->typeText("3.5");
    person->type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown("Style Settings"); }, 10000))
        << "Return is OK" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 10000));
    ASSERT_TRUE(person->caughtUp(dialog, 10000));
    clickIn(dialog, saveAt);
    const fs::path saved = styles / (std::string(kStyleName) + ".style");
    ASSERT_TRUE(XClient::waitFor([&] { return fs::exists(saved); }, 10000)) << program->standardError();
    person->type(keysym::kEscape);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown("Styles"); }, 10000));
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);
    std::ifstream in(saved);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("name Runs\n"), std::string::npos) << text;
    EXPECT_NE(text.find("setting 30 d 3.5\n"), std::string::npos) << "the run's stitch length is kept: " << text;

    // The next start lists it: its name found, Delete (three tab stops
    // before the box) asks and removes it.
    ASSERT_TRUE(program->start({}));
    main = shownWindow(kMainTitle, 20000);
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(person->waitForFocus(main, 10000));
    dialog = openStyles();
    ASSERT_NE(dialog, 0u) << program->standardError();
    typeName(kStyleName);
    for (int i = 0; i < 3; ++i) person->type(keysym::kTab, {keysym::kShift});
    person->type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor(
        [&] {
            const uint32_t f = person->focusedWindow();
            return f && f != dialog && f != main;
        },
        10000))
        << "Delete asks first" << program->standardError();
    person->type(keysym::kReturn);
    EXPECT_TRUE(XClient::waitFor([&] { return !fs::exists(saved); }, 10000))
        << "the second start found the style and deleted it\n"
        << program->standardError();
    person->type(keysym::kEscape);
    XClient::waitFor([&] { return !person->isShown("Styles"); }, 10000);
    person->close(main);
    EXPECT_EQ(program->wait(10000), 0) << program->standardError();
}

// The many-page sheet as a person handles it on the whole screen: moved by
// 200 pixels it shows what it showed; a stitch length typed on the Run page,
// Ctrl+Tab to the last page, Ctrl+Page Down back to the first, the row's
// arrows to the last title; then Escape cancels the sheet and the dialog.
// Nothing reaches the design (saved and read back) nor the style folder.
TEST_F(StylesWalkOnDisplay, TheSheetMovedTypedIntoAndTurnedThenEscapedChangesNothing) {
    const double shipped = stylesWalkSavedRunLength(work / "shapes.tvx");
    ASSERT_GT(shipped, 0) << "the shipped run has a stitch length";
    MainWindow* frame = here->app.getMainFrame();
    DPoint onRun;
    UnifiedWindow* laidOut = layOutWithTheRunSelected(onRun);
    ASSERT_NE(laidOut, nullptr) << "shapes.tvx opens here with its run";
    const int segments = laidOut->getDesign()->numSegs();

    // Laid out here: the sheet as it opens, the Run tab and its stitch
    // length, the row after Ctrl+Tab from the Run page to the last, after
    // Ctrl+Page Down, and the row's arrows.
    POINT addAt{}, lengthAt{};
    std::optional<POINT> runTab;
    int pages = 0, toLast = 0;
    TitleRow opened, byKeys, wrapped;
    RowArrows arrows;
    platform::automation::expectDialog("FLASHDLG", [&](platform::automation::ModalDialog& d) {
        addAt = centreInDialog(d.hwnd(), d.item(FlashDlgBase::kAddToStyle));
        platform::automation::expectDialog("PStylePropertyDialog", [&](platform::automation::ModalDialog& sheet) {
            const HWND h = sheet.hwnd();
            pages = static_cast<int>(SendMessage(h, PSM_GETPAGECOUNT, 0, 0));
            platform::automation::pumpMessages();
            opened = stylesWalkDisplaySheetHere(h);
            runTab = tabInSheet(h, "Run");
            for (int i = 0; i < pages; ++i) {
                SendMessage(h, PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
                if (pageTitleOf(h) == "Run") break;
            }
            if (HWND length = sheet.item(kRunStitchLength)) lengthAt = centreInDialog(h, length);
            toLast = pages - 1 - shownPage(h);
            for (int i = 0; i < toLast; ++i) ctrlKeyHere(h, VK_TAB);
            if (shownPage(h) == pages - 1) byKeys = titleRowHere(h);
            ctrlKeyHere(h, VK_NEXT);
            if (shownPage(h) == 0) wrapped = titleRowHere(h);
            arrows = rowArrowsHere(h, pages);
            sheet.click(IDCANCEL);
        });
        d.click(FlashDlgBase::kAddToStyle);
        d.end(IDCANCEL);
    });
    frame->showStyles();
    ASSERT_TRUE(platform::automation::unusedDialogScripts().empty()) << "the dialog and its sheet opened here";
    ASSERT_TRUE(runTab) << "the style sheet has the run's page";
    ASSERT_GT(lengthAt.x, 0) << "and its stitch length";
    ASSERT_GT(toLast, 0) << "the Run page is not the last";
    ASSERT_FALSE(byKeys.pixels.empty()) << "Ctrl+Tab reaches the last page here";
    ASSERT_FALSE(wrapped.pixels.empty()) << "Ctrl+Page Down wraps to the first";
    ASSERT_GT(arrows.at.x, 0) << "the row has a forward arrow on this screen too";
    ASSERT_GT(arrows.lastTitleAt.x, 0) << "the arrow shows the last title";

    const fs::path styles = program->folder().data() / "Styles";
    ASSERT_TRUE(startWithTheRunSelected(laidOut, onRun)) << program->standardError();
    uint32_t dialog = 0;
    const uint32_t sheet = addToStyle(addAt, dialog);
    ASSERT_NE(sheet, 0u) << "Add to Style opens the sheet" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(sheet, 10000));
    EXPECT_TRUE(showsSheet(sheet, opened)) << "as opened" << program->standardError();

    // Moved each way by 200 pixels, or as far as the screen lets it stay
    // wholly on it (the sheet is nearly as large as the screen).
    const XClient::Rect at = person->geometry(sheet), screen = person->screenArea();
    const auto by = [](int from, int size, int room) {
        const int after = room - (from + size);
        return after >= from ? std::min(200, after) : -std::min(200, from);
    };
    const int dx = by(at.x, at.width, screen.width), dy = by(at.y, at.height, screen.height);
    ASSERT_TRUE(dx != 0 || dy != 0) << "the screen has room to move the sheet";
    person->place(sheet, at.x + dx, at.y + dy);
    ASSERT_TRUE(person->movedFrom(sheet, at, 5000)) << "moved";
    EXPECT_TRUE(showsSheet(sheet, opened)) << "moved by 200 pixels" << program->standardError();

    // The Run page's stitch length, its text selected by Shift+Home from its
    // end and typed over.
    clickIn(sheet, *runTab);
    (void)person->caughtUp(sheet, 10000);
    clickIn(sheet, lengthAt);
    person->type(keysym::kEnd);
    person->type(keysym::kHome, {keysym::kShift});
    person->typeText("4.2");
    ASSERT_NE(shipped, 4.2);

    for (int i = 0; i < toLast; ++i) person->type(keysym::kTab, {keysym::kControl});
    EXPECT_TRUE(showsRow(sheet, byKeys)) << "Ctrl+Tab reaches the last page" << program->standardError();
    person->type(keysym::kNext, {keysym::kControl});
    EXPECT_TRUE(showsRow(sheet, wrapped)) << "Ctrl+Page Down wraps to the first page";
    const XClient::Rect g = person->geometry(sheet);
    for (int i = 0; i < arrows.presses; ++i) {
        const int x = g.x + arrows.at.x + (i % 2 ? 3 : -3);
        person->moveTo(x, g.y + arrows.at.y);
        person->click(x, g.y + arrows.at.y);
    }
    person->moveTo(g.x + arrows.lastTitleAt.x, g.y + arrows.lastTitleAt.y);
    person->click(g.x + arrows.lastTitleAt.x, g.y + arrows.lastTitleAt.y);
    EXPECT_TRUE(showsRow(sheet, arrows.byArrows)) << "the arrows and a press on the last title show the last page";

    // Escape cancels the sheet, and again the dialog.
    person->type(keysym::kEscape);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown("Style Settings"); }, 10000))
        << program->standardError();
    ASSERT_TRUE(person->waitForFocus(dialog, 10000));
    person->type(keysym::kEscape);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown("Styles"); }, 10000));
    ASSERT_TRUE(person->waitForFocus(main, 10000));

    ASSERT_TRUE(saveAs(work / "walk.tvx")) << program->standardError();
    EXPECT_EQ(stylesWalkSavedRunLength(work / "walk.tvx"), shipped) << "the run keeps its stitch length";
    UnifiedDesign back;
    DozHeader header;
    ASSERT_EQ(back.load(PString((work / "walk.tvx").string()), header), 0);
    EXPECT_EQ(back.numSegs(), segments);
    EXPECT_TRUE(fs::is_empty(styles)) << "no style was kept";
    person->close(main);
    EXPECT_EQ(program->wait(10000), 0) << "the program ends without a question" << program->standardError();
}

// Values outside what a page's field may take, typed into the Style
// Settings sheet a person opens from the shipped sample: each is refused as
// bad text is (a beep, the focus kept in the field), and Escape keeps no
// style.
TEST_F(StylesWalkOnDisplay, ValuesOutsideTheirFieldsRangeAreRefusedWithABeep) {
    struct Case {
        const char* page;
        int field;
        const char* typed;
    };
    const Case cases[] = {{"Satin", 5155, "0"}, {"Satin", 5155, "1e308"}, {"Steil", 4759, "90"}};
    MainWindow* frame = here->app.getMainFrame();
    DPoint onRun;
    UnifiedWindow* laidOut = layOutWithTheRunSelected(onRun);
    ASSERT_NE(laidOut, nullptr) << "shapes.tvx opens here with its run";

    // Laid out here: each page's tab and field.
    POINT addAt{};
    std::vector<std::optional<POINT>> tabs;
    std::vector<POINT> fields;
    platform::automation::expectDialog("FLASHDLG", [&](platform::automation::ModalDialog& d) {
        addAt = centreInDialog(d.hwnd(), d.item(FlashDlgBase::kAddToStyle));
        platform::automation::expectDialog("PStylePropertyDialog", [&](platform::automation::ModalDialog& sheet) {
            const HWND h = sheet.hwnd();
            platform::automation::pumpMessages();
            for (const Case& c : cases) {
                tabs.push_back(tabInSheet(h, c.page));
                for (int i = 0; i < static_cast<int>(SendMessage(h, PSM_GETPAGECOUNT, 0, 0)); ++i) {
                    SendMessage(h, PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
                    if (pageTitleOf(h) == c.page) break;
                }
                const HWND field = pageTitleOf(h) == c.page ? sheet.item(c.field) : nullptr;
                fields.push_back(field ? centreInDialog(h, field) : POINT{});
                SendMessage(h, PSM_SETCURSEL, 0, 0);
            }
            sheet.click(IDCANCEL);
        });
        d.click(FlashDlgBase::kAddToStyle);
        d.end(IDCANCEL);
    });
    frame->showStyles();
    ASSERT_TRUE(platform::automation::unusedDialogScripts().empty()) << "the dialog and its sheet opened here";
    for (size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_TRUE(tabs[i]) << cases[i].page << " has its tab";
        ASSERT_GT(fields[i].x, 0) << cases[i].page << " has its field";
    }

    const fs::path calls = work / "calls.log";
    program->setEnv("PLATFORM_CALL_LOG", calls.string());
    const auto beeps = [&] {
        std::ifstream in(calls);
        int n = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find("\twin32\tMessageBeep\t") != std::string::npos) ++n;
        return n;
    };
    const fs::path styles = program->folder().data() / "Styles";
    ASSERT_TRUE(startWithTheRunSelected(laidOut, onRun)) << program->standardError();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << c.page << " " << c.typed);
        uint32_t dialog = 0;
        const uint32_t sheet = addToStyle(addAt, dialog);
        ASSERT_NE(sheet, 0u) << "Add to Style opens the sheet" << program->standardError();
        ASSERT_TRUE(person->waitForFocus(sheet, 10000));
        ASSERT_TRUE(person->caughtUp(sheet, 10000));
        clickIn(sheet, *tabs[i]);
        ASSERT_TRUE(person->caughtUp(sheet, 10000));
        clickIn(sheet, fields[i]);
        person->type(keysym::kA, {keysym::kControl});
        ASSERT_TRUE(person->typeText(c.typed));
        const int before = beeps();
        person->type(keysym::kTab);
        ASSERT_TRUE(person->caughtUp(sheet, 10000));
        EXPECT_TRUE(XClient::waitFor([&] { return beeps() == before + 1; }, 5000))
            << "refused with a beep" << program->standardError();
        // The field kept the keyboard: the value typed again goes into it,
        // and is refused again.
        ASSERT_TRUE(person->typeText(c.typed));
        person->type(keysym::kTab);
        ASSERT_TRUE(person->caughtUp(sheet, 10000));
        EXPECT_TRUE(XClient::waitFor([&] { return beeps() == before + 2; }, 5000)) << "the field kept the keyboard";
        person->type(keysym::kEscape);
        ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown("Style Settings"); }, 10000))
            << program->standardError();
        ASSERT_TRUE(person->waitForFocus(dialog, 10000));
        person->type(keysym::kEscape);
        ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown("Styles"); }, 10000));
        ASSERT_TRUE(person->waitForFocus(main, 10000));
    }
    EXPECT_TRUE(fs::is_empty(styles)) << "no style was kept";
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);
}

// A screen of the walk's own, smaller than the sheet (the program laid out
// here takes the same screen). A base, so that the server outlives the
// program and the person.
template <int Width, int Height>
struct ScreenOfItsOwn {
    ScreenOfItsOwn() : own(false, Width, Height) {
        platform::automation::screenMetrics().width = Width;
        platform::automation::screenMetrics().height = Height;
    }
    OwnXServer own;
};

template <int Width, int Height>
class StyleSheetOnScreen : private ScreenOfItsOwn<Width, Height>, public StylesWalkOnDisplay {
protected:
    void SetUp() override {
        if (!this->own.ok()) GTEST_SKIP() << "no X server of the walk's own could be started";
        StylesWalkOnDisplay::SetUp();
    }
};
// 640 x 480: the style sheet is narrower than its row of titles.
using StyleSheetOnASmallScreen = StyleSheetOnScreen<640, 480>;
// 640 x 500: its first page is taller than the room left to it, and the design
// window keeps a canvas below the wrapped tool bars.
using StyleSheetOnAShortScreen = StyleSheetOnScreen<640, 500>;

TEST_F(StyleSheetOnASmallScreen, ItsPagesAreReachedByCtrlTabAndByTheRowsArrows) {
    MainWindow* frame = here->app.getMainFrame();
    DPoint onRun;
    UnifiedWindow* laidOut = layOutWithTheRunSelected(onRun);
    ASSERT_NE(laidOut, nullptr) << "shapes.tvx opens here with its run";

    // Laid out here: the sheet's pages; its row of titles as it opens, after
    // Ctrl+Tab once a page but the first, and after Ctrl+Page Down; where the
    // forward arrow lies (a press there scrolls the row and turns no page),
    // how many presses show the last title, where that title then lies and
    // the row once it is pressed.
    POINT addAt{}, forwardAt{}, lastTitleAt{};
    int pages = 0, forwardPresses = 0;
    TitleRow opened, byKeys, wrapped, byArrows;
    platform::automation::expectDialog("FLASHDLG", [&](platform::automation::ModalDialog& d) {
        addAt = centreInDialog(d.hwnd(), d.item(FlashDlgBase::kAddToStyle));
        platform::automation::expectDialog("PStylePropertyDialog", [&](platform::automation::ModalDialog& sheet) {
            const HWND h = sheet.hwnd();
            pages = static_cast<int>(SendMessage(h, PSM_GETPAGECOUNT, 0, 0));
            // Fitted to the screen and painted, as the person first sees it.
            platform::automation::pumpMessages();
            opened = titleRowHere(h);
            for (int i = 1; i < pages; ++i) ctrlKeyHere(h, VK_TAB);
            if (shownPage(h) == pages - 1) byKeys = titleRowHere(h);
            ctrlKeyHere(h, VK_NEXT);
            if (shownPage(h) == 0) wrapped = titleRowHere(h);
            const RowArrows arrows = rowArrowsHere(h, pages);
            forwardAt = arrows.at;
            forwardPresses = arrows.presses;
            lastTitleAt = arrows.lastTitleAt;
            byArrows = arrows.byArrows;
            sheet.click(IDCANCEL);
        });
        d.click(FlashDlgBase::kAddToStyle);
        d.end(IDCANCEL);
    });
    frame->showStyles();
    ASSERT_TRUE(platform::automation::unusedDialogScripts().empty()) << "the dialog and its sheet opened here";
    ASSERT_FALSE(byKeys.pixels.empty()) << "Ctrl+Tab reaches the last page here";
    ASSERT_FALSE(wrapped.pixels.empty()) << "Ctrl+Page Down wraps to the first";
    ASSERT_GT(forwardAt.x, 0) << "the row has a forward arrow";
    ASSERT_GT(lastTitleAt.x, 0) << "the arrow shows the last title";
    ASSERT_FALSE(opened == byKeys) << "the row follows the page";

    ASSERT_TRUE(startWithTheRunSelected(laidOut, onRun)) << program->standardError();
    uint32_t dialog = 0;
    const uint32_t sheet = addToStyle(addAt, dialog);
    ASSERT_NE(sheet, 0u) << "Add to Style opens the sheet" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(sheet, 10000));
    EXPECT_TRUE(showsRow(sheet, opened)) << "the sheet opens on its first page";

    // By the keys.
    for (int i = 1; i < pages; ++i) person->type(keysym::kTab, {keysym::kControl});
    EXPECT_TRUE(showsRow(sheet, byKeys)) << "Ctrl+Tab reaches the last page" << program->standardError();
    person->type(keysym::kNext, {keysym::kControl});
    EXPECT_TRUE(showsRow(sheet, wrapped)) << "Ctrl+Page Down wraps to the first page";

    // By the arrows: presses a little apart, so that none makes a double
    // click of the one before.
    const XClient::Rect g = person->geometry(sheet);
    for (int i = 0; i < forwardPresses; ++i) {
        const int x = g.x + forwardAt.x + (i % 2 ? 3 : -3);
        person->moveTo(x, g.y + forwardAt.y);
        person->click(x, g.y + forwardAt.y);
    }
    person->moveTo(g.x + lastTitleAt.x, g.y + lastTitleAt.y);
    person->click(g.x + lastTitleAt.x, g.y + lastTitleAt.y);
    EXPECT_TRUE(showsRow(sheet, byArrows)) << "the arrow and a press on the last title show the last page";

    // Escape cancels the sheet, and again the dialog.
    person->type(keysym::kEscape);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown("Style Settings"); }, 10000));
    ASSERT_TRUE(person->waitForFocus(dialog, 10000));
    person->type(keysym::kEscape);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown("Styles"); }, 10000));
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);
}

// The page the sheet opens on is taller than the room the screen leaves it:
// Tab from field to field onto one that lay beyond the room scrolls the page
// until that field shows, as it does here.
TEST_F(StyleSheetOnAShortScreen, TabOntoAFieldBeyondTheRoomScrollsItIntoView) {
    MainWindow* frame = here->app.getMainFrame();
    DPoint onRun;
    UnifiedWindow* laidOut = layOutWithTheRunSelected(onRun);
    ASSERT_NE(laidOut, nullptr) << "shapes.tvx opens here with its run";

    // Laid out here: how many presses of Tab reach the first field that lay
    // outside the page's room as the sheet opened, and the sheet then.
    POINT addAt{};
    int tabs = 0;
    bool inView = false;
    TitleRow scrolled;
    platform::automation::expectDialog("FLASHDLG", [&](platform::automation::ModalDialog& d) {
        addAt = centreInDialog(d.hwnd(), d.item(FlashDlgBase::kAddToStyle));
        platform::automation::expectDialog("PStylePropertyDialog", [&](platform::automation::ModalDialog& sheet) {
            const HWND h = sheet.hwnd();
            platform::automation::pumpMessages();
            const HWND page = reinterpret_cast<HWND>(SendMessage(h, PSM_GETCURRENTPAGEHWND, 0, 0));
            // The page is cut to the room the sheet has; its controls
            // scroll inside it.
            RECT room{};
            GetWindowRect(page, &room);
            const auto outside = [&](HWND c) {
                RECT r{};
                GetWindowRect(c, &r);
                return r.bottom > room.bottom || r.right > room.right;
            };
            std::vector<HWND> beyond;
            for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
                if (outside(c)) beyond.push_back(c);
            for (int i = 1; i <= 40 && !tabs; ++i) {
                MSG m{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
                IsDialogMessage(h, &m);
                platform::automation::pumpMessages();
                if (std::find(beyond.begin(), beyond.end(), GetFocus()) != beyond.end()) tabs = i;
            }
            if (tabs) {
                inView = !outside(GetFocus());
                scrolled = stylesWalkDisplaySheetHere(h);
            }
            sheet.click(IDCANCEL);
        });
        d.click(FlashDlgBase::kAddToStyle);
        d.end(IDCANCEL);
    });
    frame->showStyles();
    ASSERT_TRUE(platform::automation::unusedDialogScripts().empty()) << "the dialog and its sheet opened here";
    ASSERT_GT(tabs, 0) << "Tab reaches a field beyond the room";
    ASSERT_TRUE(inView) << "the page scrolled it into the room here";

    ASSERT_TRUE(startWithTheRunSelected(laidOut, onRun)) << program->standardError();
    uint32_t dialog = 0;
    const uint32_t sheet = addToStyle(addAt, dialog);
    ASSERT_NE(sheet, 0u) << "Add to Style opens the sheet" << program->standardError();
    ASSERT_TRUE(person->waitForFocus(sheet, 10000));
    ASSERT_TRUE(person->caughtUp(sheet, 10000));
    for (int i = 0; i < tabs; ++i) person->type(keysym::kTab);
    EXPECT_TRUE(showsSheet(sheet, scrolled)) << "the page scrolled the field into view" << program->standardError();

    // Escape cancels the sheet, and again the dialog.
    person->type(keysym::kEscape);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown("Style Settings"); }, 10000));
    ASSERT_TRUE(person->waitForFocus(dialog, 10000));
    person->type(keysym::kEscape);
    ASSERT_TRUE(XClient::waitFor([&] { return !person->isShown("Styles"); }, 10000));
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);
}

}  // namespace
