// The outline layer's command handler and the commands it runs itself.
#include "besko/PQuantity.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PTool.h"
#include "designwin/PCanvas.h"
#include "dialogs/AppMessageBox.h"
#include "dialogs/MoveDlg.h"
#include "dialogs/PAlignDlg.h"
#include "dialogs/RotateDlg.h"
#include "fosmere/SegConvert.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/AvrgDialog.h"
#include "outlinewin/CombineKinds.h"
#include "outlinewin/CommandHandOver.h"
#include "outlinewin/ConversionPresetIds.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "tamsic/PatternLibraries.h"
#include "tamsic/Sequins.h"
#include "win32/files.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {
constexpr int kDozWinCommandsCmdPowerCopy = 1001, kDozWinCommandsCmdReflect = 1005, kDozWinCommandsCmdOffset = 32771;
constexpr int kDozWinCommandsCmdDuplicate = 1000, kCmdMoveByDistance = 32776, kDozWinCommandsCmdAlign = 32770,
              kDozWinCommandsCmdPowerEdit = 1002, kDozWinCommandsCmdCircularCopy = 32803,
              kDozWinCommandsCmdReduceNodes = 32806;
constexpr int kDozWinCommandsCmdPaste = 1009, kDozWinCommandsCmdCopy = 1010, kDozWinCommandsCmdCut = 1011;
constexpr int kDozWinCommandsCmdAutoBreakup = 1023, kCmdAutoStartStop = 32772, kDozWinCommandsCmdConnectShapes = 32796,
              kCmdAutoSequence = 32773;
constexpr int kDozWinCommandsCmdProperties = 1007, kDozWinCommandsCmdDelete = 1006,
              kDozWinCommandsCmdGenerateSelection = 1012;
constexpr int kDozWinCommandsCmdRotate = 1003, kDozWinCommandsCmdResize = 1004, kDozWinCommandsCmdInsertBefore = 1013,
              kDozWinCommandsCmdInsertAfter = 1070;
constexpr int kDozWinCommandsCmdApplyEnvelope = 32775, kDozWinCommandsCmdRemoveFillColour = 32800,
              kDozWinCommandsCmdSteilToSatin = 1048, kDozWinCommandsCmdWaveCombine = 1065,
              kDozWinCommandsCmdStitchToOutline = 1044, kDozWinCommandsCmdResetHandles = 1024,
              kDozWinCommandsCmdSequinToArtwork = 32813, kDozWinCommandsCmdRemoveTextEdits = 32792;
constexpr int kDozWinCommandsCmdStitchesToArtwork = 32810, kDozWinCommandsCmdStitchesToArtworkSplit = 32811,
              kDozWinCommandsCmdStitchesToLaserCut = 32819, kDozWinCommandsCmdStitchesToSequin = 32820,
              kDozWinCommandsCmdTextToSegments = 32814, kDozWinCommandsCmdOutlineToStitchSegments = 32812;
constexpr int kCmdResetStyle = 32808, kCmdSaveAsFont = 32816, kCmdSaveAsSymbol = 1058, kCmdSaveAsSequinShape = 32805,
              kCmdSaveAsConnectionEnd = 32807;
// The vertex menu's commands.
constexpr int kCmdDeletePoint = 1014, kCmdSplitAnchor = 1015, kCmdJoinAnchors = 1016, kCmdToSymmetric = 1017,
              kCmdToSmooth = 1018, kCmdToCusp = 1019, kCmdAddAnchor = 1020, kCmdToStraight = 32789,
              kCmdDeleteWave = 1093, kCmdDeleteAllWaves = 1095, kCmdAverageAnchors = 1043;
constexpr int kCmdSteilBorder = 32769, kCmdApplyStyle = 32774, kCmdModifyText = 32791, kCmdAutoSatin = 32799,
              kCmdWavePunch = 1066;
// Design units per tenth of a millimetre come from the window; a millimetre
// is ten tenths and an inch 254.
constexpr double kTenthsPerMillimetre = 10.0, kTenthsPerInch = 254.0;

