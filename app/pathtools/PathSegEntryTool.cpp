/*
 * Passes window events to an entry shape and turns what the shape delivers into one undoable
 * command. makeCommand takes groups of paths from the shape, settles the stitch type, client
 * factory and settings, matches colours against a working copy of the palette, and has a single
 * creator build a segment per group. The composite it returns holds the new threads first, then
 * the insertion, then the optional joining with selected artwork; the needle numbers worked out
 * along the way rely on that order. Without a shape the tool takes no events and makes no
 * commands.
 */
#include "pathtools/PathSegEntryTool.h"
#include "althrom/ThreadPalette.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PMetaCmd.h"
#include "designwin/DesignWin.h"
#include "editcmds/CompoundPathCombineCmd.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "fosmere/PathSegGlobals.h"
#include "jorlane/StitchClient.h"
#include "kestrow/GContext.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/OutlineSeams.h"
#include "pathtools/CreateSimplePathCommand.h"
#include "pathtools/PathSegCreator.h"
#include "pathtools/SimplePathEntryShape.h"
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int kArtworkStitchType = 9;
// How far apart (per channel) a thread may be and still stand for a colour.
constexpr int kColourTolerance = 22;
// More new threads than this ask first, unless the profile says otherwise.
constexpr int kAskAboveThreads = 15;
constexpr int kAskAddColoursText = 2995, kAskAddColoursCaption = 2996;
constexpr int kInformationIcon = 2;

// The stitch type each conversion option makes; any other option makes
// artwork.
struct OptionStitchType {
    int option;
    int stitchType;
};
// Looked up by option id, not by position: option 13 makes stitch type 2, while 16 has no row and
// so makes type 9.
constexpr OptionStitchType kOptionStitchTypes[] = {
    {12, 9},  {13, 2},  {14, 3},  {15, 8},  {17, 0},  {18, 1},  {19, 6},  {20, 5},  {21, 10}, {22, 11},
    {23, 12}, {24, 13}, {25, 14}, {26, 15}, {27, 17}, {28, 21}, {29, 22}, {30, 28}, {32, 23}, {33, 29},
    {34, 25}, {35, 18}, {36, 19}, {37, 20}, {40, 24}, {41, 26}, {42, 27}, {45, 32}};

// The groups do not own their commands, so these are deleted one by one. Call it just for groups
// whose paths the creator has not taken.
void deleteGroups(SimplePathCommandGroups& groups) {
    for (SimplePathCommandGroup& g : groups)
        for (PHashablePointer<CreateSimplePathCommand>& c : g) delete c.get();
    groups.clear();
}
}  // namespace

PathSegEntryTool::PathSegEntryTool(PathUserConsole* console, PathUserWorkspace* workspace,
                                   StitchClientFactory* clientFactory, SimplePathEntryFactoryBase* shapeFactory,
                                   StitchClientPostProcessFactory* postProcess, int fallbackStitchType, int option)
    : DozWinTool(0),
      console_(console),
      workspace_(workspace),
      clientFactory_(clientFactory),
      shapeFactory_(shapeFactory),
      postProcess_(postProcess),
      fallbackType_(fallbackStitchType) {
    // The shape is made once, for the given option, and lives as long as the tool. Without a shape
    // factory shape_ stays null, which the other methods check for.
    if (shapeFactory_) shape_.reset(shapeFactory_->create(console, workspace, option));
    if (shape_) shape_->reset();
}

PathSegEntryTool::~PathSegEntryTool() = default;

int PathSegEntryTool::stitchTypeForOption(const PConversionOption& option) {
    for (const OptionStitchType& o : kOptionStitchTypes)
        if (o.option == option.getId()) return o.stitchType;
    return kArtworkStitchType;
}

int PathSegEntryTool::processEvent(PEvent& event, int& produce) {
    if (!shape_) return 0;
    DozWin* window = getEventDozWin(event);
    if (!window || !window->getGenericSegDesign()) return 0;
    return shape_->processEvent(event, produce);
}

int PathSegEntryTool::paintEvent(GContext& gc) {
    DozWin* window = getContextDozWin(gc);
    if (!window || !shape_) return 0;
    const float* extent = window->getViewExtent();
    gc.setWindow(extent[0], extent[2], extent[1], extent[3]);
    return shape_->paint(gc);
}

void PathSegEntryTool::cleanup(int reason) {
    // Any reason other than 0 keeps the entry that is under way.
    if (reason == 0 && shape_) shape_->reset();
}

int PathSegEntryTool::beforeActivation() {
    if (!shape_) return 0;
    const int answer = shape_->beforeActivation();
    if (DozWin* w = getActiveDozWin()) {
        // Marker mode 1 lasts while the tool is active; afterActivation sets it back to 0.
        w->setStitchClientMarkerMode(1);
        w->redrawSelectionBox(1);
    }
    return answer;
}

void PathSegEntryTool::afterActivation() {
    if (shape_) shape_->afterActivation();
    if (DozWin* w = getActiveDozWin()) {
        w->setStitchClientMarkerMode(0);
        w->redrawSelectionBox(1);
    }
}

