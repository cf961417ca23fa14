// The stitch-client context menu: the picked client's offered commands
// mapped to menu items in the session's order, unavailable ones greyed,
// the sequin-adding ones under "Add Sequin".
#include "corvane/StitchClientBaseCommandSession.h"
#include "kestrow/PMenu.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "win32/menu.h"
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Ids = StitchClientCommandId;

// A session that offers a fixed list.
class OfferingSession : public StitchClientBaseCommandSession {
public:
    explicit OfferingSession(StitchClientCommandList offered) : offered_(std::move(offered)) {}
    // Adds to the end of the caller's list and keeps what is already there.
    void addCommandIds(StitchClientCommandList& entries) override {
        entries.insert(entries.end(), offered_.begin(), offered_.end());
    }
    void xorDraw(const StitchClientPath&, StitchClientDrawer&) override {}
    // The menu tests read what is shown and never run a command, so there is no action to make.
    // Both results are still set, since the caller passes them by reference.
    void createAction(IDesignWin&, const StitchClientCommandId&, StitchClientBaseAction*& action,
                      int& second) override {
        action = nullptr;
        second = 0;
    }

private:
    StitchClientCommandList offered_;
};

// A menu's rows: "text=id" for an item ("~" before "=" when greyed),
// "text>[...]" for a pop-up, "-" for a separator.
std::string stitchClientMenuRows(HMENU menu) {
    // Calls itself for a pop-up, so nested rows appear in brackets at the place of the item that
    // opens them.
    std::string out;
    for (int pos = 0; pos < GetMenuItemCount(menu); ++pos) {
        if (!out.empty()) out += ", ";
        char text[80] = {};
        GetMenuString(menu, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
        const UINT state = GetMenuState(menu, static_cast<UINT>(pos), MF_BYPOSITION);
        // The pop-up test has to come before the separator test. For a pop-up, GetMenuState
        // returns the item count in the high byte, and MF_SEPARATOR is 0x800, so a pop-up with
        // eight items would otherwise read as a separator.
        if (HMENU sub = GetSubMenu(menu, pos)) {
            out += std::string(text) + ">[" + stitchClientMenuRows(sub) + "]";
        } else if (state & MF_SEPARATOR) {
            out += "-";
        } else {
            out += std::string(text) + ((state & MF_GRAYED) ? "~=" : "=") + std::to_string(GetMenuItemID(menu, pos));
        }
    }
    return out;
}

TEST(StitchClientMenu, OfferedCommandsBecomeItemsInTheSessionsOrder) {
    struct Case {
        const char* what;
        // Pairs of a command and whether it is available. {SetEntry, 0} is shown greyed, as "Set
        // entry point~=1026".
        StitchClientCommandList offered;
        const char* shown;
    };
    // Properties and a separator lead each menu, even when nothing is offered. The sequin pop-up
    // stands where AddSequin1 was offered, and AddSequin1_2 still joins it although DeleteSequin
    // comes in between. Without AddSequin1 there is no pop-up, and AddSequin2 and AddSequin1_2 get
    // no item at all. Duplicates are not merged: Delete offered twice gives two rows, each with
    // its own greying.
    const Case cases[] = {
        {"nothing offered", {}, "&Properties...=1007, -"},
        {"a bead",
         {{Ids::Delete, 1}, {Ids::SwapEastWest, 1}, {Ids::SetEntry, 0}},
         "&Properties...=1007, -, Delete=1025, Swap beads=1049, Set entry point~=1026"},
        {"an angle line",
         {{Ids::SetAngle000, 1},
          {Ids::SetAngle315, 1},
          {Ids::DefineAngle, 1},
          {Ids::SetShortenCornerLine, 0},
          {Ids::SetCappedCornerLine, 1},
          {Ids::AddAngleLine, 1}},
         "&Properties...=1007, -, Set angle to 0=1035, Set angle to 315=1042, Define Angle...=1073, "
         "Convert to Auto-Turn Corner line~=1028, Convert to Capped Corner line=1031, Add Angle Line=1034"},
        // Greyed, never hidden; the second variants of the corner lines get
        // no item.
        {"unavailable and unmapped",
         {{Ids::SetCapped2CornerLine, 1}, {Ids::SetMitered2CornerLine, 1}, {Ids::DeleteRhinestone, 0}, {Ids::Null, 1}},
         "&Properties...=1007, -, Delete Rhinestone~=1078"},
        {"sequins",
         {{Ids::SetSequin1, 1},
          {Ids::AddSequin1, 1},
          {Ids::AddSequin2, 0},
          {Ids::AddSequin2_1, 1},
          {Ids::DeleteSequin, 1},
          {Ids::AddSequin1_2, 1}},
         "&Properties...=1007, -, Set to Sequin 1=1082, "
         "Add Sequin>[Sequin 1=1075, Sequin 2~=1090, Sequin 2-1=1092, Sequin 1-2=1091], Delete Sequin=1076"},
        {"AddSequin2 without AddSequin1",
         {{Ids::AddSequin2, 1}, {Ids::AddSequin1_2, 1}, {Ids::SetSequin2, 1}},
         "&Properties...=1007, -, Set to Sequin 2=1083"},
        {"the same command twice",
         {{Ids::Delete, 1}, {Ids::Delete, 0}},
         "&Properties...=1007, -, Delete=1025, Delete~=1025"},
        {"waves",
         {{Ids::DeleteWave, 1}, {Ids::DeleteAllWaves, 0}, {Ids::SetStitch, 1}, {Ids::SetJump, 1}},
         "&Properties...=1007, -, Delete Wave=1094, Delete All Waves~=1096, Set to Stitch=1069, Set to Jump=1068"},
        {"rhinestones",
         {{Ids::AddRhinestone, 1}, {Ids::AddRhinestoneCorner, 1}, {Ids::DeleteRhinestoneCorner, 1}},
         "&Properties...=1007, -, Add Rhinestone=1077, Add Corner Bead=1080, Delete Corner Bead=1081"},
    };
    apptest::StartedApp app;
    auto* w = app.openWindow<UnifiedWindow>(PString("Clients.tvx"));
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One window serves all cases, so each call must build the menu afresh. Rows left over
        // from the case before would show up in the comparison.
        OfferingSession session(c.offered);
        w->showStitchClientMenu(&session);
        ASSERT_TRUE(w->getPopupMenu().isValid());
        // The window's menu is a holder; the rows are in its first sub-menu.
        EXPECT_EQ(stitchClientMenuRows(w->getPopupMenu().getSubMenu(0)), c.shown);
    }
}

TEST(StitchClientMenu, WithoutASessionTheMenuLastPreparedStays) {
    apptest::StartedApp app;
    auto* w = app.openWindow<UnifiedWindow>(PString("Clients.tvx"));
    OfferingSession session({{Ids::Delete, 1}});
    w->showStitchClientMenu(&session);
    // The null session neither clears nor rebuilds the menu: the Delete row from the call before
    // is still there, and so are the two leading rows.
    w->showStitchClientMenu(nullptr);
    EXPECT_EQ(stitchClientMenuRows(w->getPopupMenu().getSubMenu(0)), "&Properties...=1007, -, Delete=1025");
}

}  // namespace
