// The main menu kept in step with the active design window, through the real
// program's main window and its "MAINMENU": the prompts a highlighted command
// shows, the kind of each pop-up, and the items each pop-up greys, enables
// and checks for no window, a read-only and a writable one.
#include "designwin/MenuPopups.h"
#include "designwin/PClipboardEdit.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "kestrow/PClipboard.h"
#include "mainwin/BrowserCollageInterface.h"
#include "mainwin/MainWindow.h"
#include "mainwin/MenuState.h"
#include "ostrane/ostrane.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/TestPaths.h"
#include "wendle/wendle.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Menus {
    apptest::StartedMainApp s;
    std::vector<std::unique_ptr<GenericStitchClient>> clients;
    std::vector<std::unique_ptr<SimplePath>> paths;

    MainWindow* main() { return s.app.getMainFrame(); }
    PMenu& menu() { return main()->getMenu(); }
    // The main window's answer to the news, as its event handler gives it.
    int send(UINT message, WPARAM wp, LPARAM lp) {
        PEvent e(main(), message, wp, lp);
        return main()->processEvent(e);
    }

    UnifiedWindow* open(const char* name, bool readOnly = false) {
        auto* w = new UnifiedWindow(main(), PString(name));
        w->setReadOnly(readOnly);
        s.app.makeWindow(w);
        w->show();
        main()->activateChild(w);
        return w;
    }
    // An artwork path along the polyline's points.
    PathSeg* artwork(std::initializer_list<DPoint> points) {
        auto* seg = new PathSeg;
        auto& path = paths.emplace_back(std::make_unique<SimplePath>());
        for (const DPoint& p : points) path->addTriple(SimplePathVertexTriple(p, p, p));
        seg->addSimplePath(path.get());
        seg->addStitchClient(clients.emplace_back(std::make_unique<GenericStitchClient>(9)).get());
        return seg;
    }
    // The pop-up of the bar, as the window system opens it: 1 when the
    // main window brought it up to date.
    int open(int position) {
        HMENU popup = menu().getSubMenu(position);
        return send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), position);
    }
    // "gray", "on" or "checked" (enabled and checked).
    std::string state(int id) {
        UINT st = GetMenuState(menu().getHMENU(), static_cast<UINT>(id), MF_BYCOMMAND);
        if (st == 0xFFFFFFFF) return "missing";
        if (st & MF_GRAYED) return "gray";
        return st & MF_CHECKED ? "checked" : "on";
    }
    void expect(std::initializer_list<int> ids, const char* wanted) {
        for (int id : ids) EXPECT_EQ(state(id), wanted) << "item " << id;
    }
};

TEST(MainMenuPrompts, AHighlightedCommandShowsItsPrompt) {
    Menus m;
    int count = 0;
    commandPromptList(count);
    EXPECT_EQ(count, 262);
    struct Case {
        unsigned short flags, id;
        const char* shown;  // what the first section then shows
    } cases[] = {
        {0, 102, "Open an existing design"},
        {0, 61536, "Closes this window"},
        {0, 0xFF00, "Activates this window."},
        {0, 0xFF07, "Activates this window."},
        {0, 131, ""},
        {0, 178, ""},
        {0, 344, "Activates the Import TrueType\xAE tool"},
    };
    for (const Case& c : cases) {
        statusln("before", 0);
        EXPECT_EQ(m.send(WM_MENUSELECT, MAKEWPARAM(c.id, c.flags), 0), 1);
        EXPECT_STREQ(getStatusText(0), c.shown) << c.id;
    }
    // A separator and a command without a prompt leave the line as it was.
    for (unsigned short id : {0, 277, 999}) {
        statusln("kept", 0);
        m.send(WM_MENUSELECT, MAKEWPARAM(id, 0), 0);
        EXPECT_STREQ(getStatusText(0), "kept") << id;
    }
    // A highlighted pop-up clears it.
    m.send(WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP), 0);
    EXPECT_STREQ(getStatusText(0), "");
}

TEST(MainMenuPopups, EachPopupOfTheBarIsKnownByItsItems) {
    Menus m;
    for (int pos = 0; pos < 9; ++pos) {
        PMenu popup;
        popup.attachMenu(m.menu().getSubMenu(pos));
        EXPECT_EQ(getMainMenuPopupKind(popup), pos);
    }
    // A pop-up whose own items name no kind is known by its nested ones,
    // every nested pop-up searched; one that names none is no kind.
    PMenu outer, plain, show;
    outer.create();
    plain.create();
    plain.addString(999, "Other");
    show.create();
    show.addString(180, "&Commands");
    outer.addString(998, "Other");
    outer.addMenu(&plain, "Plain");
    outer.addMenu(&show, "&Show");
    EXPECT_EQ(getMainMenuPopupKind(outer), kViewPopup);
    EXPECT_EQ(getMainMenuPopupKind(plain), kNoPopup);

    // The helpers find a pop-up by a command one level down.
    EXPECT_EQ(getWindowMenu(m.menu()), m.menu().getSubMenu(kWindowPopup));
    EXPECT_EQ(findPopupHolding(m.menu(), 203), m.menu().getHMENU());  // Hoop lies two levels down
    removePopupHolding(outer, 180);
    EXPECT_EQ(outer.getMenuItemCount(), 2);
    removePopupHolding(outer, 12345);
    EXPECT_EQ(outer.getMenuItemCount(), 2);
}