// The commands the outline layer runs, each with its handler: the group
// menu offers (enabled) only these.
struct CommandRow {
    int id;
    int (DozWin::*run)(PEvent&);
};
constexpr CommandRow kCommandRows[] = {
    {kCmdMoveByDistance, &DozWin::moveSelectionByDistance},
    {kDozWinCommandsCmdAlign, &DozWin::alignSelection},
    {kDozWinCommandsCmdDuplicate, &DozWin::startDuplicateTool},
    {kDozWinCommandsCmdPowerCopy, &DozWin::startPowerCopyTool},
    {kDozWinCommandsCmdReflect, &DozWin::startReflectTool},
    {kDozWinCommandsCmdOffset, &DozWin::startOffsetTool},
    {kDozWinCommandsCmdPowerEdit, &DozWin::startPowerEditTool},
    {kDozWinCommandsCmdCircularCopy, &DozWin::startCircularCopyTool},
    {kCmdCombine, &DozWin::combineSelection},
    {kCmdBreakup, &DozWin::breakupSelection},
    {kCmdBreakupApplique, &DozWin::breakupSelection},
    {kCmdAutoLaserApplique, &DozWin::breakupSelection},
    {kCmdBreakupLaserApplique, &DozWin::breakupSelection},
    {kDozWinCommandsCmdReduceNodes, &DozWin::reduceSelectionNodes},
    {kDozWinCommandsCmdPaste, &DozWin::runClipboardCommand},
    {kDozWinCommandsCmdCopy, &DozWin::runClipboardCommand},
    {kDozWinCommandsCmdCut, &DozWin::runClipboardCommand},
    {kDozWinCommandsCmdAutoBreakup, &DozWin::runAutoCommand},
    {kCmdAutoStartStop, &DozWin::runAutoCommand},
    {kDozWinCommandsCmdConnectShapes, &DozWin::runAutoCommand},
    {kCmdAutoSequence, &DozWin::runAutoSequence},
    {kDozWinCommandsCmdProperties, &DozWin::onPropertiesCommand},
    {kDozWinCommandsCmdDelete, &DozWin::deleteSelection},
    {kDozWinCommandsCmdGenerateSelection, &DozWin::restitchSelectionCommand},
    {kDozWinCommandsCmdRotate, &DozWin::rotateSelectionCommand},
    {kDozWinCommandsCmdResize, &DozWin::resizeSelectionCommand},
    {kDozWinCommandsCmdInsertBefore, &DozWin::toggleInsertPlace},
    {kDozWinCommandsCmdInsertAfter, &DozWin::toggleInsertPlace},
    {kDozWinCommandsCmdApplyEnvelope, &DozWin::applyEnvelopeCommand},
    {kDozWinCommandsCmdRemoveFillColour, &DozWin::runSelectionCommand},
    {kDozWinCommandsCmdSteilToSatin, &DozWin::runSelectionCommand},
    {kDozWinCommandsCmdWaveCombine, &DozWin::runSelectionCommand},
    {kDozWinCommandsCmdStitchToOutline, &DozWin::runSelectionCommand},
    {kDozWinCommandsCmdResetHandles, &DozWin::runSelectionCommand},
    {kDozWinCommandsCmdSequinToArtwork, &DozWin::runSelectionCommand},
    {kDozWinCommandsCmdRemoveTextEdits, &DozWin::runSelectionCommand},
    {kDozWinCommandsCmdStitchesToArtwork, &DozWin::convertSelectionByCode},
    {kDozWinCommandsCmdStitchesToArtworkSplit, &DozWin::convertSelectionByCode},
    {kDozWinCommandsCmdStitchesToLaserCut, &DozWin::convertSelectionByCode},
    {kDozWinCommandsCmdStitchesToSequin, &DozWin::convertSelectionByCode},
    {kDozWinCommandsCmdTextToSegments, &DozWin::convertSelectionByCode},
    {kDozWinCommandsCmdOutlineToStitchSegments, &DozWin::convertOutlineToStitchSegments},
    {kCmdResetStyle, &DozWin::resetSelectionStyleCommand},
    {kCmdSaveAsFont, &DozWin::saveSelectionAsFontCommand},
    {kCmdSaveAsSymbol, &DozWin::startSymbolSaveTool},
    {kCmdSaveAsSequinShape, &DozWin::saveSelectionAsSequinShape},
    {kCmdSaveAsConnectionEnd, &DozWin::saveSelectionAsConnectionEnd},
    {kCmdDeletePoint, &DozWin::runVertexCommand},
    {kCmdSplitAnchor, &DozWin::runVertexCommand},
    {kCmdJoinAnchors, &DozWin::runVertexCommand},
    {kCmdToSymmetric, &DozWin::runVertexCommand},
    {kCmdToSmooth, &DozWin::runVertexCommand},
    {kCmdToCusp, &DozWin::runVertexCommand},
    {kCmdAddAnchor, &DozWin::runVertexCommand},
    {kCmdToStraight, &DozWin::runVertexCommand},
    {kCmdDeleteWave, &DozWin::runVertexCommand},
    {kCmdDeleteAllWaves, &DozWin::runVertexCommand},
    {kCmdAverageAnchors, &DozWin::averageAnchors},
    {kCmdSteilBorder, &DozWin::addSteilBorder},
    {kCmdApplyStyle, &DozWin::applyStyleFromDialog},
    {kCmdModifyText, &DozWin::modifyText},
    {kCmdAutoSatin, &DozWin::autoSatinCommand},
    {kCmdWavePunch, &DozWin::startWavePunchTool},
};

