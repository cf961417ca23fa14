#include "designwin/VorPathUserConsole.h"
#include "pathtools/PathSegTools.h"
#include "resources/ToolBarResource.h"
#include "shell/ApplicationToolBars.h"
#include "shell/QLNApp.h"
#include "shell/StaticGlobals.h"

namespace {
const ToolBarResource kResource(9040, 9041, {333, 334, 335, 336});
const ListedToolBar::Command kCommands[] = {{333, 325}, {334, 320}, {335, 318}, {336, 319}, {0, 0}};
}  // namespace

ChenilleToolBar::ChenilleToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth,
                                 int buttonHeight)
    : ListedToolBar(parent, caption, kResource.getSmallId(), kResource.getLargeId(), x, y, buttonWidth, buttonHeight,
                    kCommands),
      console_(std::make_unique<VorPathUserConsole>(parent)),
      workspace_(std::make_unique<DesignWinPathWorkspace>(parent)) {}

ChenilleToolBar::~ChenilleToolBar() {
    deregisterSettings({5, 6, 14, 15});
    forgetInRegistry(
        {chenilleEntry_, chenilleExit_, spiroEntry_, spiroExit_, mossEntry_, chainEntry_, chenilleFillAngle_});
    for (PTool** t :
         {&chenilleEntry_, &chenilleExit_, &spiroEntry_, &spiroExit_, &mossEntry_, &chainEntry_, &chenilleFillAngle_}) {
        delete *t;
        *t = nullptr;
    }
}

PTool* ChenilleToolBar::getSequenceTool(int i) const {
    const PTool* const tools[] = {chenilleEntry_, chenilleExit_, spiroEntry_,       spiroExit_,
                                  mossEntry_,     chainEntry_,   chenilleFillAngle_};
    return i >= 0 && i < 7 ? const_cast<PTool*>(tools[i]) : nullptr;
}

PTool* ChenilleToolBar::createTool(int commandId, PString& tip) {
    // The bar keeps its tools in the application's registry: without the
    // application it makes none.
    auto* app = dynamic_cast<QLNApp*>(getApp());
    if (!app || !findCommand(commandId)) return nullptr;
    IToolApp* corvaneApp = getToolApp();
    PTool* def = corvaneApp ? corvaneApp->getDefaultTool() : nullptr;
    PProfileWorkstationContext* ws = app->getWorkstationContext();
    PProfileDesignContext* dc = app->getDesignContext();
    int rightClick = ws ? ws->isRightClickCurvePoint() : 0;
    int generate = dc ? dc->getGenerateOnBeadEdit() : 0;

    tipText(commandId, tip);
    auto entryTool = [&](StitchClientFactory* factory, StitchClientPostProcessFactory* post) {
        return new PathSegTool(console_.get(), workspace_.get(), factory, 1, post, 0, rightClick, 0, 0, 0);
    };
    auto setUp = [](PTool* tool, int type) {
        tool->setToolType(type);
        registerSettings(tool, {type});
    };
    // A bar builds its buttons once; should a command come again, its
    // sequence tools are reused rather than leaked.
    auto make = [](PTool*& member, PTool* fresh) {
        if (member)
            delete fresh;
        else
            member = fresh;
        return member;
    };

    PTool* tool = nullptr;
    switch (commandId) {
    case 333: {
        tool = entryTool(&gLatticechenStitchClientFactory, &gLatticechenStitchClientPostProcessFactory);
        app->setChenilleTool(tool);
        setUp(tool, 5);
        make(chenilleEntry_, new PathSegSetEntryTool(0, 0, 0));
        make(chenilleExit_, new PathSegSetExitTool(0, 1, 0));
        make(chenilleFillAngle_, new PathSegSetFillAngleTool(0, generate, rightClick));
        app->setNewFillAngleTool(chenilleFillAngle_);
        PList<PTool*> sequence;
        sequence.add(chenilleEntry_);
        sequence.add(chenilleExit_);
        sequence.add(chenilleFillAngle_);
        tool->setToolSequence(sequence);
        break;
    }
    case 334: {
        tool = entryTool(&gSpirochenStitchClientFactory, &gSpirochenStitchClientPostProcessFactory);
        app->setSpiroChenilleTool(tool);
        setUp(tool, 6);
        make(spiroEntry_, new PathSegSetEntryTool(1, 0, 0));
        make(spiroExit_, new PathSegSetExitTool(1, 0, 0));
        PList<PTool*> sequence;
        sequence.add(spiroEntry_);
        sequence.add(spiroExit_);
        tool->setToolSequence(sequence);
        break;
    }
    case 335: {
        tool = entryTool(&gChainStitchClientFactory, &gChainStitchClientPostProcessFactory);
        app->setChainWalkTool(tool);
        setUp(tool, 14);
        make(chainEntry_, new PathSegSetEntryTool(1, 0, 0));
        PList<PTool*> sequence;
        sequence.add(chainEntry_);
        tool->setToolSequence(sequence);
        break;
    }
    case 336: {
        tool = entryTool(&gMossStitchClientFactory, &gMossStitchClientPostProcessFactory);
        app->setMossWalkTool(tool);
        setUp(tool, 15);
        make(mossEntry_, new PathSegSetEntryTool(1, 0, 0));
        PList<PTool*> sequence;
        sequence.add(mossEntry_);
        tool->setToolSequence(sequence);
        break;
    }
    }
    if (tool && def) tool->setNextTool(def);
    return tool;
}
