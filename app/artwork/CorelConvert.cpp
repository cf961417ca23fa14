/*
 * Turns the records read from the drawing into path segments of the linked window's design.
 * Control runs from shapesToDesign to convertShapes, which takes the records one by one: unless
 * the design is being replaced, a record whose ID names a path segment changes that segment in
 * place, and the others give new segments through createSegmentFromShape. The new segments are
 * gathered first and enter the design together by one logged command. Their IDs are then written
 * to the drawing, so that a later pass can find them again. Resetting the handles and, after
 * changes in place, emptying the undo list come last.
 */
#include "artwork/CorelConvert.h"
#include "althrom/ThreadPalette.h"
#include "artwork/CComDoc.h"
#include "artwork/CorelExchange.h"
#include "artwork/CorelResync.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PCommandLog.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PToolWin.h"
#include "designwin/PCanvas.h"
#include "editcmds/AddSegListCmd.h"
#include "editcmds/DeleteCmds.h"
#include "editcmds/HandleCmds.h"
#include "editcmds/PAutoStartStopCmd.h"
#include "editcmds/SettingHolders.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegBreakup.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "ostrane/PercentDone.h"
#include "outlinewin/UnifiedWindow.h"
#include "rastock/rastock.h"
#include "tamsic/tamsic.h"
#include <cmath>

namespace {

// The window library's caption of the conversion's progress.
constexpr int kConvertingText = 245;

// A client of the factory for the segment's outline, kept alive by the
// design; null without an outline.
StitchClientBase* createClientFromFactory(UnifiedDesign& design, PathSeg& segment, StitchClientFactory& factory) {
    // The path is owned here and lives until the function returns, so it outlasts the factory's
    // use of it in createClient.
    const std::unique_ptr<StitchClientPath> path = segment.getStitchClientPath();
    if (!path) return nullptr;
    std::unique_ptr<StitchClientBase> client(factory.createClient(*path));
    return client ? design.adoptStitchClient(std::move(client)) : nullptr;
}

// Fills entry 1 only and marks it present; the mask keeps the three colour bytes and drops
// whatever the record holds above them.
void setClientColour(StitchClientBase* client, int32_t colour) {
    if (!client) return;
    StitchClientQuery_GetColours::Result colours;
    colours.colour[1] = static_cast<uint32_t>(colour) & 0xFFFFFF;
    colours.present[1] = 1;
    client->setColours(colours);
}

// Applies the action (taken over) to the segment's client; its undo
// memento goes at once: these changes are not undoable.
void applyClientAction(PathSeg* segment, StitchClientBase* client, StitchClientBaseAction* action) {
    // Ownership is taken before the checks, so the action is freed on the early return too and
    // callers can pass a newly created one directly.
    std::unique_ptr<StitchClientBaseAction> owned(action);
    if (!segment || !client || !action) return;
    StitchClientMemento* memento = nullptr;
    segment->applyStitchClientAction(client, *action, memento);
    delete memento;
}

}  // namespace

bool setHorizontalFillAngle(PathSeg* segment, StitchClientBase* client) {
    if (!segment || !client || !segment->getStitchClientPath()) return false;
    applyClientAction(segment, client, ComplexFillStitchClient_Factory::createSetFillAngleAction(0.0));
    return true;
}

// A client that is not a generic one counts as having no line, as does a line whose two ends
// coincide. The caller then sets the horizontal angle, so a line drawn by the break-up is the one
// case that is kept.
bool hasNoFillAngleLine(PathSeg* segment, StitchClientBase* client) {
    auto* generic = dynamic_cast<GenericStitchClient*>(client);
    if (!segment || !generic || !segment->getStitchClientPath()) return true;
    const StitchClientGenericPoint& east = generic->getFillLineEast();
    const StitchClientGenericPoint& west = generic->getFillLineWest();
    return east == west;
}

void setSegmentColourIndex(PathSeg& segment, int index) {
    PList<PSetting*> settings;
    segment.getSettingList(settings);
    // Settings are recognised by the address of their label object, not by its text. The search
    // stops at the first match, and a segment without such a setting stays as it is.
    for (PSetting* s : settings)
        if (s && s->getLabel() == &gSegmentColor) {
            s->setSelectedInd(index);
            return;
        }
}