// Other windows' items that reach the outline layer (the backdrop's, the
// laser field group's, colour blend, shape artwork, the overlap removals,
// the outline processor): taken and left, answering 0. They are no rows of
// the table, which the group menu reads as the commands that do something.
constexpr CommandRow kDozWinIgnoredRows[] = {
    {32793, &DozWin::ignoreCommand}, {32794, &DozWin::ignoreCommand}, {32795, &DozWin::ignoreCommand},
    {32797, &DozWin::ignoreCommand}, {32801, &DozWin::ignoreCommand}, {32802, &DozWin::ignoreCommand},
    {32815, &DozWin::ignoreCommand}, {1056, &DozWin::ignoreCommand},  {1060, &DozWin::ignoreCommand},
    {1061, &DozWin::ignoreCommand},  {1062, &DozWin::ignoreCommand},  {1063, &DozWin::ignoreCommand},
    {1064, &DozWin::ignoreCommand},  {1067, &DozWin::ignoreCommand},  {1074, &DozWin::ignoreCommand},
    {1079, &DozWin::ignoreCommand},
};

// Conversion codes have bit 15 set; the conversion menu's preset items
// take a block of their own below them.
bool dozWinIsConversionCode(int id) {
    return (id >= 0 && id <= 0xFFFF && (id & 0x8000) != 0) || outlinewin::isConversionPresetId(id);
}

const CommandRow* commandRow(int id) {
    for (const CommandRow& row : kCommandRows)
        if (row.id == id) return &row;
    return nullptr;
}
}  // namespace

int DozWin::isConversionCommand(int id) {
    if (outlinewin::isConversionPresetId(id)) return 1;
    if (id < 0 || id > 0xFFFF || !(id & 0x8000)) return 0;
    const auto code = static_cast<uint16_t>(id);
    return gSegConvert.getOption(conversionSourceId(code)).isValid() &&
                   gSegConvert.getOption(conversionTargetId(code)).isValid()
               ? 1
               : 0;
}

int DozWin::buildConversionMenu(PMenu&, PString&, int) { return 0; }
int DozWin::runEffectCommand(uint16_t, int, PMetaCmd*) { return 0; }

int DozWin::processCommandEvent(PEvent& e) {
    commandBusy_ = 1;
    // A tool started from this window lives while it stays current; the
    // first command after the user chose another one frees it.
    // One the application still names (a tool started over it returns to
    // it) is kept until it no longer does.
    IToolApp* app = getToolApp();
    PTool* current = app ? app->getCurrentTool() : nullptr;
    if (ownedTool_ && ownedTool_.get() != current) retireOwnedTool();
    freeUnreferencedTools();
    const CommandRow* row = commandRow(e.getCommandId());
    for (const CommandRow& ignored : kDozWinIgnoredRows)
        if (!row && ignored.id == e.getCommandId()) row = &ignored;
    int result = 0;
    if (row)
        result = (this->*(row->run))(e);
    else if (pendingSession_)
        // The stitch-client menu's choice for the bead or line it was
        // opened on.
        runStitchClientAction(e.getCommandId());
    else if (dozWinIsConversionCode(e.getCommandId()))
        // Conversion codes and preset items: a command id that only looks
        // like a code in its low bits converts nothing.
        result = runEffectCommand(static_cast<uint16_t>(e.getCommandId()), 1, nullptr);
    commandBusy_ = 0;
    // A refresh the command made while it ran greyed the strip's buttons.
    updateStripButtons();
    return result;
}

int DozWin::runClipboardCommand(PEvent& e) {
    const auto& make = outlineSeams().makeClipboardCmd;
    return outlinewin::handOverCommand(*this, make ? make(this, e.getCommandId()) : nullptr);
}

namespace {
// Whether editing nodes regenerates the stitches at once, as the design
// context says (no context: not).
int generateOnNodeEdit() {
    IConsoleApp* console = getConsoleApp();
    PProfileDesignContext* context = console ? console->getDesignContext() : nullptr;
    return context ? context->getGenerateOnNodeEdit() : 0;
}
}  // namespace

int DozWin::runVertexCommand(PEvent& e) {
    if (!getToolApp()) return 0;
    const int generate = generateOnNodeEdit();
    const auto& make = outlineSeams().makeVertexCmd;
    // A pick the command does not fit makes nothing: nothing is logged.
    outlinewin::handOverCommand(*this, make ? make(this, e.getCommandId(), generate) : nullptr);
    return 1;
}

int DozWin::averageAnchors(PEvent&) {
    short mode = 0;
    AvrgDialog dialog(this, getApp());
    dialog.setResult(&mode);
    dialog.execute();
    // Cancelled: the mode stays 0 and nothing is averaged.
    if (mode == 0) return 1;
    if (!getToolApp()) return 0;
    const int generate = generateOnNodeEdit();
    const auto& make = outlineSeams().makeAverageAnchorsCmd;
    outlinewin::handOverCommand(*this, make ? make(this, mode, generate) : nullptr);
    return 1;
}

