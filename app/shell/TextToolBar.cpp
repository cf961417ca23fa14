/*
 * Creates the lettering tools on demand, one for each command of the bar. The constructor hands
 * the base class the small and large resource ids and the command table; makeTool looks the
 * command up in that table, creates the tool, gives it a type, registers its setting lists and
 * stores it in the application's slot. The destructor withdraws the setting lists again.
 */
#include "shell/TextToolBar.h"
#include "resources/ToolBarResource.h"
#include "shell/QLNApp.h"
#include "texttools/P3Letter.h"
#include "texttools/PArc.h"
#include "texttools/PCircle.h"
#include "texttools/PGFillTool.h"
#include "texttools/PGTextTool.h"

namespace {
const ToolBarResource kTextToolBarResource(9131, 9132, {296, 297, 298, 299, 300, 301});
// Command id and tip string id; the pair of zeros ends the table.
const ListedToolBar::Command kTextToolBarCommands[] = {{296, 588}, {297, 848}, {298, 851}, {299, 849},
                                                       {300, 852}, {301, 58},  {0, 0}};
}  // namespace

TextToolBar::TextToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight)
    : ListedToolBar(parent, caption, kTextToolBarResource.getSmallId(), kTextToolBarResource.getLargeId(), x, y,
                    buttonWidth, buttonHeight, kTextToolBarCommands) {}

// The union of the list numbers registered in makeTool, withdrawn whichever tools were made. A
// number added to a case there must be added here too.
TextToolBar::~TextToolBar() { deregisterSettings({51, 36, 37, 38, 43, 35}); }

PTool* TextToolBar::makeTool(int commandId, PString& tip) {
    auto* app = dynamic_cast<QLNApp*>(getApp());
    // An unknown command or another kind of application leaves the tip untouched.
    if (!app || !findCommand(commandId)) return nullptr;
    PTool* def = app->getDefaultTool();
    tipText(commandId, tip);
    PTool* tool = nullptr;
    switch (commandId) {
    case 296:
        tool = new PGTextTool(0);
        tool->setToolType(51);
        registerSettings(tool, {51});
        app->setTextTool(tool);
        break;
    case 297:
        // Commands 297 and 301 share this class and type 51; the constructor argument (1 or 0) and
        // the second list (36 or 35) tell them apart.
        tool = new PGFillTool(1);
        tool->setToolType(51);
        registerSettings(tool, {51, 36});
        app->setLineVerticalTextTool(tool);
        break;
    case 298:
        tool = new PArc;
        tool->setToolType(37);
        registerSettings(tool, {37});
        app->setArcTextTool(tool);
        break;
    case 299:
        tool = new PCircle;
        tool->setToolType(38);
        registerSettings(tool, {38});
        app->setCircleTextTool(tool);
        break;
    case 300:
        tool = new P3Letter;
        tool->setToolType(43);
        registerSettings(tool, {43});
        app->setMonogramTool(tool);
        break;
    case 301:
        tool = new PGFillTool(0);
        tool->setToolType(51);
        registerSettings(tool, {51, 35});
        app->setLineAngleTextTool(tool);
        break;
    }
    if (tool && def) tool->setNextTool(def);
    return tool;
}