void setSteilWidthFromOutline(StitchClientBase* client, double width) {
    if (!client) return;
    PList<PSetting*> settings;
    client->getSettingList(settings);
    for (PSetting* s : settings)
        if (s && s->getLabel() == &gSteilWidth) {
            // The value is set as text: a width of 1.5 is passed as "1.50".
            s->setString(PString::format("%.2f", steilWidthFromOutline(width)));
            return;
        }
}

std::unique_ptr<PathSeg> createSegmentFromShape(UnifiedDesign& design, const CorelShape& record,
                                                const CorelConversionSettings& settings, PList<PSetting*>& extra,
                                                StitchClientBase*& client) {
    // Cleared first, so that the caller gets a null client on every path that creates none,
    // including the early return below.
    client = nullptr;
    auto segment = std::make_unique<PathSeg>();
    segment->setFromCorel(1);
    PathSeg::SimplePathList paths;
    // The design takes ownership of each path before the segment refers to it; the list itself
    // only passes the pointers on.
    for (auto& made : shapeToSimplePaths(record)) paths.add(design.adoptSimplePath(std::move(made)));
    if (PathSegUtilities::assignSimplePathRefSet(*segment, paths) != 0) return nullptr;
    segment->assignIdentityXForm();

    using C = CorelClientChoice;
    const C choice = chooseCorelClient(record, settings);
    // The artwork setting also sends unfilled records to ArtworkWithColour. Those keep the colours
    // the factory gave the client, because only a filled record has a fill colour to hand over.
    const bool colour = choice == C::ArtworkWithColour && record.filled;
    switch (choice) {
    case C::ArtworkWithColour:
    case C::Artwork: {
        ArtworkStitchClient_Factory factory;
        client = createClientFromFactory(design, *segment, factory);
        break;
    }
    case C::ComplexFill: {
        ComplexFillStitchClient_Factory factory;
        client = createClientFromFactory(design, *segment, factory);
        break;
    }
    case C::Run: {
        RunStitchClient_Factory factory;
        client = createClientFromFactory(design, *segment, factory);
        break;
    }
    case C::Steil: {
        SteilClientFactory factory;
        client = createClientFromFactory(design, *segment, factory);
        break;
    }
    case C::Applique: {
        AppliqueClientFactory factory;
        client = createClientFromFactory(design, *segment, factory);
        break;
    }
    case C::BreakUpSatin: breakupPathSeg(design, 0, *segment, extra, -1); break;
    case C::BreakUpApplique: breakupPathSeg(design, 2, *segment, extra, -1); break;
    case C::BreakUpSatinOrComplex:
        // A negative result means that the break-up failed, and the outline gets an ordinary
        // complex fill instead. Otherwise the segment keeps what the break-up made of it.
        if (breakupPathSeg(design, 1, *segment, extra, -1) < 0) {
            ComplexFillStitchClient_Factory factory;
            client = createClientFromFactory(design, *segment, factory);
        } else if (segment->isComplexSeg()) {
            client = segment->getClient(0).get();
            // The break-up's fill is set horizontal unless it drew a line.
            if (hasNoFillAngleLine(segment.get(), client)) setHorizontalFillAngle(segment.get(), client);
            // Returns early because this client already belongs to the segment; going on would set
            // the client list again and force the angle to horizontal even where the break-up drew
            // a line.
            return segment;
        }
        break;
    }
    // Reached without a client after a break-up of kind 0 or 2, after one of kind 1 that left no
    // complex fill, or when the factory gave nothing. The segment is still returned, with its
    // client list untouched.
    if (!client) return segment;
    if (colour) setClientColour(client, record.colour);
    PathSeg::StitchClientList clients;
    clients.add(client);
    segment->setStitchClientList(clients, 1);
    // For BreakUpSatinOrComplex only the failed break-up gets this far, so the client here is the
    // newly made complex fill.
    if (choice == C::ComplexFill || choice == C::BreakUpSatinOrComplex) setHorizontalFillAngle(segment.get(), client);
    return segment;
}

void resetDesignHandles(DozWin* window) {
    if (!window) return;
    GenericSegDesign* design = window->getGenericSegDesign();
    if (!design || design->numSegs() <= 0) return;
    PList<GenericSegment*> all;
    for (int i = 0; i < design->numSegs(); ++i)
        if (GenericSegment* s = design->segment(i)) all.add(s);
    // The selection and the command are built from the same list, so the handles that are reset
    // are those of the selected segments.
    window->setSelection(new PSelection(all), 1);
    IToolApp* tools = getToolApp();
    if (tools && window->getCanvas()) tools->logCommand(window->getCanvas(), new SegResetHandleCmd(window, all));
    if (auto* unified = dynamic_cast<UnifiedWindow*>(window)) unified->fitDesign();
}