TEST(MainMenuUpdate, WithoutADesignWindow) {
    Menus m;
    for (int pos = 0; pos < 9; ++pos) EXPECT_EQ(m.open(pos), 1);
    m.expect({104, 105, 107, 108, 109, 120, 122, 130}, "gray");
    m.expect({101, 102, 110, 142}, "on");
    m.expect({143, 144, 145, 146, 147, 150, 153}, "gray");
    m.expect({155, 156, 162, 168, 170, 1012, 32799}, "gray");
    m.expect({180, 186, 190, 194, 199, 203, 207}, "gray");
    m.expect({210, 296, 303, 327, 339, 351}, "gray");
    m.expect({214, 216, 232, 421}, "on");
    m.expect({240, 243, 245, 267, 273, 276}, "gray");
    // A nested pop-up opening on its own changes nothing.
    HMENU show = GetSubMenu(m.menu().getSubMenu(kViewPopup), 0);
    EXPECT_EQ(m.send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(show), 0), 0);
    EXPECT_EQ(m.main()->updateMenuPopup(9), 0);
}

// Design Browser is offered only while the catalog viewer library is loaded.
TEST(MainMenuUpdate, DesignBrowserIsGreyWithoutTheViewerLibrary) {
    Menus m;
    ASSERT_FALSE(CBrowserCollageInterface::viewerAvailable());
    EXPECT_EQ(m.open(0), 1);
    m.expect({111}, "gray");
    ASSERT_TRUE(CBrowserCollageInterface::loadViewer(PELLORY_LIBRARY_DIR));
    EXPECT_EQ(m.open(0), 1);
    m.expect({111}, "on");
    m.open("w.tvx");
    EXPECT_EQ(m.open(0), 1);
    m.expect({111}, "on");
}

// Paste is offered when the clipboard holds outlines (of any running
// instance), stitches or a metafile, and only then.
TEST(MainMenuUpdate, PasteFollowsTheClipboard) {
    Menus m;
    m.open("w.tvx");
    PClipboard* c = PClipboard::getClipboard();
    struct Case {
        UINT format;
        const char* state;
    } cases[] = {
        {0, "gray"},
        {c->registerFormat(kOutlineClipboardFormatName), "on"},
        {c->registerFormat(kStitchClipboardFormatName), "on"},
        {PClipboard::kEnhMetafileFormat, "on"},
        {PClipboard::kTextFormat, "gray"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.format);
        c->open(nullptr);
        c->empty();
        if (k.format) c->setData(k.format, "x", 1);
        c->close();
        m.open(kEditPopup);
        m.expect({147}, k.state);
    }
}

TEST(MainMenuUpdate, ReadOnlyAndWritableWindows) {
    Menus m;
    UnifiedWindow* ro = m.open("ro.tvx", true);
    ro->insertSegment(new GenericSegment, 0, 0);
    for (int pos = 0; pos < 9; ++pos) m.open(pos);
    m.expect({104, 147, 145, 240, 241}, "gray");
    m.expect({105, 107, 146, 190, 267, 276}, "on");
    m.expect({155, 156, 162, 170, 179}, "gray");
    m.expect({180}, "checked");  // trims show by default

    UnifiedWindow* w = m.open("w.tvx");
    w->insertSegment(new GenericSegment, 0, 0);
    w->insertSegment(new PGroupSeg, 1, 0);
    w->setGridOn(1, 0);
    for (int pos = 0; pos < 9; ++pos) m.open(pos);
    m.expect({104, 151, 155, 156, 162, 179, 168, 169}, "on");
    m.expect({145, 146, 150}, "gray");  // nothing selected
    m.expect({199}, "checked");
    m.expect({227}, "gray");  // two design windows

    // One group selected: Ungroup, not the entry and exit point.
    w->setSelection(new PSelection(w->getDesign()->segment(1)), 1);
    m.open(kSegmentPopup);
    m.open(kEditPopup);
    m.expect({171, 158, 170, 1012, 145, 146}, "on");
    m.expect({166, 32796}, "gray");
    // One plain segment: the entry and exit point, not Ungroup.
    w->setSelection(new PSelection(w->getDesign()->segment(0)), 1);
    m.open(kSegmentPopup);
    m.expect({166}, "on");
    m.expect({171}, "gray");
    w->setSelection(nullptr, 1);
}

TEST(MainMenuUpdate, AutoSatinWantsTwoArtworkPathsApart) {
    Menus m;
    UnifiedWindow* w = m.open("art.tvx");
    PathSeg* a = m.artwork({{0, 0}, {100, 0}});
    PathSeg* apart = m.artwork({{0, 50}, {100, 50}});
    PathSeg* across = m.artwork({{50, -50}, {50, 50}});
    for (GenericSegment* s :
         {static_cast<GenericSegment*>(a), static_cast<GenericSegment*>(apart), static_cast<GenericSegment*>(across)})
        w->insertSegment(s, w->getDesign()->getNumSegments(), 0);
    auto select = [&](GenericSegment* x, GenericSegment* y) {
        auto* sel = new PSelection(x);
        sel->add(y);
        w->setSelection(sel, 1);
        m.open(kSegmentPopup);
    };
    select(a, apart);
    m.expect({32799, 32796, 32772}, "on");
    select(a, across);
    m.expect({32799}, "gray");
    m.expect({32796}, "on");
    // A single artwork path: neither the entry and exit point nor Ungroup.
    w->setSelection(new PSelection(a), 1);
    m.open(kSegmentPopup);
    m.expect({166, 171, 32799}, "gray");
    w->setSelection(nullptr, 1);
}

}  // namespace
