// A new user at the test X server works the real program only through its
// menu bar and the keys its menus show: File > Open "ring.dst", Select All,
// the shortcut menu's Process > Stitches to Artwork, Select All again,
// Transform > Move... 10 and 0, Undo and Redo, the conversion pop-up's Run,
// Group and Ungroup, Bring to End of Design, Generate All, View > Show >
// Stitches twice, Tools > Presets... (an item without an action, which
// leaves the profile as it was), Window > Tile,
// Save As "walk.tvx", Close, the first recent file and Save As
// "again.tvx". Both files read back alike: run segments 10 mm right of
// where the stitches were, the palette kept, stitches made. The shortcut
// menu's rows have no letters: a person steps down to them, as many rows as
// the same menu has in the program laid out here. Skipped without the test
// server.
#include "althrom/ThreadPalette.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/PMenu.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/XClient.h"
#include "win32/automation.h"
#include "win32/menu.h"
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kMenuWalkStitchesToArtwork = 32810;

// A label as shown: without its '&' marks and without the keys after a tab.
std::string menuWalkShownLabel(HMENU menu, int pos) {
    char buf[256] = {};
    GetMenuString(menu, static_cast<UINT>(pos), buf, sizeof buf, MF_BYPOSITION);
    std::string shown;
    for (const char* c = buf; *c && *c != '\t'; ++c)
        if (*c != '&') shown += *c;
    return shown;
}

// How many presses of Down take a person from a pop-up opened by the
// pointer (no row lit) to the row whose label starts with `label`: the
// separators are stepped over. -1 when the menu has no such row.
int menuWalkDownsTo(HMENU menu, const std::string& label) {
    int rows = 0;
    for (int pos = 0; pos < GetMenuItemCount(menu); ++pos) {
        if (GetMenuState(menu, static_cast<UINT>(pos), MF_BYPOSITION) & MF_SEPARATOR) continue;
        ++rows;
        if (menuWalkShownLabel(menu, pos).rfind(label, 0) == 0) return rows;
    }
    return -1;
}

HMENU menuWalkSubMenu(HMENU menu, const std::string& label) {
    for (int pos = 0; pos < GetMenuItemCount(menu); ++pos)
        if (menuWalkShownLabel(menu, pos).rfind(label, 0) == 0) return GetSubMenu(menu, pos);
    return nullptr;
}

// The box of the design's segments; false when none has one.
bool menuWalkExtent(UnifiedDesign& d, DPoint& lo, DPoint& hi) {
    bool has = false;
    for (int i = 0; i < d.numSegs(); ++i) {
        DPoint a, b;
        if (!d.segment(i) || !d.segment(i)->getMinMax(a, b)) continue;
        if (!has) {
            lo = a, hi = b;
        } else {
            lo = DPoint(std::min(lo.x, a.x), std::min(lo.y, a.y));
            hi = DPoint(std::max(hi.x, b.x), std::max(hi.y, b.y));
        }
        has = true;
    }
    return has;
}

std::string menuWalkBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One segment's box.
struct MenuWalkSegment {
    DPoint lo, hi;
};

// Where a pop-up of the shortcut menu lies: the rows to step down to it,
// then (for a pop-up) the rows within it, the first lit when it opens.
struct MenuWalkPath {
    int toPopup = -1;
    int inPopup = -1;
};