int DozWin::deleteSelection(PEvent&) {
    PSelection* selection = getSelection(0);
    if (!selection) return 1;
    const auto& make = outlineSeams().makeDeleteGroupCmd;
    PCommand* command = make ? make(this, selection) : nullptr;
    outlinewin::handOverCommand(*this, command);
    return 1;
}

namespace {
// The most stitch types one segment can carry.
constexpr int kMaxStitchTypes = 0x4000;
}  // namespace

int DozWin::showSelectionProperties(PSelection* selection, PWindowObject* parent, int allowClientDialog) {
    if (!selection || selection->hasQuickSeg()) return 1;
    // A view-only window's stitch types are not edited: the settings sheet
    // shows them.
    if (allowClientDialog && !isReadOnly() && selection->getNumSegments() == 1) {
        const int edited = editStitchTypes(selection, parent);
        if (edited >= 0) return edited;
    }
    const auto& sheet = outlineSeams().runSelectionSettingsSheet;
    if (!sheet) return 0;
    // The sheet shows the window's selection: the one given becomes it.
    if (selection != getSelection(0)) setSelection(new PSelection(*selection), 1);
    PSelection* current = getSelection(0);
    if (!current) return 1;
    PList<PSetting*> shown;
    for (GenericSegment* segment : current->getSegments())
        if (segment) segment->getAllSettingList(shown);
    sheet(parent, this, shown);
    return 1;
}

int DozWin::editStitchTypes(PSelection* selection, PWindowObject* parent) {
    GenericSegment* only = selection->getSegments()[0];
    if (!only || !only->isPathSeg()) return -1;
    auto* segment = static_cast<PathSeg*>(only);
    std::unique_ptr<StitchClientPath> path = segment->getStitchClientPath();
    if (!path) return 1;
    const PathSeg::StitchClientList& clients = segment->getStitchClients();
    if (clients.length() == 1 && clients[0]) {
        const int type = clients[0]->getClientType();
        if (type == SCT_CrossStitch || type == SCT_CrossStitchFill) return -1;
    }
    const OutlineSeams& seams = outlineSeams();
    if (!seams.runStitchClientListDialog) return 1;
    PList<PHashablePointer<StitchClientBase>> working = clients;
    std::set<PHashablePointer<StitchClientBase>> added, deleted;
    PCommand* edits = nullptr;
    if (seams.runStitchClientListDialog(parent, this, path.get(), kMaxStitchTypes, working, added, deleted, edits) != 0)
        return 1;
    // "Done" with no settings edited hands back an empty step: no undo
    // entry that changes nothing.
    if (auto* meta = dynamic_cast<PMetaCmd*>(edits); meta && meta->getCommandCount() == 0) {
        delete edits;
        edits = nullptr;
    }
    bool same = working.length() == clients.length();
    for (int i = 0; same && i < working.length(); ++i) same = working[i] == clients[i];
    PCommand* list = nullptr;
    if (!same && seams.makeStitchClientListCmd)
        list = seams.makeStitchClientListCmd(this, segment, working, added, deleted);
    if (!list && !edits) return 1;
    // The new list first: the settings edits may be of a client it adds.
    auto* step = new PMetaCmd(this);
    if (list) step->addCommand(PHandle<PCommand>(list));
    if (edits) step->addCommand(PHandle<PCommand>(edits));
    outlinewin::handOverCommand(*this, step);
    return 1;
}

int DozWin::onPropertiesCommand(PEvent& e) {
    PAppInterface* app = getApp();
    PWindowObject* main = app ? app->getMainWindow() : nullptr;
    if (showSelectionProperties(getSelection(0), main ? main : this, 1)) return 0;
    // The main window runs the settings sheet (called, not posted: a
    // command it leaves comes back here and must not go round again).
    if (main && main != this) main->processCommandEvent(e);
    return 0;
}

int DozWin::runAutoCommand(PEvent& e) {
    const auto& run = outlineSeams().runAutoCommand;
    return run ? run(this, e.getCommandId()) : 0;
}

int DozWin::runAutoSequence(PEvent&) {
    if (const auto& run = outlineSeams().runAutoSequence) run(this);
    return 1;
}

namespace {
// "The result does not fit in the design area."
constexpr int kResultDoesNotFit = 9962;

// Tells the user that a typed number would put the selection beyond the
// design range (nothing has changed).
void sayDoesNotFit(DozWin& window) { showAppMessageBox(&window, getStringResManager()->get(kResultDoesNotFit), 0); }
}  // namespace