void clearWindowUndoLog(DesignWin* window) {
    if (!window) return;
    if (PCommandLog* log = window->getCommandLog()) log->clearLog();
}

// Design and palette are noted as they are at this moment. The conversion does not rely on them
// but asks the window again, so a design changed since then is still the one converted into.
void CComDoc::setLinkedWindow(DozWin* window) {
    linkedWindow_ = window;
    linkedDesign_ = window ? window->currentDesign() : nullptr;
    linkedPalette_ = window ? window->getThreadPalette() : nullptr;
}

void CComDoc::shapesToDesign() {
    // A read that failed part-way is not the drawing, and an empty one
    // would only take segments away: the design stays as it is.
    if (!linkedWindow_ || data_.readFailed || data_.shapes.empty()) return;
    if (!linkedWindow_->getHWND() || !IsWindow(linkedWindow_->getHWND())) return;
    PWaitCursor wait;
    const int updated = convertShapes(linkedWindow_, data_.shapes);
    // The reset logs a command of its own, so it has to come before the undo list is emptied.
    resetDesignHandles(linkedWindow_);
    // Segments changed in place cannot be undone, so neither can what came
    // before them; new segments alone stay one undoable step.
    if (updated > 0) clearWindowUndoLog(linkedWindow_);
}

// Converts one record. A null byId turns the search by ID off, and the record then always gives a
// new segment. New segments are appended to made and are not yet in the design. The result is 1
// only for a record whose ID was found, and the caller adds these up to learn whether the undo
// list must go.
int CComDoc::convertShapeToSegment(DozWin& window, PList<GenericSegment*>& made, const CorelShape& record,
                                   int paletteIndex, const PList<PSetting*>& designSettings,
                                   const std::unordered_map<int, GenericSegment*>* byId) {
    IConsoleApp* app = getConsoleApp();
    PProfileWorkstationContext* context = app ? app->getWorkstationContext() : nullptr;
    UnifiedDesign* design = window.getUnifiedDesign();
    if (!context || !design) return 0;
    PathSeg* segment = nullptr;
    StitchClientBase* client = nullptr;
    std::unique_ptr<PathSeg> created;
    PString idText;
    int id = 0;
    GenericSegment* found = nullptr;
    // For the text "Leaf Id=12" the part after the mark is "12", and the segment with ID 12 is
    // looked up. A text without the mark, or one that does not parse, leaves found null and the
    // record is treated as new.
    if (byId && shapeIdFromText(record.idText, idText) && GenericSegDesign::parseSegmentId(idText, id)) {
        const auto at = byId->find(id);
        if (at != byId->end()) found = at->second;
    }
    PList<PSetting*> extra;
    if (found && found->isPathSeg()) {
        segment = static_cast<PathSeg*>(found);
        // A shape whose outline cannot be taken leaves its segment alone.
        if (updateSegmentFromShape(*design, *segment, record, record.colour, record.filled, client) != 0) return 0;
    } else {
        created = createSegmentFromShape(*design, record, conversionSettingsOf(*context), extra, client);
        segment = created.get();
    }
    // A record that gave no segment has nothing to take settings.
    if (!segment) {
        freeSettingList(extra);
        return 0;
    }
    extra.add(new PListData(&gTatamiIsBranching, &gNoYesData, 1));
    // The design's settings go first and those in extra second, so that the break-up's wishes and
    // the branching setting prevail where both name the same setting.
    segment->setAllSettings(designSettings);
    segment->setAllSettings(extra);
    // Everything in extra is freed here, the break-up's settings as well as the one added above;
    // the list must not be used afterwards.
    freeSettingList(extra);
    if (created) {
        // Both lists grow together: entry k of shapeIds_ is the drawing's shape for entry k of
        // made, and convertShapes depends on that when it writes the IDs.
        shapeIds_.push_back(record.staticId);
        made.add(created.release());
    }
    // Colour and steil width come after the general settings, which could otherwise overwrite them
    // with the design's values.
    setSegmentColourIndex(*segment, paletteIndex);
    if (segment->isSteilSeg() && client) setSteilWidthFromOutline(client, record.outlineWidth);
    return found ? 1 : 0;
}

