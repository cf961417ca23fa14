// The outline layer's commands on stitch clients: the action a picked bead or
// line gets from the stitch-client menu, the Steil border around fills, the
// wave punch tool, Modify Text, and the ending of the group tools the window
// started.
#include "corvane/PMetaCmd.h"
#include "corvane/PTool.h"
#include "corvane/PToolWin.h"
#include "corvane/PathSegStitchClientActionCommand.h"
#include "corvane/StitchClientBaseCommandSession.h"
#include "designwin/PCanvas.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PathSegGlobals.h"
#include "jorlane/StitchClient.h"
#include "jorlane/StitchClientCommandId.h"
#include "outlinewin/CommandHandOver.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/OutlineSeams.h"
#include "rastock/NeedleActions.h"
#include "tamsic/tamsic.h"
#include <algorithm>
#include <memory>
#include <set>

namespace {

// A stitch-client menu id, the client command it stands for, and whether the
// action regenerates the stitches (R), first sets the sequins' fit to line
// to "Manual" (S), and empties the window's pick of client points (P).
struct DozClientActionRow {
    int id;
    StitchClientCommandId command;
    int regenerate, fitSequins, resetPick;
};
using DozClientCid = StitchClientCommandId;
const DozClientActionRow kDozClientActionRows[] = {
    {1025, DozClientCid::Delete, 0, 0, 0},
    {1026, DozClientCid::SetEntry, 0, 0, 0},
    {1027, DozClientCid::SetAngleLine, 0, 0, 0},
    {1028, DozClientCid::SetShortenCornerLine, 0, 0, 0},
    {1029, DozClientCid::SetMiteredCornerLine, 0, 0, 0},
    {1030, DozClientCid::SetHandSewCornerLine, 0, 0, 0},
    {1031, DozClientCid::SetCappedCornerLine, 0, 0, 0},
    {1032, DozClientCid::SetMitered2CornerLine, 0, 0, 0},
    {1033, DozClientCid::SetCapped2CornerLine, 0, 0, 0},
    {1034, DozClientCid::AddAngleLine, 0, 0, 0},
    {1035, DozClientCid::SetAngle000, 0, 0, 0},
    {1036, DozClientCid::SetAngle045, 0, 0, 0},
    {1037, DozClientCid::SetAngle090, 0, 0, 0},
    {1038, DozClientCid::SetAngle135, 0, 0, 0},
    {1039, DozClientCid::SetAngle180, 0, 0, 0},
    {1040, DozClientCid::SetAngle225, 0, 0, 0},
    {1041, DozClientCid::SetAngle270, 0, 0, 0},
    {1042, DozClientCid::SetAngle315, 0, 0, 0},
    {1049, DozClientCid::SwapEastWest, 0, 0, 0},
    {1068, DozClientCid::SetJump, 0, 0, 0},
    {1069, DozClientCid::SetStitch, 0, 0, 0},
    {1073, DozClientCid::DefineAngle, 0, 0, 0},
    {1075, DozClientCid::AddSequin1, 1, 1, 1},
    {1076, DozClientCid::DeleteSequin, 1, 1, 1},
    {1077, DozClientCid::AddRhinestone, 1, 0, 0},
    {1078, DozClientCid::DeleteRhinestone, 1, 0, 0},
    {1080, DozClientCid::AddRhinestoneCorner, 1, 0, 0},
    {1081, DozClientCid::DeleteRhinestoneCorner, 1, 0, 0},
    {1082, DozClientCid::SetSequin1, 1, 1, 0},
    {1083, DozClientCid::SetSequin2, 1, 1, 0},
    {1084, DozClientCid::SetSequin1_2, 1, 1, 0},
    {1085, DozClientCid::SetSequin2_1, 1, 1, 0},
    {1090, DozClientCid::AddSequin2, 1, 1, 1},
    {1091, DozClientCid::AddSequin1_2, 1, 1, 1},
    {1092, DozClientCid::AddSequin2_1, 1, 1, 1},
    {1094, DozClientCid::DeleteWave, 0, 0, 0},
    {1096, DozClientCid::DeleteAllWaves, 0, 0, 0},
};

DozClientActionRow dozClientActionRow(int id) {
    for (const DozClientActionRow& row : kDozClientActionRows)
        if (row.id == id) return row;
    return {id, DozClientCid::Null, 0, 0, 0};
}

// The sequins' fit-to-line choice an edited sequin keeps: "Manual".
constexpr int kDozSequinFitManual = 3;
// The font type of the monogram fonts.
constexpr int kDozMonogramFontType = 4;

// The setting change that makes the sequin client's fit to line "Manual"
// before a sequin is edited by hand, or null when it is so already (or has
// no such setting).
PCommand* dozSequinFitToManual(DozWin& window, StitchClientBase& client) {
    if (client.getClientType() != SCT_Sequin) return nullptr;
    PList<PSetting*> own;
    client.getSettingList(own);
    PSetting* fit = nullptr;
    for (PSetting* s : own)
        if (s && s->getLabel() && *s->getLabel() == gSequinFitToLineType) fit = s;
    if (!fit || fit->getSelectedInd() == kDozSequinFitManual) return nullptr;
    std::unique_ptr<PSetting> manual(fit->copy());
    if (!manual || manual->setSelectedInd(kDozSequinFitManual) != 0) return nullptr;
    const auto& make = outlineSeams().makeSetCmd;
    return make ? make(&window, *manual, fit) : nullptr;
}

}  // namespace

