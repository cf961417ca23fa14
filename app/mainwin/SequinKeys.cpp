// Alt+1 to Alt+4: which of the machine's two sequin devices is used, by the
// freeplace sequin tool or at the current stitch of the active design.
#include "corvane/PCommandLog.h"
#include "corvane/PCommandSessionFactory.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PPickSessionFactory.h"
#include "corvane/PTool.h"
#include "corvane/PathSegStitchClientActionCommand.h"
#include "corvane/StitchClientBaseCommandSession.h"
#include "corvane/StitchClientBasePickSession.h"
#include "designwin/PCanvas.h"
#include "designwin/PchWin.h"
#include "dialogs/SequinLabels.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PSelection.h"
#include "fosmere/PStcSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "jorlane/StitchClient.h"
#include "mainwin/MainWindow.h"
#include "mainwin/SequinCommands.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DesignWinStitchClientEvent.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/IToolRegistry.h"
#include "outlinewin/UnifiedWindow.h"
#include "progsettings/PSetMultiCmd.h"
#include "stitchedit/StitchCommandCmds.h"
#include "stitchedit/StitchInsertCmds.h"
#include "tamsic/Sequins.h"
#include "tamsic/tamsic.h"
#include "texttools/SemiAutoSequinTool.h"
#include <variant>

namespace {

// The four key ids are consecutive from 440 to 443, and the code subtracts the first to get a mode
// or table index from 0 to 3. Renumbering them means keeping that order.
constexpr int kSequinKey1 = 440, kSequinKey2 = 441, kSequinKey21 = 443;
// The machine commands that choose sequin device 1 or 2.
constexpr int kSequinKeyDevice1 = 713, kSequinKeyDevice2 = 716;
// The pick and snap tolerances of a stitch on the path, in device pixels.
constexpr int kSequinKeyPickPixels = 6, kSequinKeySnapPixels = 10;

// Only the low word is the command id; in a Windows command message the high word tells a menu
// choice from an accelerator.
int sequinKeyId(const PEvent& e) { return LOWORD(e.getWParam()); }

// A number setting may hold a double or an int, and both are accepted. A value of another type
// reads as 0.
double sequinKeyNumber(const PSetting& s) {
    if (const auto* d = std::get_if<double>(&s.getValue())) return *d;
    if (const auto* i = std::get_if<int>(&s.getValue())) return *i;
    return 0;
}

// The current tool of the application, or null.
PTool* sequinKeyCurrentTool(MainWindow& main) {
    // The cast yields null for a null application as well as for one without tools, so one test
    // covers both.
    auto* tools = dynamic_cast<IToolApp*>(main.getApp());
    return tools ? tools->getCurrentTool() : nullptr;
}

// The active unified window with its current stitch and the segment that
// holds it; false when any is missing.
bool sequinKeyPlace(MainWindow& main, UnifiedWindow*& window, PStcNode*& current, GenericSegment*& holder) {
    // The outputs are filled step by step, so after a false some may be set and others not; use
    // them only after a true. A true also means the current stitch is not null, because the
    // segment is found through it.
    window = dynamic_cast<UnifiedWindow*>(main.getActiveDesignWin());
    if (!window || !window->getUnifiedDesign()) return false;
    current = window->getCurrentStitchNode();
    UnifiedDesign& design = *window->getUnifiedDesign();
    const int index = current ? design.findSegment(current) : -1;
    holder = index >= 0 ? design.segment(index) : nullptr;
    return holder != nullptr;
}

}  // namespace

// The current tool decides what the key means: the freeplace tool switches its mode, the stitch
// select tool acts on the current stitch. With another tool the result is 0, as it is throughout
// these handlers when the key did nothing.
int MainWindow::sequinKey(PEvent& e) {
    IToolRegistry* registry = getToolRegistry();
    if (!getApp() || !registry) return 0;
    PTool* current = sequinKeyCurrentTool(*this);
    if (!current) return 0;
    if (current == registry->getFreeplaceSequinTool()) return setFreeplaceSequinMode(e);
    if (current == registry->getStitchSelectTool()) return sequinAtCurrentStitch(e);
    return 0;
}

int MainWindow::setFreeplaceSequinMode(PEvent& e) {
    const int id = sequinKeyId(e);
    if (!getApp() || id < kSequinKey1 || id > kSequinKey21) return 0;
    IToolRegistry* registry = getToolRegistry();
    auto* tool = dynamic_cast<SemiAutoSequinTool*>(registry ? registry->getFreeplaceSequinTool() : nullptr);
    if (!tool) return 0;
    // Key 440 gives type 0 and key 443 type 3; the range test above keeps the difference within
    // those four.
    tool->setSequinType(id - kSequinKey1);
    // The text is asked for after the type is set, so the status line shows the new mode.
    statusln(tool->getSequinTypeText().c_str(), 3);
    return 1;
}

