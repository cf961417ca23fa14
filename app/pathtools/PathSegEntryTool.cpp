#include "pathtools/PathSegEntryTool.h"
#include "corvane/PMetaCmd.h"
#include "designwin/DesignWin.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/GContext.h"
#include "outlinewin/DozWin.h"
#include "pathtools/CreateSimplePathCommand.h"
#include "pathtools/PathSegCreator.h"
#include "pathtools/SimplePathEntryShape.h"
#include <new>

namespace {
constexpr int kArtworkStitchType = 9;

// The stitch type each conversion option makes; any other option makes
// artwork.
struct OptionStitchType {
    int option;
    int stitchType;
};
constexpr OptionStitchType kOptionStitchTypes[] = {
    {12, 9},  {13, 2},  {14, 3},  {15, 8},  {17, 0},  {18, 1},  {19, 6},  {20, 5},  {21, 10}, {22, 11},
    {23, 12}, {24, 13}, {25, 14}, {26, 15}, {27, 17}, {28, 21}, {29, 22}, {30, 28}, {32, 23}, {33, 29},
    {34, 25}, {35, 18}, {36, 19}, {37, 20}, {40, 24}, {41, 26}, {42, 27}, {45, 32}};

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
    if (reason == 0 && shape_) shape_->reset();
}

int PathSegEntryTool::beforeActivation() {
    if (!shape_) return 0;
    const int answer = shape_->beforeActivation();
    if (DozWin* w = getActiveDozWin()) {
        w->setStitchClientMarkerMode(1);
        w->repaint(0);
    }
    return answer;
}

void PathSegEntryTool::afterActivation() {
    if (shape_) shape_->afterActivation();
    if (DozWin* w = getActiveDozWin()) {
        w->setStitchClientMarkerMode(0);
        w->repaint(0);
    }
}

void PathSegEntryTool::setRightClickMode(int mode) {
    if (shape_) shape_->setRightClickMode(mode);
}

int PathSegEntryTool::isToolBusy() {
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
    shape_->createCommands(groups, window);
    if (groups.empty()) return nullptr;

    // The stitch type and the factory that makes its clients.
    int stitchType = stitchTypeForOption(shape_->getConversionOption());
    StitchClientFactory* factory = nullptr;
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

    auto* meta = new PMetaCmd(window);
    while (!groups.empty()) {
        std::list<CreateSimplePathCommand*> paths;
        for (PHashablePointer<CreateSimplePathCommand>& c : groups.front()) paths.push_back(c.get());
        groups.pop_front();
        auto* segment = new (std::nothrow) PathSeg;
        // The creator owns the segment and the path commands from here.
        auto* creator = new PathSegCreator(window, segment, &settings.getSettings(), paths, factory, postProcess_, 0);
        if (!segment || !creator->getStitchClient()) {
            // A segment that cannot be made drops the whole entry.
            delete creator;
            deleteGroups(groups);
            delete meta;
            return nullptr;
        }
        meta->addCommand(PHandle<PCommand>(creator));
    }
    return meta;
}
