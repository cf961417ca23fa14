// The context menu of a stitch client (a bead, an angle line, a sequin, a
// rhinestone, a wave): the commands the picked client's session offers, in
// the session's order, each greyed when the session offers it as not
// available. The chosen command comes back to the outline layer's command
// handler, which applies it to the pending stitch-client session.
#include "corvane/StitchClientBaseCommandSession.h"
#include "jorlane/StitchClientCommandId.h"
#include "kestrow/PMenu.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/DozWin.h"
#include "win32/menu.h"
#include <memory>

namespace {

constexpr const char* kStitchClientMenuName = "STITCHCLIENTMENU";
constexpr int kStitchClientMenuCmdProperties = 1007;

constexpr UINT STITCHCLIENTMENU_S = MF_SEPARATOR, STITCHCLIENTMENU_P = MF_POPUP;
const MenuTemplateItem kStitchClientMenuItems[] = {
    {0, kStitchClientMenuCmdProperties, "&Properties...", nullptr, 0},
    {STITCHCLIENTMENU_S, 0, nullptr, nullptr, 0},
};
const MenuTemplateItem kStitchClientMenuBar[] = {{STITCHCLIENTMENU_P, 0, "StitchClient", kStitchClientMenuItems, 2}};

const bool kStitchClientMenuResources = [] {
    platform::resources::addMenuTemplate(kStitchClientMenuName, MenuTemplate{kStitchClientMenuBar, 1});
    return true;
}();

// Where an offered command's item goes.
enum class StitchClientItemPlace { Popup, NewSequinMenu, SequinMenu };

// One row of the menu's map: the session's command, the item's text (its
// string and the English text, used when the string table lacks it), the
// menu id and where it goes.
struct StitchClientItemRow {
    StitchClientCommandId command;
    int text;
    const char* english;
    int menuId;
    StitchClientItemPlace place;
};

constexpr auto kPopup = StitchClientItemPlace::Popup;
using Ids = StitchClientCommandId;
// The "Add Sequin" sub-menu's own caption.
constexpr int kStitchClientMenuAddSequinText = 3587;
constexpr const char* kStitchClientMenuAddSequinEnglish = "Add Sequin";

// The waves' rows apply each on its own; of the rest only the first that
// matches.
const StitchClientItemRow kStitchClientWaveRows[] = {
    {Ids::DeleteWave, 4185, "Delete Wave", 1094, kPopup},
    {Ids::DeleteAllWaves, 4241, "Delete All Waves", 1096, kPopup},
};
const StitchClientItemRow kStitchClientChainRows[] = {
    {Ids::Delete, 1346, "Delete", 1025, kPopup},
    {Ids::SwapEastWest, 1648, "Swap beads", 1049, kPopup},
    {Ids::SetEntry, 1347, "Set entry point", 1026, kPopup},
    {Ids::AddAngleLine, 1353, "Add Angle Line", 1034, kPopup},
    {Ids::SetAngle000, 1354, "Set angle to 0", 1035, kPopup},
    {Ids::SetAngle045, 1355, "Set angle to 45", 1036, kPopup},
    {Ids::SetAngle090, 1356, "Set angle to 90", 1037, kPopup},
    {Ids::SetAngle135, 1357, "Set angle to 135", 1038, kPopup},
    {Ids::SetAngle180, 1358, "Set angle to 180", 1039, kPopup},
    {Ids::SetAngle225, 1359, "Set angle to 225", 1040, kPopup},
    {Ids::SetAngle270, 1360, "Set angle to 270", 1041, kPopup},
    {Ids::SetAngle315, 1361, "Set angle to 315", 1042, kPopup},
    // Its number names another text in this program's table.
    {Ids::DefineAngle, 0, "Define Angle...", 1073, kPopup},
    {Ids::SetStitch, 2272, "Set to Stitch", 1069, kPopup},
    {Ids::SetJump, 2271, "Set to Jump", 1068, kPopup},
    {Ids::AddSequin1, 3892, "Sequin 1", 1075, StitchClientItemPlace::NewSequinMenu},
    {Ids::AddSequin2, 3893, "Sequin 2", 1090, StitchClientItemPlace::SequinMenu},
    {Ids::AddSequin1_2, 3894, "Sequin 1-2", 1091, StitchClientItemPlace::SequinMenu},
    {Ids::AddSequin2_1, 3895, "Sequin 2-1", 1092, StitchClientItemPlace::SequinMenu},
    {Ids::DeleteSequin, 3588, "Delete Sequin", 1076, kPopup},
    {Ids::SetSequin1, 3897, "Set to Sequin 1", 1082, kPopup},
    {Ids::SetSequin2, 3898, "Set to Sequin 2", 1083, kPopup},
    {Ids::SetSequin1_2, 3899, "Set to Sequin 1-2", 1084, kPopup},
    {Ids::SetSequin2_1, 3900, "Set to Sequin 2-1", 1085, kPopup},
    {Ids::AddRhinestone, 3684, "Add Rhinestone", 1077, kPopup},
    {Ids::DeleteRhinestone, 3711, "Delete Rhinestone", 1078, kPopup},
    {Ids::AddRhinestoneCorner, 3829, "Add Corner Bead", 1080, kPopup},
    {Ids::DeleteRhinestoneCorner, 3830, "Delete Corner Bead", 1081, kPopup},
    {Ids::SetAngleLine, 1348, "Convert to Angle Line", 1027, kPopup},
    {Ids::SetShortenCornerLine, 1349, "Convert to Auto-Turn Corner line", 1028, kPopup},
    {Ids::SetMiteredCornerLine, 1350, "Convert to Mitered Corner line", 1029, kPopup},
    {Ids::SetHandSewCornerLine, 1351, "Convert to Hand Sewn Corner line", 1030, kPopup},
    {Ids::SetCappedCornerLine, 1352, "Convert to Capped Corner line", 1031, kPopup},
};

PString stitchClientMenuText(int id, const char* english) {
    PStringResManager* strings = getStringResManager();
    PString text = id && strings ? strings->get(id) : PString();
    return text.isEmpty() ? PString(english) : text;
}

// Appends the item to the menu, greyed when not available.
void addStitchClientItem(PMenu& menu, const StitchClientItemRow& row, int available) {
    menu.addString(row.menuId, stitchClientMenuText(row.text, row.english));
    if (!available) menu.grayItem(menu.getMenuItemCount() - 1, MF_BYPOSITION);
}

}  // namespace