void DozWin::setActiveStitchClient(StitchClientBaseCommandSession* session,
                                   const PHashablePointer<StitchClientBase>& client, PathSeg* segment) {
    pendingSession_.reset(session);
    pendingClient_ = client;
    pendingSegment_ = segment;
}

void DozWin::runStitchClientAction(int id) {
    // The pick is used once, whatever comes of it.
    std::unique_ptr<StitchClientBaseCommandSession> session = std::move(pendingSession_);
    StitchClientBase* client = pendingClient_.get();
    PathSeg* segment = pendingSegment_;
    pendingClient_ = PHashablePointer<StitchClientBase>();
    pendingSegment_ = nullptr;
    if (!session) return;
    const DozClientActionRow row = dozClientActionRow(id);
    if (row.command == DozClientCid::DeleteAllWaves) {
        PList<StitchClientBaseAction*> actions;
        int second = 0;
        session->createActions(*this, row.command, actions, second);
        if (!segment || !client) {
            for (StitchClientBaseAction* action : actions) delete action;
            return;
        }
        // One step, one child a wave; an empty step too, so that the person
        // sees the command was taken.
        auto* step = new PMetaCmd(this);
        for (StitchClientBaseAction* action : actions)
            if (action)
                step->addCommand(PHandle<PCommand>(new PathSegStitchClientActionCommand(
                    *this, *segment, *client, action, 0, row.regenerate, row.regenerate, row.resetPick)));
        outlinewin::handOverCommand(*this, step);
        return;
    }
    StitchClientBaseAction* action = nullptr;
    int second = 0;
    session->createAction(*this, row.command, action, second);
    if (!action) return;
    if (!segment || !client) {
        delete action;
        return;
    }
    auto* step = new PMetaCmd(this);
    if (row.fitSequins)
        if (PCommand* fit = dozSequinFitToManual(*this, *client)) step->addCommand(PHandle<PCommand>(fit));
    step->addCommand(PHandle<PCommand>(new PathSegStitchClientActionCommand(
        *this, *segment, *client, action, 0, row.regenerate, row.regenerate, row.resetPick)));
    outlinewin::handOverCommand(*this, step);
}

int DozWin::addSteilBorder(PEvent&) {
    PSelection* selection = getSelection(0);
    if (!selection || selection->getNumSegments() == 0) return 1;
    for (GenericSegment* s : selection->getSegments()) {
        if (!s || !s->isPathSeg()) return 1;
        const auto* path = static_cast<PathSeg*>(s);
        if (path->getNumClients() != 1 || !path->getClient(0).get() ||
            path->getClient(0)->getClientType() != SCT_ComplexFill)
            return 1;
    }
    StitchClientFactory* factory = nullptr;
    if (PathSegGlobals::theSCTFactoryRegistry.getFactory(StitchClientType(SCT_Steil), factory) != 0 || !factory)
        return 1;
    auto* design = dynamic_cast<UnifiedDesign*>(getGenericSegDesign());
    const auto& makeList = outlineSeams().makeStitchClientListCmd;
    if (!design || !makeList) return 1;
    auto* step = new PMetaCmd(this);
    for (GenericSegment* s : selection->getSegments()) {
        auto* segment = static_cast<PathSeg*>(s);
        std::unique_ptr<StitchClientPath> path = segment->getStitchClientPath();
        if (!path) continue;
        // The border starts and ends where the fill stops, so that nothing
        // jumps between them.
        DPoint stop;
        StitchClientQuery_GetStop query(stop);
        if (segment->getClient(0)->query(query) != 0) continue;
        StitchClientPathPosition at;
        if (path->getNearestPosition(stop, at) != 0) continue;
        std::unique_ptr<StitchClientBase> made(factory->createClient(*path));
        if (!made) continue;
        // A new border takes the values the Steil tools show now.
        if (const PList<PSetting*>* registered =
                PathSegGlobals::theTTSettingListRegistry.getSettingList(toolTypeOfClientType(SCT_Steil))) {
            PList<PSetting*> own;
            made->getSettingList(own);
            DefaultMatchedAction copyValue;
            matchSetting(own, *registered, copyValue);
        }
        delete made->applyAction(NeedleStitchClientAction::SetEntryPointAction(at, stop, 1, -1));
        delete made->applyAction(NeedleStitchClientAction::SetExitPointAction(at, stop, 1));
        // The design keeps the client; the list command only names it.
        StitchClientBase* border = design->adoptStitchClient(std::move(made));
        PathSeg::StitchClientList list = segment->getStitchClients();
        list.add(PHashablePointer<StitchClientBase>(border));
        const std::set<PHashablePointer<StitchClientBase>> added{PHashablePointer<StitchClientBase>(border)}, none;
        if (PCommand* change = makeList(this, segment, list, added, none)) step->addCommand(PHandle<PCommand>(change));
    }
    // Logged also when every segment was passed over: the step shows the
    // command was taken.
    outlinewin::handOverCommand(*this, step);
    return 1;
}