int MainWindow::sequinAtCurrentStitch(PEvent& e) {
    UnifiedWindow* window = nullptr;
    PStcNode* current = nullptr;
    GenericSegment* holder = nullptr;
    if (!sequinKeyPlace(*this, window, current, holder)) return 0;
    // A stitch segment has its existing sequins changed, while a path segment with sequin clients
    // gets a new one. Both functions look the place up again from the window, so they do not
    // depend on the variables here.
    if (holder->isStitchSeg()) return changeStitchSequinDevice(e);
    if (auto* path = dynamic_cast<PathSeg*>(holder); path && path->getStitchClientType() == SCT_Sequin)
        return addFreeplaceSequin(e);
    return 0;
}

// Makes the stitches use the chosen device in one step: the stitch command first, then the run's
// end and start markers, then the segment's settings. The sequin comes from the segment's
// settings, or from the current stitch when the segment has none.
int MainWindow::changeStitchSequinDevice(PEvent& e) {
    const int id = sequinKeyId(e);
    // The keys for a sequin on top of another have no meaning for a single device and are refused.
    if (id != kSequinKey1 && id != kSequinKey2) return 0;
    UnifiedWindow* window = nullptr;
    PStcNode* current = nullptr;
    GenericSegment* holder = nullptr;
    if (!sequinKeyPlace(*this, window, current, holder)) return 0;
    const int head = id == kSequinKey1 ? 0 : 1;
    // A field for which the chosen device has no setting keeps the value the record starts with.
    StitchSequinParams record;
    PList<PSetting*> settings, changed;
    holder->getAllSettingList(settings);
    if (!settings.isEmpty()) {
        // The segment's settings of the chosen device say what the sequin
        // is; copies of them go into the settings change.
        for (PSetting* s : settings) {
            int settingHead = 0;
            const SequinValue value = s ? sequinValueOf(s->getLabel(), settingHead) : SequinValue::None;
            // Settings of the other device are passed over, so the settings change leaves them as
            // they are.
            if (value == SequinValue::None || settingHead != head) continue;
            PSetting* copy = s->copy();
            if (!copy) continue;
            switch (value) {
            case SequinValue::Shape:
                // A shape name the manager does not know leaves the record's shape alone; the copy
                // still joins the list with its old value.
                if (auto shape = gSequinShapeManager.lookup(s->getString())) {
                    record.shape = sequinShapeNumberOf(shape->getID());
                    copy->setString(s->getString());
                }
                break;
            case SequinValue::Size:
                // The cast drops the fraction: 3.1 mm times 5 is 15.5, stored as 15, and the line
                // below turns that back into 3.0 mm. The setting thus ends up with the size the
                // stitch really has.
                record.xRadius = record.yRadius = static_cast<int>(sequinKeyNumber(*s) * 5);
                copy->setValue(PSetting(s->getLabel(), record.xRadius * 2 / 10.0));
                break;
            case SequinValue::Hole:
                // The hole follows the same rule as the size: 1.5 mm gives 7, which is written
                // back as 1.4 mm.
                record.holeRadius = static_cast<int>(sequinKeyNumber(*s) * 5);
                copy->setValue(PSetting(s->getLabel(), record.holeRadius * 2 / 10.0));
                break;
            case SequinValue::Colour:
                // The stitch takes the needle number itself, the setting the index one below it.
                record.needle = s->getThreadIdentifier().needle;
                copy->setSelectedInd(record.needle - 1);
                break;
            case SequinValue::None: break;
            }
            changed.add(copy);
        }
    } else {
        if (!current) return 0;
        // Without settings the stitch's own sequin is kept and only the device changes; the list
        // of changed copies stays empty, so no settings command is added later.
        const PStitch& stitch = current->getStitch();
        record.shape = stitch.getSequinShape();
        record.xRadius = stitch.getSequinXRadius();
        record.yRadius = stitch.getSequinYRadius();
        record.holeRadius = stitch.getSequinHoleRadius();
        record.needle = stitch.getSequinNeedle();
    }

    const int code = head == 0 ? kSequinKeyDevice1 : kSequinKeyDevice2;
    PStcSelection* selection = window->getStitchSelection();
    PStcNode* first = current;
    PStcNode* last = current;
    if (selection) {
        // With a selection the markers go around the whole of it: the run's start is searched from
        // the earliest selected stitch and its end from the latest. Without one the current stitch
        // serves as both.
        const std::vector<PIndexedStitchNode> sorted = selection->getIndexedSortedStitches();
        if (sorted.empty()) {
            // The copies belong to this function, so leaving early has to free them too.
            for (PSetting* s : changed) delete s;
            return 0;
        }
        first = sorted.front().node;
        last = sorted.back().node;
    }
    UnifiedDesign& design = *window->getUnifiedDesign();
    const int count = design.getStcDesign().getStcNumber();
    auto* step = new PMetaCmd(window);
    if (selection)
        step->addCommand(PHandle<PCommand>(new PMultiStitchCommandCmd(window, *selection, code, record)));
    else
        step->addCommand(PHandle<PCommand>(new PStitchCommandCmd(window, current, code, record)));
    // The run's markers: a sequin start before its first stitch and a
    // sequin end after its last. The end goes in first, so that the start's
    // insertion before it does not move the stitch it is placed after.
    int start = -1, end = -1;
    // The index is tested only after the search has succeeded, since a failed search does not
    // write it. A run beginning at index 0, the very first stitch of the design, gets no start
    // marker.
    const bool hasStart = findSequinRunStart(window, first, start) && start > 0 && start < count;
    const bool hasEnd = findSequinRunEnd(window, last, end) && end >= 0 && end < count;
    PStcDesign& list = window->getStcDesign();
    if (hasEnd) {
        // The marker is a copy of the run's last stitch with only the flags replaced, so it lies
        // at the same position.
        PStitch marker = list.stitches()[static_cast<size_t>(end)];
        marker.setFlags(PSF_SequinEnd);
        step->addCommand(PHandle<PCommand>(new PStitchAddCmd(window, list.getStitchNode(end), marker, 1)));
    }
    if (hasStart) {
        // Made like the end marker, from the run's first stitch.
        PStitch marker = list.stitches()[static_cast<size_t>(start)];
        marker.setFlags(PSF_SequinStart);
        step->addCommand(PHandle<PCommand>(new PStitchAddCmd(window, list.getStitchNode(start), marker, 0)));
    }
    if (!changed.isEmpty()) {
        // The change is limited to the segment of the current stitch, though the selected stitches
        // may lie in several.
        PSelection only(holder, 0);
        step->addCommand(PHandle<PCommand>(new PSetMultiCmd(window, changed, settings, &only)));
    }
    // The settings command has been built by now and must hold its own values, as these copies do
    // not outlive this line.
    for (PSetting* s : changed) delete s;
    logOnDesignWindow(window, step);
    return 1;
}