void DozWin::showStitchClientMenu(StitchClientBaseCommandSession* session) {
    (void)kStitchClientMenuResources;
    if (!session) return;
    PMenu& menu = getPopupMenu();
    if (!menu.loadMenu(nullptr, kStitchClientMenuName)) return;
    PMenu popup;
    popup.attachMenu(menu.getSubMenu(0));
    StitchClientCommandList offered;
    session->addCommandIds(offered);
    // The "Add Sequin" sub-menu exists from the first AddSequin1 on; the
    // other sequin-adding commands only add to it.
    std::unique_ptr<PMenu> sequins;
    for (const StitchClientCommandEntry& entry : offered) {
        for (const StitchClientItemRow& row : kStitchClientWaveRows)
            if (entry.first == row.command) addStitchClientItem(popup, row, entry.second);
        for (const StitchClientItemRow& row : kStitchClientChainRows) {
            if (entry.first != row.command) continue;
            if (row.place == StitchClientItemPlace::NewSequinMenu) {
                auto made = std::make_unique<PMenu>();
                made->create();
                popup.addMenu(made.get(),
                              stitchClientMenuText(kStitchClientMenuAddSequinText, kStitchClientMenuAddSequinEnglish));
                sequins = std::move(made);
            }
            if (row.place == StitchClientItemPlace::Popup)
                addStitchClientItem(popup, row, entry.second);
            else if (sequins)
                addStitchClientItem(*sequins, row, entry.second);
            break;
        }
    }
}