// Returns how many records were matched to existing segments, not how many were converted. New
// segments show up only in the design and in the logged step.
int CComDoc::convertShapes(DozWin* window, const std::vector<CorelShape>& records) {
    if (!window) return 0;
    PWaitCursor wait(window);
    clearPercentDone();
    UnifiedDesign* design = window->getUnifiedDesign();
    const PList<PSetting*> designSettings = design ? design->getAppliedSettings() : PList<PSetting*>();
    shapeIds_.clear();
    IConsoleApp* app = getConsoleApp();
    PProfileWorkstationContext* context = app ? app->getWorkstationContext() : nullptr;
    // Re-synchronising by deletion makes every record a new segment; the
    // old ones go in the same undoable step as the new ones come.
    const bool replace = context && context->getcorelReplaceVanth() && !context->getcorelSelectionOnly();

    const int n = static_cast<int>(records.size());
    const int step = conversionProgressStep(n);
    const PString caption = getStringResManager()->get(kConvertingText);
    // Looked up once: a record finds its segment as findSegmentById would,
    // without a walk of the design per record.
    std::unordered_map<int, GenericSegment*> byId;
    if (design && !replace)
        for (int i = 0; i < design->numSegs(); ++i)
            if (GenericSegment* s = design->segment(i)) byId.emplace(s->getId(), s);
    PList<GenericSegment*> made;
    int updated = 0;
    for (int i = 0; i < n; ++i) {
        // With 20 records the step is 6, and the display shows 0, 30, 60 and 90 percent.
        if (i % step == 0) showPercentDone(static_cast<int>(i * 100.0 / n), caption.c_str());
        const CorelShape& record = records[static_cast<size_t>(i)];
        ThreadPalette* palette = window->getThreadPalette();
        int index = 0;
        if (palette) {
            const COLORREF colour = static_cast<COLORREF>(record.colour) & 0xFFFFFF;
            index = palette->matchColor(colour, 0);
            if (index < 0) {
                // The length before the append is the index the new thread will have. Later
                // records of the same colour then match it and add no second thread.
                index = palette->length();
                window->appendThread(ThreadProperty(colour));
            }
        }
        updated += convertShapeToSegment(*window, made, record, index, designSettings, replace ? nullptr : &byId);
    }
    clearPercentDone();
    if (!design) return updated;

    if (!made.isEmpty()) {
        auto* step2 = new PMetaCmd(window);
        if (replace && design->numSegs() > 0) {
            PList<GenericSegment*> all;
            for (int i = 0; i < design->numSegs(); ++i) all.add(design->segment(i));
            // Deletion is added before insertion, and so the new segments can go in at index 0,
            // the design being empty by then. The list of old segments is collected before either
            // command runs.
            step2->addCommand(PHandle<PCommand>(new PDeleteGroupCmd(window, PSelection(all))));
        }
        // The new segments go to the end of what stays.
        const int at = replace ? 0 : design->numSegs();
        step2->addCommand(PHandle<PCommand>(new AddSegListCmd(window, at, made, 0, 1)));
        IToolApp* tools = getToolApp();
        if (tools && window->getCanvas()) {
            tools->logCommand(window->getCanvas(), step2);
            // The IDs are written only after the step was logged, so the drawing never refers to
            // segments that were not handed to the design. Painting is held back around the whole
            // loop, not for each shape.
            stopCorelPaint();
            for (int k = 0; k < made.length() && k < static_cast<int>(shapeIds_.size()); ++k)
                setCorelShapeId(shapeIds_[static_cast<size_t>(k)], makeShapeIdText(*made[k]));
            resumeCorelPaint();
            if (context && context->getcorelAutoStartStop()) {
                PSelection selection(made);
                if (selection.getNumSegments() > 0) {
                    // The command is executed directly and not passed to logCommand; it is freed
                    // at the end of this block.
                    std::unique_ptr<PAutoStartStopCmd> startStop(createAutoStartStopCmd(window, &selection, 1));
                    if (startStop) startStop->execute();
                }
            }
        } else {
            delete step2;
        }
    }
    // Runs even when no new segment was made, because segments changed in place need their
    // stitches generated as well.
    editcmds::generateModifiedSegmentStitches(*design);
    window->repaint(1);
    return updated;
}