int DozWin::startWavePunchTool(PEvent&) {
    IToolApp* app = getToolApp();
    IToolRegistry* registry = getToolRegistry();
    PTool* wave = registry ? registry->getDogstitchWaveTool() : nullptr;
    if (app && wave) app->setCurrentTool(wave);
    return 1;
}

int DozWin::autoSatinCommand(PEvent&) {
    autoSatin();
    return 0;
}

int DozWin::ignoreCommand(PEvent&) { return 0; }

int DozWin::modifyText(PEvent&) {
    PSelection* selection = getSelection(0);
    if (!selection || selection->getNumSegments() != 1) return 1;
    GenericSegment* only = selection->getSegments()[0];
    auto* text = only && only->isTextSeg() ? dynamic_cast<PGTextBase*>(only) : nullptr;
    const auto& ask = outlineSeams().runModifyTextDialog;
    if (!text || !ask) return 1;
    PList<PSetting*> texts;
    text->getTextSettings(texts);
    const int type = text->getTextType();
    OutlineSeams::TextDialog dialog = OutlineSeams::TextDialog::Monogram;
    // A monogram in a monogram font (font type 4) has its letters and
    // decorations; one in another font is a line of text.
    if (type == 0 || type == 1 || (type == 4 && text->getFontType() != kDozMonogramFontType))
        dialog = OutlineSeams::TextDialog::OneLine;
    else if (type == 3)
        dialog = OutlineSeams::TextDialog::Lines;
    else if (type == 2)
        dialog = OutlineSeams::TextDialog::Circle;
    PList<PString> strings;
    const int offered = dialog == OutlineSeams::TextDialog::OneLine ? 1
                        : dialog == OutlineSeams::TextDialog::Lines ? texts.length()
                                                                    : 2;
    for (int j = 0; j < offered && j < texts.length(); ++j) strings.add(texts[j] ? texts[j]->getString() : PString());
    if (dialog != OutlineSeams::TextDialog::Lines)
        while (strings.length() < offered) strings.add(PString());
    const int answer = ask(this, dialog, strings);
    // The segment's own settings of each text's label, in order: a text's
    // setting is the first of its label not yet taken.
    PList<PSetting*> held;
    only->getAllSettingList(held);
    std::vector<bool> taken(static_cast<size_t>(held.length()), false);
    auto* step = new PMetaCmd(this);
    const auto& make = outlineSeams().makeSetCmd;
    for (int j = 0; answer != 2 && j < texts.length(); ++j) {
        PSetting* now = texts[j];
        if (!now) continue;
        PSetting* target = nullptr;
        for (int k = 0; k < held.length() && !target; ++k)
            if (!taken[size_t(k)] && held[k] && held[k]->getLabel() && now->getLabel() &&
                *held[k]->getLabel() == *now->getLabel()) {
                taken[size_t(k)] = true;
                target = held[k];
            }
        std::unique_ptr<PSetting> edited(now->copy());
        if (!edited) continue;
        edited->setString(j < strings.length() ? strings[j] : PString());
        if (edited->isEqual(*now) || !target || !make) continue;
        if (PCommand* set = make(this, *edited, target)) step->addCommand(PHandle<PCommand>(set));
    }
    for (PSetting* s : texts) delete s;
    if (step->getCommandCount() > 0)
        outlinewin::handOverCommand(*this, step);
    else
        delete step;
    return 1;
}

// ---- the tools the window started ----

namespace {
// Whether the application still names the tool: current, the tool before,
// a sequence's head or the default tool.
bool dozToolNamedByApp(IToolApp* app, PTool* tool) {
    if (!app || !tool) return false;
    return app->getCurrentTool() == tool || app->getPreviousTool() == tool || app->getSequenceHead() == tool ||
           app->getPreviousSequenceHead() == tool || app->getDefaultTool() == tool;
}
}  // namespace

void DozWin::retireOwnedTool() {
    if (!ownedTool_) return;
    IToolApp* app = getToolApp();
    PTool* owned = ownedTool_.get();
    if (app && app->getCurrentTool() == owned) {
        // It ends as after its work: what comes after it takes over.
        PTool* next = owned->getNextSequenceTool(app);
        if (!next || next == owned) next = app->getDefaultTool();
        if (next == owned) next = nullptr;
        app->setCurrentTool(next);
    }
    if (dozToolNamedByApp(app, owned))
        keptTools_.push_back(std::move(ownedTool_));
    else
        ownedTool_.reset();
}

void DozWin::freeUnreferencedTools() {
    IToolApp* app = getToolApp();
    keptTools_.erase(
        std::remove_if(keptTools_.begin(), keptTools_.end(),
                       [app](const std::unique_ptr<PTool>& t) { return !dozToolNamedByApp(app, t.get()); }),
        keptTools_.end());
}
