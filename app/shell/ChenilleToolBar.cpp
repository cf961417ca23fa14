/*
 * Makes one entry tool for each chenille command and links it to the tools that follow it.
 * makeTool picks the stitch factories, hands the new tool to the application, registers its
 * settings under a tool type and gives it its sequence. Entry tools are made anew on each call and
 * returned as plain pointers, while the sequence tools are made once and stay owned by the bar.
 * The entry tools point into the bar's console and workspace, so they must not be used after the
 * bar is gone.
 */
#include "shell/ChenilleToolBar.h"
#include "pathtools/PathSegSetEntryTool.h"
#include "pathtools/PathSegSetExitTool.h"
#include "pathtools/PathSegSetFillAngleTool.h"
#include "pathtools/PathSegTool.h"
#include "resources/ToolBarResource.h"
#include "shell/QLNApp.h"
#include "shell/StaticGlobals.h"

namespace {
const ToolBarResource kChenilleToolBarResource(9040, 9041, {333, 334, 335, 336});
// These ids must agree with the cases in makeTool: a command listed here without a case there
// would get a tip text but no tool.
const ListedToolBar::Command kChenilleToolBarCommands[] = {{333, 325}, {334, 320}, {335, 318}, {336, 319}, {0, 0}};

// A bar builds its buttons once; should a command come again, the sequence
// tool made the first time is kept.
template <class Tool, class... Args>
PTool* makeOnce(std::unique_ptr<PTool>& held, Args... args) {
    // The arguments count only the first time. A fill angle tool that is already held keeps the
    // settings it was made with, even if the contexts have changed since.
    if (!held) held = std::make_unique<Tool>(args...);
    return held.get();
}
}  // namespace

ChenilleToolBar::ChenilleToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth,
                                 int buttonHeight)
    : ListedToolBar(parent, caption, kChenilleToolBarResource.getSmallId(), kChenilleToolBarResource.getLargeId(), x, y,
                    buttonWidth, buttonHeight, kChenilleToolBarCommands),
      paths_(parent) {}

ChenilleToolBar::~ChenilleToolBar() {
    // These are the four types that makeTool registers; a type added there has to be added here
    // too.
    deregisterSettings({5, 6, 14, 15});
    // This runs before the members are destroyed, so the pointers compared with the registry still
    // belong to living tools.
    for (const std::unique_ptr<PTool>& tool : sequence_) forgetInRegistry({tool.get()});
}

PTool* ChenilleToolBar::getSequenceTool(int i) const {
    // The range is checked before the cast, so a negative index gives null instead of a huge array
    // index.
    return i >= 0 && i < kSequenceTools ? sequence_[static_cast<size_t>(i)].get() : nullptr;
}

PTool* ChenilleToolBar::makeTool(int commandId, PString& tip) {
    // The bar keeps its tools in the application's registry: without the
    // application it makes none.
    auto* app = dynamic_cast<QLNApp*>(getApp());
    if (!app || !findCommand(commandId)) return nullptr;
    IToolApp* corvaneApp = getToolApp();
    PTool* def = corvaneApp ? corvaneApp->getDefaultTool() : nullptr;
    PProfileWorkstationContext* ws = app->getWorkstationContext();
    PProfileDesignContext* dc = app->getDesignContext();
    // The settings are read when the tool is made, and a missing context counts as 0.
    int rightClick = ws ? ws->isRightClickCurvePoint() : 0;
    int generate = dc ? dc->getGenerateOnBeadEdit() : 0;

    tipText(commandId, tip);
    // The four entry tools are built alike and differ only in their factories; all share the bar's
    // one console and workspace.
    auto entryTool = [&](StitchClientFactory* factory, StitchClientPostProcessFactory* post) {
        return new PathSegTool(&paths_.console, &paths_.workspace, factory, 1, post, 0, rightClick, 0, 0, 0);
    };
    auto setUp = [](PTool* tool, int type) {
        tool->setToolType(type);
        registerSettings(tool, {type});
    };
    // The list keeps the order given, so the entry point tool comes before the exit point tool,
    // and the fill angle tool last.
    auto sequenceOf = [](std::initializer_list<PTool*> members) {
        PList<PTool*> list;
        for (PTool* m : members) list.add(m);
        return list;
    };

    PTool* tool = nullptr;
    switch (commandId) {
    case 333: {
        tool = entryTool(getStitchClientFactory(SCT_Latticechen), getStitchClientPostProcessFactory(SCT_Latticechen));
        app->setChenilleTool(tool);
        setUp(tool, 5);
        PTool* entryPoint = makeOnce<PathSegSetEntryTool>(sequence_[ChenilleEntry], 0, 0, 0);
        PTool* exitPoint = makeOnce<PathSegSetExitTool>(sequence_[ChenilleExit], 0, 1, 0);
        PTool* fillAngle = makeOnce<PathSegSetFillAngleTool>(sequence_[ChenilleFillAngle], 0, generate, rightClick);
        // The application gets the same fill angle tool that stands in the sequence, not a second
        // one.
        app->setNewFillAngleTool(fillAngle);
        tool->setToolSequence(sequenceOf({entryPoint, exitPoint, fillAngle}));
        break;
    }
    case 334: {
        tool = entryTool(getStitchClientFactory(SCT_Spirochen), getStitchClientPostProcessFactory(SCT_Spirochen));
        app->setSpiroChenilleTool(tool);
        setUp(tool, 6);
        PTool* entryPoint = makeOnce<PathSegSetEntryTool>(sequence_[SpiroEntry], 1, 0, 0);
        PTool* exitPoint = makeOnce<PathSegSetExitTool>(sequence_[SpiroExit], 1, 0, 0);
        tool->setToolSequence(sequenceOf({entryPoint, exitPoint}));
        break;
    }
    case 335:
        tool = entryTool(getStitchClientFactory(SCT_Chain), getStitchClientPostProcessFactory(SCT_Chain));
        app->setChainWalkTool(tool);
        setUp(tool, 14);
        tool->setToolSequence(sequenceOf({makeOnce<PathSegSetEntryTool>(sequence_[ChainEntry], 1, 0, 0)}));
        break;
    case 336:
        tool = entryTool(getStitchClientFactory(SCT_Moss), getStitchClientPostProcessFactory(SCT_Moss));
        app->setMossWalkTool(tool);
        setUp(tool, 15);
        tool->setToolSequence(sequenceOf({makeOnce<PathSegSetEntryTool>(sequence_[MossEntry], 1, 0, 0)}));
        break;
    }
    // Without a default tool the next tool is left as the constructor set it.
    if (tool && def) tool->setNextTool(def);
    return tool;
}