int DozWin::moveSelectionByDistance(PEvent&) {
    if (!getSelection(1)) return 0;
    // Millimetres unless the user's preferences say inches.
    const int metric = getLengthUnitMode() == PUnitPreferences::kInches ? 0 : 1;
    PString xText, yText;
    MoveDlg dialog(this, metric);
    dialog.setStrings(&xText, &yText);
    if (dialog.execute() != 1) return 1;
    double x = 0, y = 0;
    if (!MoveDlg::readOffset(xText, x) || !MoveDlg::readOffset(yText, y)) {
        sayDoesNotFit(*this);
        return 1;
    }
    y = -y;  // the user counts upwards
    if (x == 0 && y == 0) return 1;
    const double scale = getUnitFactor() * (metric ? kTenthsPerMillimetre : kTenthsPerInch);
    x *= scale;
    y *= scale;
    // A distance beyond any design: the move command refuses what still
    // leaves the design range.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        sayDoesNotFit(*this);
        return 1;
    }
    auto& make = outlineSeams().makeMoveGroupCmd;
    PCommand* command = make ? make(this, DVector(x, y)) : nullptr;
    outlinewin::handOverCommand(*this, command);
    return 1;
}

namespace {
// The alignment codes of the align dialog, each direction.
constexpr int kAlignNone = 0, kAlignLow = 1, kAlignHigh = 2, kAlignCentre = 3;

// How far a box [lo, hi] on one axis moves to meet the reference of the
// code: the group's low edge, its high edge, or its centre.
double alignShift(int code, double lo, double hi, double groupLo, double groupHi) {
    switch (code) {
    case kAlignLow: return groupLo - lo;
    case kAlignHigh: return groupHi - hi;
    case kAlignCentre: return ((groupLo + groupHi) - (lo + hi)) * 0.5;
    default: return 0;
    }
}
}  // namespace

int DozWin::alignSelection(PEvent&) {
    PSelection* selection = getSelection(1);
    if (!selection || selection->getNumSegments() < 2) return 1;
    int h = kAlignNone, v = kAlignNone;
    PAlignDlg dialog(this, getApp(), &h, &v);
    dialog.execute();
    if (h == kAlignNone && v == kAlignNone) return 1;
    // The boxes of the segments and of the whole group; a segment without
    // a box neither counts nor moves.
    struct Box {
        GenericSegment* segment;
        DPoint lo, hi;
        bool has;
    };
    std::vector<Box> boxes;
    DPoint groupLo, groupHi;
    bool any = false;
    for (GenericSegment* segment : selection->getSegments()) {
        Box b{segment, DPoint(), DPoint(), false};
        b.has = segment && segment->getMinMax(b.lo, b.hi) != 0;
        if (b.has) {
            groupLo = any ? DPoint(std::min(groupLo.x, b.lo.x), std::min(groupLo.y, b.lo.y)) : b.lo;
            groupHi = any ? DPoint(std::max(groupHi.x, b.hi.x), std::max(groupHi.y, b.hi.y)) : b.hi;
            any = true;
        }
        boxes.push_back(b);
    }
    if (!any) return 1;
    // Design y grows upwards on the screen: the top is the high edge.
    const int down = v == kAlignLow ? kAlignHigh : v == kAlignHigh ? kAlignLow : v;
    std::vector<OutlineSeams::SegmentMove> moves;
    for (const Box& b : boxes) {
        if (!b.segment) continue;
        DVector by(0, 0);
        if (b.has) {
            by.x = alignShift(h, b.lo.x, b.hi.x, groupLo.x, groupHi.x);
            by.y = alignShift(down, b.lo.y, b.hi.y, groupLo.y, groupHi.y);
        }
        // Segments already in place still take part, so that undo and redo
        // treat the selection as one.
        moves.push_back({b.segment, by});
    }
    auto& make = outlineSeams().makeMoveSegmentsCmd;
    outlinewin::handOverCommand(*this, make ? make(this, moves) : nullptr);
    return 1;
}

namespace {
// Makes the group tool for the window's selection and makes it the window's
// owned, busy and current tool.
int startGroupTool(DozWin& window, PTool* owned, PSelection* selection, const std::function<PTool*(PSelection*)>& make,
                   int busy = 1) {
    IToolApp* app = getToolApp();
    // A tool this window started is still at work: not again.
    if (app && owned && app->getCurrentTool() == owned) return 0;
    if (!selection || !make) return 0;
    PTool* tool = make(selection);
    if (!tool) return 0;
    window.setOwnedTool(tool);
    if (busy) tool->setToolBusy(1);
    if (app) app->setCurrentTool(tool);
    return 1;
}
}  // namespace

int DozWin::startPowerEditTool(PEvent&) {
    return startGroupTool(*this, ownedTool_.get(), getSelection(0), outlineSeams().makePowerMoveTool);
}