int MainWindow::addFreeplaceSequin(PEvent& e) {
    // The client command of each key: a sequin 1, 2, 1 on 2, 2 on 1.
    const int id = sequinKeyId(e);
    // This test also guards the table below, which has one entry for each of the four ids.
    if (id < kSequinKey1 || id > kSequinKey21) return 0;
    static const StitchClientCommandId kSequinKeyCommands[] = {
        StitchClientCommandId::AddSequin1, StitchClientCommandId::AddSequin2, StitchClientCommandId::AddSequin1_2,
        StitchClientCommandId::AddSequin2_1};
    // The table must follow the order of the key ids: key 442 gives index 2, the command for a
    // sequin 1 on 2.
    const StitchClientCommandId command = kSequinKeyCommands[id - kSequinKey1];
    UnifiedWindow* window = nullptr;
    PStcNode* current = nullptr;
    GenericSegment* holder = nullptr;
    if (!sequinKeyPlace(*this, window, current, holder) || !current) return 0;
    auto* segment = dynamic_cast<PathSeg*>(holder);
    if (!segment) return 0;
    // The pick and snap tolerances, 6 and 10 pixels of the window.
    DozWinGC gc(window);
    // Converting from pixels keeps the catching distance the same on the screen at every zoom,
    // while the picks work in design units.
    const double tolerance = gc.lengthDeviceToLogical(kSequinKeyPickPixels);
    const double snap = gc.lengthDeviceToLogical(kSequinKeySnapPixels);
    // The event joins the key press with the current stitch, and its location is what the outline
    // pick below is given.
    const DesignWinSequinClientEvent event(e, window, current->getStitch());
    const BeadArray beads = window->getBeadDisplay();
    // A bead of the segment's clients at the stitch (a sequin already
    // there, an entry or exit point) is the pick's to handle, not the key's.
    {
        // The block ends the trial pick and its pointer before the command session is created.
        PHashablePointer<StitchClientBase> picked;
        std::unique_ptr<StitchClientBasePickSession> pick(
            PPickSessionFactory().createStitchClientPickSession(event, segment, picked, tolerance, snap, beads));
        if (pick) return 0;
    }
    // The stitch must lie on the segment's outline.
    SimplePath* onPath = nullptr;
    SimplePathPosition position;
    PHashablePointer<StitchClientBase> client;
    // A result of 0 means the outline was hit, so anything else gives up. The call also fills in
    // the client, which the session and the logged command both need.
    if (segment->pickSimplePathPosition(event.getLocation(), tolerance, onPath, position, client) != 0) return 0;
    std::unique_ptr<StitchClientBaseCommandSession> session(PCommandSessionFactory().createStitchClientCommandSession(
        event, segment, client, tolerance, beads, window->isShowBeadsOn()));
    if (!session || !client.get()) return 0;
    StitchClientBaseAction* action = nullptr;
    int second = 0;
    // The session chooses the action for the command and may give none, in which case nothing is
    // logged.
    session->createAction(*window, command, action, second);
    if (!action) return 0;
    logOnDesignWindow(window,
                      new PathSegStitchClientActionCommand(*window, *segment, *client.get(), action, 0, 1, 1, 0));
    return 1;
}