class MenuBarWalk : public apptest::LaidOutWalk {
protected:
    // The bar's titles by their place: a press on File, then Right to the
    // title (Alt and a letter may be a key of the design window instead).
    enum Bar { File = 0, Edit = 1, Segment = 2, View = 3, Tools = 4, Window = 7 };
    // The bar's pop-up at its place, then the items' letters in turn; true
    // once the program has caught up.
    bool menu(Bar title, std::initializer_list<uint32_t> items) {
        if (!person->caughtUp(main, 20000)) return false;
        const XClient::Rect g = person->geometry(main);
        bool open = false;
        for (int attempt = 0; attempt < 3 && !open; ++attempt) {
            person->click(g.x + 15, g.y + 9);
            open = shownWindow("", 5000) != 0;
        }
        if (!open) return false;
        for (int i = 0; i < title; ++i) person->type(keysym::kRight);
        for (uint32_t item : items) person->type(item);
        return person->caughtUp(main, 20000);
    }
    // Edit > Shortcut Menu, then down to the pop-up's row, into it and down
    // to the row there; Return chooses it.
    bool shortcutMenu(const MenuWalkPath& path) {
        if (path.toPopup < 0 || path.inPopup < 1) return false;
        // The pointer off the main window, where no pop-up opens under it.
        const XClient::Rect g = person->geometry(main), screen = person->screenArea();
        person->moveTo(std::min(screen.width - 2, g.x + g.width + 5), std::min(screen.height - 2, g.y + g.height + 5));
        if (!menu(Edit, {keysym::kH})) return false;
        if (!shownWindow("", 5000)) return false;
        for (int i = 0; i < path.toPopup; ++i) person->type(keysym::kDown);
        person->type(keysym::kRight);
        for (int i = 1; i < path.inPopup; ++i) person->type(keysym::kDown);
        person->type(keysym::kReturn);
        return person->caughtUp(main, 20000);
    }
    // A dialog that takes the keyboard within the time; 0 when none did.
    uint32_t dialogOpened(int timeoutMs) {
        uint32_t focused = 0;
        XClient::waitFor(
            [&] {
                focused = person->focusedWindow();
                return focused && focused != main;
            },
            timeoutMs);
        return focused && focused != main ? focused : 0;
    }
    // Answers Yes to every question that comes within a few seconds.
    void yesToAnyQuestion() {
        for (int asked = 0; asked < 5; ++asked) {
            const uint32_t question = dialogOpened(4000);
            if (!question) return;
            person->type(keysym::kY);
            (void)person->waitForFocus(main, 10000);
        }
    }
    // The field that has the keyboard gets the text in place of its own.
    void replaceField(const std::string& text) {
        person->type(keysym::kHome);
        person->type(keysym::kEnd, {keysym::kShift});
        (void)person->typeText(text);
    }
    // File > Save As, the path typed; true once written and the main window
    // has the keyboard again.
    bool saveAsByMenu(const fs::path& file) {
        if (!menu(File, {keysym::kA})) return false;
        if (!dialogOpened(10000)) return false;
        if (!person->typeText(file.string())) return false;
        person->type(keysym::kReturn);
        return XClient::waitFor([&] { return fs::exists(file); }, 20000) && person->waitForFocus(main, 10000);
    }
    // The shortcut menu the laid-out window shows with every segment
    // selected.
    HMENU shortcutMenuHere(UnifiedWindow* w) {
        auto* all = new PSelection();
        for (int i = 0; i < w->getUnifiedDesign()->numSegs(); ++i) all->add(w->getUnifiedDesign()->segment(i));
        w->setSelection(all, 1);
        PSelection* s = w->getSelection(0);
        if (!s || s->getNumSegments() == 0) return nullptr;
        w->showGroupMenu(s->getSegment(0));
        return w->getPopupMenu().getSubMenu(0);
    }
};