int DozWin::startDuplicateTool(PEvent&) {
    auto& make = outlineSeams().makeDuplicateTool;
    if (!make) return 0;
    return startGroupTool(*this, ownedTool_.get(), getSelection(0),
                          [this, &make](PSelection* selection) { return make(this, selection); });
}

int DozWin::startPowerCopyTool(PEvent&) {
    auto& make = outlineSeams().makePowerCopyTool;
    if (!make) return 0;
    return startGroupTool(*this, ownedTool_.get(), getSelection(0),
                          [this, &make](PSelection* selection) { return make(this, selection); });
}

int DozWin::startSymbolSaveTool(PEvent&) {
    // A selection being edited with an envelope is not saved.
    return startGroupTool(*this, ownedTool_.get(), getSelection(0), outlineSeams().makeSymbolSaveTool);
}

int DozWin::saveSelectionAsSequinShape(PEvent&) {
    PSelection* selection = getSelection(0);
    auto& run = outlineSeams().runSaveSequinDialog;
    if (!selection || !run) return 0;
    if (run(this, selection) != 1) return 0;
    // The design's shapes are read again with the new one among them.
    initSequinShape(currentDesign(), 0);
    return 1;
}

namespace {
constexpr int kConnectionEndExists = 3651, kConnectionEndNotSaved = 3804, kInvalidName = 9996;
// A name that stays a file of the folder: no folder parts, not too long.
bool connectionEndNameFits(const std::string& name, const std::string& path) {
    constexpr size_t kMaxName = 200, kMaxPath = 259;
    if (name.empty() || name.size() > kMaxName || path.size() > kMaxPath) return false;
    return name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos;
}
// After a connection end was written: the preview picture of its old
// shape, made again from the new one when next shown. Only in the folder the
// workstation names.
void removeStaleConnectionEndPreview(DozWin& window, const std::string& name) {
    auto* console = dynamic_cast<IConsoleApp*>(window.getApp());
    PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
    std::string folder = ws ? ws->getCustomConnectionEndPath().str() : std::string();
    if (folder.empty() || name.empty()) return;
    if (folder.back() != '/' && folder.back() != '\\') folder += '/';
    std::error_code ec;
    const std::filesystem::path preview = platform::files::hostPath(folder + name + ".pcx");
    if (std::filesystem::is_regular_file(preview, ec)) std::filesystem::remove(preview, ec);
}
}  // namespace

int DozWin::saveSelectionAsConnectionEnd(PEvent&) {
    PSelection* selection = getSelection(0);
    auto& run = outlineSeams().runConnectionEndDialog;
    auto* console = dynamic_cast<IConsoleApp*>(getApp());
    if (!selection || !run || !console) return 0;
    PProfileWorkstationContext* ws = console->getWorkstationContext();
    std::string folder = ws ? ws->getCustomConnectionEndPath().str() : std::string();
    // No folder chosen: the end goes where the library reads the ends (the
    // shipped folder), never into the working folder.
    if (folder.empty()) folder = gCustomConnectionEndPath.str();
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    PStringResManager* strings = getStringResManager();
    PString name;
    int reference = 0;
    for (;;) {
        if (run(this, selection, name, reference) != IDOK) return 0;
        const std::string path = folder + name.str() + ".connectionEnd";
        if (!connectionEndNameFits(name.str(), path)) {
            showAppMessageBox(this, strings ? strings->get(kInvalidName) : PString(), 0);
            reference = 0;
            continue;
        }
        std::error_code ec;
        if (std::filesystem::exists(platform::files::hostPath(path), ec) &&
            showAppMessageBox(this, strings ? strings->get(kConnectionEndExists) : PString(), 1) != 0) {
            // Asked again, with the name typed so far.
            reference = 0;
            continue;
        }
        saveConnectionEnd(PString(path.c_str()), selection, reference);
        initCustomConnectionEnd(currentDesign(), 0);
        return 1;
    }
}

int DozWin::saveConnectionEnd(const PString& path, PSelection* selection, int referencePoint) {
    // The first selected segment's first path, and nothing of the others:
    // a first segment with no path writes nothing, and the person who asked
    // for a connection end is told that none was saved.
    const SimplePath* outline = nullptr;
    GenericSegment* first = selection && selection->getNumSegments() > 0 ? selection->getSegment(0) : nullptr;
    if (first && first->isPathSeg())
        for (const auto& p : static_cast<PathSeg*>(first)->getMemberSimplePaths())
            if (p.get()) {
                outline = p.get();
                break;
            }
    int written = 1;
    if (outline) {
        std::string name = path.str();
        const size_t slash = name.find_last_of("/\\");
        if (slash != std::string::npos) name.erase(0, slash + 1);
        const size_t dot = name.rfind('.');
        if (dot != std::string::npos) name.erase(dot);
        PCustomConnectionEnd end;
        end.init(PString(name.c_str()), *outline, referencePoint);
        written = end.write(path);
        // Listed at once, as the file reads back at the next start.
        if (written == 0) {
            gCustomConnectionEndManager.add(end);
            removeStaleConnectionEndPreview(*this, name);
        }
    }
    if (written != 0) {
        PStringResManager* strings = getStringResManager();
        showAppMessageBox(this, strings ? strings->get(kConnectionEndNotSaved) : PString(), 0);
    }
    return written == 0 ? 1 : 0;
}