void PathSegEntryTool::setRightClickMode(int mode) {
    if (shape_) shape_->setRightClickMode(mode);
}

int PathSegEntryTool::isToolBusy() {
    // Dragging is known to SimplePathEntryShape alone; with another kind of shape the tool reports
    // itself as not busy.
    auto* shape = dynamic_cast<SimplePathEntryShape*>(shape_.get());
    return shape && shape->isDragging() ? 1 : 0;
}

void PathSegEntryTool::getSettingList(PList<PSetting*>& list) {
    if (shape_) shape_->getSettingList(list);
}

void PathSegEntryTool::getAllSettingList(PList<PSetting*>& list) {
    if (shape_) shape_->getAllSettingList(list);
}

PCommand* PathSegEntryTool::makeCommand(PEvent& event) {
    DozWin* window = getEventDozWin(event);
    GenericSegDesign* design = window ? window->getGenericSegDesign() : nullptr;
    if (!design || !shape_) return nullptr;
    SimplePathCommandGroups groups;
    // The path commands belong to this function from here until addPathSeg takes them, so a return
    // added in between has to call deleteGroups.
    shape_->createCommands(groups, window);
    if (groups.empty()) return nullptr;

    // The stitch type and the factory that makes its clients.
    int stitchType = stitchTypeForOption(shape_->getConversionOption());
    StitchClientFactory* factory = nullptr;
    // Artwork does not ask the registry: like a type without a registered factory, it takes the
    // tool's own client factory and fallback type. The settings lookup and the Alt check below
    // therefore see the replaced type.
    if (stitchType == kArtworkStitchType ||
        PathSegGlobals::theSCTFactoryRegistry.getFactory(StitchClientType(stitchType), factory) != 0 || !factory) {
        factory = clientFactory_;
        stitchType = fallbackType_;
    }

    // The settings of the new segments: those registered for the stitch
    // type's tools, with the values of the shape's settings of a label.
    PSetBag settings;
    if (const PList<PSetting*>* registered =
            PathSegGlobals::theTTSettingListRegistry.getSettingList(toolTypeOfClientType(stitchType))) {
        settings = PSetBag(*registered);
        PList<PSetting*> shown;
        shape_->getSettingList(shown);
        if (shown.length()) {
            DefaultMatchedAction copyValue;
            matchSetting(settings.getSettings(), shown, copyValue);
        }
    }

    // The colours the shape's paths carry (artwork brought in with its own
    // colours) become threads of the design's palette, matched first.
    std::map<PHashablePointer<CreateSimplePathCommand>, GColor> pathColours;
    const bool hasColours = shape_->getPathColours(pathColours) != 0;
    auto* meta = new PMetaCmd(window);
    auto* pdesign = dynamic_cast<PDesign*>(design);
    // A working copy that foresees the palette as it will be after the command. Threads are added
    // to it here to get their indexes, while the design receives them through the add-thread
    // commands.
    ThreadPalette palette = pdesign ? pdesign->getPalette() : ThreadPalette();
    INeedleBar* needleBar = outlineSeams().needleBar;
    auto addThreadCmd = [&](const ThreadProperty& thread) {
        if (PCommand* c = needleBar ? needleBar->makeAddThreadCmd(window, thread) : nullptr)
            meta->addCommand(PHandle<PCommand>(c));
    };
    GColor whole;
    if (shape_->getColour(whole)) {
        const int found = palette.matchColor(whole.getColorRef(), kColourTolerance);
        if (found < 0) {
            addThreadCmd(ThreadProperty(whole.getColorRef()));
            // The window counts needles from 0, so the length before the add is the new thread's
            // index. With 5 threads the current needle becomes 5, and a segment without a needle
            // of its own gets 5 + 1 = 6 from the creator.
            window->setCurrentNeedle(palette.length());
            palette.add(ThreadProperty(whole.getColorRef()));
        } else {
            window->setCurrentNeedle(found);
        }
    }

    // One creator builds every group's segment; they go into the design in
    // one insertion, in the order the shape delivered them.
    auto* creator = new MultiplePathSegCreator(window, factory, postProcess_);
    // These values hold when there is no workstation context: new threads are added without
    // asking.
    int addColours = 1, askFirst = 0, askAbove = kAskAboveThreads;
    if (IConsoleApp* app = getConsoleApp())
        if (PProfileWorkstationContext* ws = app->getWorkstationContext()) {
            addColours = ws->isAlwaysAddToPalette() ? 1 : 0;
            askFirst = addColours && ws->isAskAddToPalette() ? 1 : 0;
            // A negative number in the profile means the default of 15; 0 is kept and asks from
            // the first new thread on.
            askAbove = ws->getThreadNumberToAsk() < 0 ? kAskAboveThreads : ws->getThreadNumberToAsk();
        }
    // Taken after the shape's overall colour was handled, so that thread, which already has its
    // command, is neither counted nor added again below.
    const int paletteBefore = palette.length();
    std::vector<PathSeg*> made;
    while (!groups.empty()) {
        std::list<CreateSimplePathCommand*> paths;
        for (PHashablePointer<CreateSimplePathCommand>& c : groups.front()) paths.push_back(c.get());
        // The group leaves the list before its paths are handed over, so on a failure deleteGroups
        // does not delete paths the creator has taken.
        groups.pop_front();
        // A needle below 1 leaves the choice to the creator. It stays so when colours are not to
        // be added, even if the palette has a matching thread.
        int needle = -1;
        if (hasColours && addColours && !paths.empty()) {
            auto it = pathColours.find(PHashablePointer<CreateSimplePathCommand>(paths.front()));
            if (it != pathColours.end()) {
                // The first path's colour decides for the whole group, and the search includes
                // threads added for earlier groups. With 5 threads, a new colour gets index 5 and
                // needle 6; a later group of the same colour finds index 5 and shares that needle.
                int found = palette.matchColor(it->second.getColorRef(), kColourTolerance);
                if (found < 0) {
                    found = palette.length();
                    palette.add(ThreadProperty(it->second.getColorRef()));
                }
                needle = found + 1;
            }
        }
        auto segment = std::make_unique<PathSeg>();
        // The creator takes the path commands in every case, the segment
        // only when it is built.
        if (!creator->addPathSeg(segment.get(), &settings.getSettings(), paths, needle)) {
            // A segment that cannot be made drops the whole entry.
            delete creator;
            // The creator is not part of meta yet, so each needs its own delete. Segments of
            // earlier groups go with the creator; the one that failed is still held by its
            // unique_ptr.
            delete meta;
            deleteGroups(groups);
            return nullptr;
        }
        // The client takes its paths' colours unless it has its own.
        if (hasColours)
            if (StitchClientBase* client = creator->getStitchClientOf(segment.get()))
                for (CreateSimplePathCommand* c : paths) {
                    auto it = pathColours.find(PHashablePointer<CreateSimplePathCommand>(c));
                    if (it == pathColours.end()) continue;
                    StitchClientQuery_GetColours::Result now;
                    StitchClientQuery_GetColours query(now);
                    // A nonzero answer means the client has colours already, and these are kept.
                    // The question is put again for each coloured path.
                    if (client->query(query) != 0) continue;
                    StitchClientQuery_GetColours::Result given;
                    given.colour[0] = it->second.getColorRef();
                    given.present[0] = 1;
                    client->setColours(given);
                }
        // The creator owns the segment now; made keeps a plain pointer for the joining step at the
        // end.
        made.push_back(segment.release());
    }

    if (addColours && palette.length() > paletteBefore) {
        const int added = palette.length() - paletteBefore;
        bool yes = true;
        // The limit itself does not ask: with 15, adding 15 threads goes ahead and adding 16 shows
        // the question.
        if (askFirst && added > askAbove) {
            PStringResManager* strings = getStringResManager();
            PString text = strings->get(kAskAddColoursText);
            const std::string count = std::to_string(added);
            const std::string t = text.str();
            const size_t at = t.find("%1");
            // A text without the placeholder is shown as it is, without the count.
            if (at != std::string::npos) text = PString(t.substr(0, at) + count + t.substr(at + 2));
            yes = PMessageBox(window->getParent(), 2, kInformationIcon)
                      .execute(strings->get(kAskAddColoursCaption), text) == PMessageBox::Yes;
        }
        if (yes) {
            // Added in index order, so the threads land where the needles worked out in the loop
            // expect them.
            for (int i = paletteBefore; i < palette.length(); ++i) addThreadCmd(palette[i]);
        } else {
            // The needles may point at threads that will now not exist. With the list empty, each
            // segment goes on the window's current needle plus one, including those that had
            // matched an existing thread.
            creator->clearNeedles();
        }
    }
    // Added after the thread commands, so the threads come before the segments that use them.
    meta->addCommand(PHandle<PCommand>(creator));

    // Alt with one selected artwork segment, while the shape makes artwork:
    // the new segments join it as one compound path, and all end up
    // selected.
    PSelection* selection = window->getSelection(0);
    // A negative GetKeyState means the key is down. The type tested is the one after any fallback,
    // so an artwork option whose fallback is another type does not join.
    if (stitchType == kArtworkStitchType && selection && GetKeyState(VK_MENU) < 0 && selection->getNumSegments() == 1)
        if (auto* selected = dynamic_cast<PathSeg*>(selection->getSegment(0)); selected && selected->isArtworkSeg()) {
            PSelection all;
            all.add(selected);
            for (PathSeg* s : made) all.add(s);
            // Comes after the creator because it combines segments that the creator's insertion
            // first puts into the design.
            meta->addCommand(
                PHandle<PCommand>(new CompoundPathCombineCmd(window, dynamic_cast<PDesign*>(design), &all, 1)));
            window->setAddToSelection(1);
        }
    return meta;
}