TEST_F(MenuBarWalk, ANewUserWorksRingDstThroughTheMenuBarAndBothSavedFilesReadBackAlike) {
    fs::copy_file(fs::path(BRIND_SAMPLES_DIR) / "designs" / "ring.dst", work / "ring.dst");
    MainWindow* mainHere = here->app.getMainFrame();

    // The same steps laid out here: where the shortcut menu's rows lie.
    UnifiedWindow* laidOut = mainHere->openFileWithOwnFormat((work / "ring.dst").c_str(), 0, 1);
    ASSERT_NE(laidOut, nullptr);
    const int stitchSegments = laidOut->getDesign()->numSegs();
    ASSERT_GT(stitchSegments, 0);
    DPoint stitchLo, stitchHi;
    ASSERT_TRUE(menuWalkExtent(*laidOut->getUnifiedDesign(), stitchLo, stitchHi));
    const ThreadPalette shippedPalette = laidOut->getUnifiedDesign()->getPalette();
    // Each stitch segment's place, in the design's order.
    std::vector<MenuWalkSegment> stitchOrder;
    for (int i = 0; i < stitchSegments; ++i) {
        MenuWalkSegment one;
        GenericSegment* seg = laidOut->getUnifiedDesign()->segment(i);
        ASSERT_TRUE(seg && seg->getMinMax(one.lo, one.hi)) << i;
        stitchOrder.push_back(one);
    }
    HMENU stitchMenu = shortcutMenuHere(laidOut);
    ASSERT_NE(stitchMenu, nullptr);
    MenuWalkPath toArtwork{menuWalkDownsTo(stitchMenu, "Process"), -1};
    if (HMENU process = menuWalkSubMenu(stitchMenu, "Process"))
        toArtwork.inPopup = menuWalkDownsTo(process, "Stitches to Artwork");
    ASSERT_GT(toArtwork.inPopup, 0) << "Process > Stitches to Artwork";
    // A stitch file opens read-only unless the open dialog's box is
    // cleared, as the person does below.
    laidOut->setReadOnly(0);
    {
        PEvent e(laidOut, WM_COMMAND, kMenuWalkStitchesToArtwork, 0);
        laidOut->processCommandEvent(e);
        platform::automation::pumpMessages();
    }
    HMENU outlineMenu = shortcutMenuHere(laidOut);
    ASSERT_NE(outlineMenu, nullptr);
    MenuWalkPath toMove{menuWalkDownsTo(outlineMenu, "Transform"), -1};
    if (HMENU transform = menuWalkSubMenu(outlineMenu, "Transform"))
        toMove.inPopup = menuWalkDownsTo(transform, "Move...");
    ASSERT_GT(toMove.inPopup, 0) << "Transform > Move...";
    MenuWalkPath toRun{menuWalkDownsTo(outlineMenu, "Convert "), -1};
    if (HMENU convert = menuWalkSubMenu(outlineMenu, "Convert ")) toRun.inPopup = menuWalkDownsTo(convert, "Run");
    ASSERT_GT(toRun.inPopup, 0) << "Convert ... to > Run";

    // The program, started on no design.
    ASSERT_TRUE(program->start({}));
    main = shownWindow(kMainTitle, 20000);
    ASSERT_NE(main, 0u) << program->standardError();
    ASSERT_TRUE(person->waitForFocus(main, 10000)) << program->standardError();
    const std::vector<uint32_t> empty = shown();

    // File > Open "ring.dst".
    ASSERT_TRUE(menu(File, {keysym::kO})) << program->standardError();
    ASSERT_TRUE(dialogOpened(10000)) << "the open dialog: " << program->standardError();
    // "Open as read-only" cleared (it starts ticked), the name typed.
    person->type(keysym::kR, {keysym::kAlt});
    person->type(keysym::kN, {keysym::kAlt});
    ASSERT_TRUE(person->typeText((work / "ring.dst").string()));
    person->type(keysym::kReturn);
    ASSERT_TRUE(person->waitForFocus(main, 10000)) << "the open dialog closed: " << program->standardError();
    ASSERT_TRUE(changesFrom(empty)) << "the design is shown";
    // From here the pictures are of the canvas, as laid out here: the status
    // line says other things meanwhile.
    measureCanvas(laidOut->getCanvas());

    // Segment > Select > Select All, then the shortcut menu's Process >
    // Stitches to Artwork.
    std::vector<uint32_t> now = settled();
    ASSERT_TRUE(menu(Segment, {keysym::kL, keysym::kA})) << program->standardError();
    ASSERT_TRUE(changesFrom(now)) << "the stitches are selected";
    now = settled();
    ASSERT_TRUE(shortcutMenu(toArtwork)) << program->standardError();
    yesToAnyQuestion();
    ASSERT_TRUE(changesFrom(now)) << "the stitches became artwork";

    // Select All, then Transform > Move... 10 and 0.
    now = settled();
    ASSERT_TRUE(menu(Segment, {keysym::kL, keysym::kA})) << program->standardError();
    (void)changesFrom(now);
    now = settled();
    ASSERT_TRUE(shortcutMenu(toMove)) << program->standardError();
    ASSERT_TRUE(dialogOpened(10000)) << "the Move dialog: " << program->standardError();
    replaceField("10");
    person->type(keysym::kTab);
    replaceField("0");
    person->type(keysym::kReturn);
    ASSERT_TRUE(person->waitForFocus(main, 10000)) << program->standardError();
    ASSERT_TRUE(changesFrom(now)) << "the selection moved";
    const std::vector<uint32_t> moved = settled();

    // Edit > Undo, then Redo.
    ASSERT_TRUE(menu(Edit, {keysym::kU})) << program->standardError();
    ASSERT_TRUE(changesFrom(moved)) << "undone";
    const std::vector<uint32_t> undone = settled();
    ASSERT_TRUE(menu(Edit, {keysym::kR})) << program->standardError();
    EXPECT_TRUE(changesFrom(undone)) << "redone";

    // The shortcut menu's "Convert ... to" > Run.
    now = settled();
    ASSERT_TRUE(shortcutMenu(toRun)) << program->standardError();
    yesToAnyQuestion();
    (void)changesFrom(now);

    // Segment > Group, Ungroup, Order > Bring to End of Design.
    ASSERT_TRUE(menu(Segment, {keysym::kG})) << program->standardError();
    ASSERT_TRUE(menu(Segment, {keysym::kN})) << program->standardError();
    ASSERT_TRUE(menu(Segment, {keysym::kO, keysym::kN})) << program->standardError();
    // Segment > Generate All, Yes to any question.
    ASSERT_TRUE(menu(Segment, {keysym::kR})) << program->standardError();
    yesToAnyQuestion();
    ASSERT_TRUE(person->waitForFocus(main, 10000)) << program->standardError();

    // View > Show > Stitches twice: shown again as before.
    now = settled();
    ASSERT_TRUE(menu(View, {keysym::kS, keysym::kS})) << program->standardError();
    ASSERT_TRUE(changesFrom(now)) << "the stitches hidden";
    const std::vector<uint32_t> hidden = settled();
    ASSERT_TRUE(menu(View, {keysym::kS, keysym::kS})) << program->standardError();
    EXPECT_TRUE(changesFrom(hidden)) << "the stitches shown again";

    // Tools > Presets..., closed without an action: the profile unchanged.
    const fs::path profile = program->folder().data() / "qrdstate.ini";
    const std::string profileBefore = menuWalkBytes(profile);
    ASSERT_TRUE(menu(Tools, {keysym::kR})) << program->standardError();
    // The item has no action: nothing opens.
    EXPECT_EQ(dialogOpened(2000), 0u) << "Presets opened something";
    ASSERT_TRUE(person->waitForFocus(main, 10000)) << program->standardError();
    EXPECT_EQ(menuWalkBytes(profile), profileBefore) << "Presets left the profile as it was";

    // Window > Tile, File > Save As "walk.tvx", Close.
    ASSERT_TRUE(menu(Window, {keysym::kT})) << program->standardError();
    // Tiled, the canvas lies elsewhere: the whole window is looked at.
    canvasArea = RECT{0, 0, 0, 0};
    ASSERT_TRUE(saveAsByMenu(work / "walk.tvx")) << program->standardError();
    now = settled();
    ASSERT_TRUE(menu(File, {keysym::kC})) << program->standardError();
    ASSERT_TRUE(changesFrom(now)) << "the design closed: " << program->standardError();

    // The first recent file, saved as "again.tvx".
    now = settled();
    ASSERT_TRUE(menu(File, {keysym::kF, keysym::k1})) << program->standardError();
    ASSERT_TRUE(changesFrom(now)) << "the recent file opened: " << program->standardError();
    ASSERT_TRUE(saveAsByMenu(work / "again.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    // Both read back alike: the stitches' segments as runs, 10 mm to the
    // right, the palette kept, stitches made.
    for (const char* name : {"walk.tvx", "again.tvx"}) {
        SCOPED_TRACE(name);
        UnifiedWindow* back = mainHere->openFileWithOwnFormat((work / name).c_str(), 0, 1);
        ASSERT_NE(back, nullptr);
        UnifiedDesign& d = *back->getUnifiedDesign();
        ASSERT_EQ(d.numSegs(), stitchSegments);
        for (int i = 0; i < d.numSegs(); ++i) {
            SCOPED_TRACE(i);
            const auto* path = dynamic_cast<const PathSeg*>(d.segment(i));
            ASSERT_NE(path, nullptr) << "an outline";
            EXPECT_EQ(path->getStitchClientType(), SCT_Run);
        }
        DPoint lo, hi;
        ASSERT_TRUE(menuWalkExtent(d, lo, hi));
        const double mm = 10.0 * d.getUnitFactor();
        EXPECT_NEAR(lo.x - stitchLo.x, 10 * mm, mm) << "10 mm to the right";
        EXPECT_NEAR(lo.y, stitchLo.y, mm);
        EXPECT_NEAR(hi.x - stitchHi.x, 10 * mm, mm);
        EXPECT_NEAR(hi.y, stitchHi.y, mm);
        // One by one, in the stitches' order: each run where its stitches
        // were, 10 mm to the right.
        for (int i = 0; i < d.numSegs(); ++i) {
            SCOPED_TRACE(i);
            DPoint a, b;
            ASSERT_TRUE(d.segment(i)->getMinMax(a, b));
            const MenuWalkSegment& was = stitchOrder[static_cast<size_t>(i)];
            EXPECT_NEAR(a.x - was.lo.x, 10 * mm, mm);
            EXPECT_NEAR(a.y, was.lo.y, mm);
            EXPECT_NEAR(b.x - was.hi.x, 10 * mm, mm);
            EXPECT_NEAR(b.y, was.hi.y, mm);
        }
        EXPECT_TRUE(d.getPalette() == shippedPalette) << "the palette kept";
        EXPECT_GT(d.getStcDesign().getStcNumber(), 0) << "stitches made";
    }
}

}  // namespace