int DozWin::startReflectTool(PEvent&) {
    IToolApp* app = getToolApp();
    if (app && ownedTool_ && app->getCurrentTool() == ownedTool_.get()) return 0;
    auto& ask = outlineSeams().runReflectDialog;
    auto& make = outlineSeams().makeMirrorTool;
    if (!getSelection(0) || !ask || !make) return 0;
    int mode = 0, reverse = 0, copy = 0;
    ask(this, mode, reverse, copy);
    if (mode < 1 || mode > 7) return 0;
    // The selection as it is now: the dialog's message loop may have run
    // anything meanwhile.
    return startGroupTool(
        *this, ownedTool_.get(), getSelection(0),
        [&](PSelection* selection) { return make(selection, mode, copy, reverse); }, 0);
}

int DozWin::startOffsetTool(PEvent&) {
    auto& can = outlineSeams().canOffsetSelection;
    auto& make = outlineSeams().makeOffsetTool;
    PSelection* selection = getSelection(0);
    if (!selection || !can || !make || !can(selection)) return 0;
    return startGroupTool(*this, ownedTool_.get(), selection, make, 0);
}

int DozWin::reduceSelectionNodes(PEvent&) {
    PSelection* selection = getSelection(0);
    if (!selection) return 0;
    auto& make = outlineSeams().makeReduceNodesCmd;
    PCommand* command = make ? make(this, selection) : nullptr;
    outlinewin::handOverCommand(*this, command);
    return 1;
}

int DozWin::startCircularCopyTool(PEvent&) {
    return startGroupTool(*this, ownedTool_.get(), getSelection(0), outlineSeams().makeCircularCopyTool);
}

namespace {
// Degrees to radians as the rotation has always turned them: by
// 3.141592654 / 180, not the exact pi, so that a typed angle turns a
// design the same wherever it was made.
constexpr double kRadiansPerDegree = 0.017453292522222223;
// The errors the fill colour removal reports: no command log (the Win32
// error 13) and no command (14).
constexpr long kNoCommandLog = static_cast<long>(0x8007000DL), kNoCommand = static_cast<long>(0x8007000EL);
}  // namespace

int DozWin::rotateSelectionCommand(PEvent&) { return getSelection(0) ? rotateSelection() : 0; }
int DozWin::resizeSelectionCommand(PEvent&) { return getSelection(0) ? resizeSelection() : 0; }

int DozWin::rotateSelection() {
    if (!getSelection(0)) return 0;
    CString text("0");
    RotateDlg dialog(CWnd::FromHandle(getHWND()), &text);
    if (dialog.DoModal() == IDCANCEL) return 1;
    // The dialog gives a clockwise angle from 0 to 360; a text of no number
    // turns by 0 and is still logged.
    const double degrees = std::strtod(text, nullptr);
    if (!std::isfinite(degrees)) {
        sayDoesNotFit(*this);
        return 1;
    }
    // The selection as it is now: the dialog's message loop may have run
    // anything meanwhile.
    PSelection* selection = getSelection(0);
    if (!selection) return 0;
    DPoint min, max;
    selection->getMinMax(min, max);
    const DPoint centre((min.x + max.x) / 2, (min.y + max.y) / 2);
    auto& make = outlineSeams().makeRotateGroupCmd;
    PCommand* command = make ? make(this, degrees * kRadiansPerDegree, centre) : nullptr;
    if (!command || !getCommandLog()) {
        delete command;
        return 0;
    }
    outlinewin::handOverCommand(*this, command);
    return 1;
}

int DozWin::resizeSelection() {
    PSelection* selection = getSelection(0);
    auto* unified = dynamic_cast<UnifiedWindow*>(this);
    auto& run = outlineSeams().runResizeDialog;
    if (!selection || !unified || !run) return 0;
    DPoint min, max;
    selection->getMinMax(min, max);
    // The sizes in the user's unit: design units times the stitch factor
    // are millimetres.
    const double f = getStitchFactor();
    const double width = std::fabs(max.x - min.x) * f, height = std::fabs(max.y - min.y) * f;
    const bool metric = getLengthUnitMode() != PUnitPreferences::kInches;
    auto text = [metric](double mm) {
        return metric ? PMillimeter(mm).getString(0, 2) : PInch(mm / 25.4).getString(4, 2);
    };
    PString widthText = text(width), heightText = text(height);
    run(unified, widthText, heightText, 1);
    return 1;
}

int DozWin::toggleInsertPlace(PEvent& e) {
    if (isInsertingInside())
        setInsertMode(0);
    else
        setInsertMode(e.getCommandId() == kDozWinCommandsCmdInsertBefore ? 1 : 2);
    return 1;
}

int DozWin::applyEnvelopeCommand(PEvent&) {
    PSelection* selection = getSelection(0);
    if (!selection || selection->getNumSegments() == 0) return 0;
    for (GenericSegment* s : selection->getSegments())
        if (!s || !s->isPathSeg()) return 0;
    int index = 0;
    auto& run = outlineSeams().runApplyEnvelopeDialog;
    if (run && run(this, index) == 1) applyEnvelopeByIndex(index);
    return 0;
}

void DozWin::applyEnvelopeByIndex(int index) {
    IToolApp* app = getToolApp();
    if (!app) return;
    IToolRegistry* registry = getToolRegistry();
    PTool* envelope = registry ? registry->getEnvelopeTool() : nullptr;
    if (envelope && app->getCurrentTool() != envelope) app->setCurrentTool(envelope);
    // The design settings hold no switch for regenerating on envelope
    // edits: the envelope leaves the stitches to the next regeneration.
    auto& make = outlineSeams().makeApplyEnvelopeCmd;
    outlinewin::handOverCommand(*this, make ? make(this, index, 0) : nullptr);
}

long DozWin::removeFillColour() {
    PSelection* selection = getSelection(0);
    if (!selection) return 0;
    if (!getCommandLog()) return kNoCommandLog;
    auto& make = outlineSeams().makeSelectionCmd;
    PCommand* command = make ? make(this, kDozWinCommandsCmdRemoveFillColour, selection) : nullptr;
    if (!command) return kNoCommand;
    outlinewin::handOverCommand(*this, command);
    return 0;
}

int DozWin::runSelectionCommand(PEvent& e) {
    const int id = e.getCommandId();
    if (id == kDozWinCommandsCmdRemoveFillColour) {
        removeFillColour();
        return 0;
    }
    // Sequin to Artwork converts what is selected when it runs, and needs
    // only the application; the others need a selection.
    if (id == kDozWinCommandsCmdSequinToArtwork && !getToolApp()) return 0;
    PSelection* selection = getSelection(0);
    auto& make = outlineSeams().makeSelectionCmd;
    if (selection || id == kDozWinCommandsCmdSequinToArtwork)
        outlinewin::handOverCommand(*this, make ? make(this, id, selection) : nullptr);
    return id == kDozWinCommandsCmdSteilToSatin ? 0 : 1;
}

int DozWin::convertSelectionByCode(PEvent& e) {
    uint16_t code = 0;
    switch (e.getCommandId()) {
    case kDozWinCommandsCmdStitchesToArtwork: code = 0xA70C; break;
    case kDozWinCommandsCmdStitchesToArtworkSplit: code = 0xA72B; break;
    case kDozWinCommandsCmdStitchesToLaserCut: code = 0xA72C; break;
    case kDozWinCommandsCmdStitchesToSequin: code = 0xA72E; break;
    case kDozWinCommandsCmdTextToSegments: code = 0x8908; break;
    default: return 0;
    }
    auto* unified = dynamic_cast<UnifiedWindow*>(this);
    auto& make = outlineSeams().makeConvertCmd;
    if (!getToolApp()) return 0;
    outlinewin::handOverCommand(*this, make && unified ? make(unified, code) : nullptr);
    return 1;
}

int DozWin::convertOutlineToStitchSegments(PEvent&) {
    PSelection* selection = getSelection(0);
    GenericSegment* first = selection && selection->getNumSegments() ? selection->getSegment(0) : nullptr;
    if (!first || !getToolApp()) return 0;
    PList<PConversionOption*> options;
    first->getConversionList(options);
    const int source = !options.isEmpty() && options[0] ? options[0]->getId() : -1;
    for (PConversionOption* option : options) delete option;  // the list's options are the caller's
    if (source < 0) return 1;
    const auto code = static_cast<uint16_t>(0x8000 | (source << 8) | 0x26);
    auto* unified = dynamic_cast<UnifiedWindow*>(this);
    auto& make = outlineSeams().makeConvertCmd;
    outlinewin::handOverCommand(*this, make && unified ? make(unified, code) : nullptr);
    return 1;
}

int DozWin::resetSelectionStyleCommand(PEvent&) { return resetSelectionStyle(); }

int DozWin::saveSelectionAsFontCommand(PEvent&) {
    saveSelectionAsFont();
    return 0;
}
