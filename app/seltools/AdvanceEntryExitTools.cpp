/*
 * Makes the tools of the entry and exit chains, keeps them in one flat array and gives plain
 * pointers to the application's registry. A constant table says where each chain starts in that
 * array, which kind each tool is and which registry slot it fills. createTools walks the table,
 * makes what the holder lacks, fills the slots that are empty and then links the tatami tools one
 * after another. The registry's pointers to these tools are valid only as long as the holder
 * lives.
 */
#include "seltools/AdvanceEntryExitTools.h"
#include "corvane/PToolWin.h"
#include "designwin/ActiveToolApp.h"
#include "designwin/DesignWinPathWorkspace.h"
#include "designwin/VorPathUserConsole.h"
#include "outlinewin/IToolRegistry.h"
#include "pathtools/PathSegAddAngleLinesTool.h"
#include "pathtools/PathSegAddSliceLinesTool.h"
#include "pathtools/PathSegSetEntryTool.h"
#include "pathtools/PathSegSetExitTool.h"
#include "pathtools/PathSegSetFillAngleTool.h"
#include "pathtools/PathSegSetWaveTool.h"

namespace {

// Selects the class makeTool builds. Chains share these kinds; their tools differ in the registry
// slot they fill.
enum Kind { Entry, Exit, AngleLines, SliceLines, FillAngle, Wave };

// One tool of a chain: its kind and the registry slot it fills (none for a
// tool the registry does not keep).
struct ChainTool {
    Kind kind;
    // Member pointers, called on the registry with ->*. When get is null the tool is still made
    // and held, but createTools skips the registry for it.
    PTool* (IToolRegistry::*get)() const;
    void (IToolRegistry::*set)(PTool*);
};

struct Chain {
    // Must be the sum of the counts before it, or two chains would share a place: 0, 2, 4, 6, 10,
    // 14, 16, 20, 24, and 24 + 5 gives the 29 of kNumTools.
    int first;  // index of the chain's first tool in the holder
    int count;
    // The longest chain has five tools. wasEmpty and created in createTools have the same size and
    // must grow with this one.
    ChainTool tools[5];
};

// Makes getter and setter from one name, so that a row cannot pair two different slots:
// SLOT(RunEntryTool) gives getRunEntryTool and setRunEntryTool.
#define SLOT(Acc) &IToolRegistry::get##Acc, &IToolRegistry::set##Acc
const Chain kChains[AdvanceEntryExitTools::kNumChains] = {
    {0, 2, {{Entry, SLOT(RunEntryTool)}, {Exit, SLOT(RunExitTool)}}},
    {2, 2, {{Entry, SLOT(EnhancedColumnEntryTool)}, {Exit, SLOT(EnhancedColumnExitTool)}}},
    {4, 2, {{Entry, SLOT(ColumnEntryTool)}, {Exit, SLOT(ColumnExitTool)}}},
    {6,
     4,
     {{Entry, SLOT(SatinPathEntryTool)},
      {Exit, SLOT(SatinPathExitTool)},
      {AngleLines, SLOT(SatinPathAngleLinesTool)},
      {SliceLines, SLOT(SatinPathSliceLinesTool)}}},
    // The tatami chain's slice-lines tool is not registered.
    {10,
     4,
     {{Entry, SLOT(TatamiEntryTool)},
      {Exit, SLOT(TatamiExitTool)},
      {AngleLines, SLOT(TatamiAngleLinesTool)},
      {SliceLines, nullptr, nullptr}}},
    {14, 2, {{Entry, SLOT(SteilEntryTool)}, {Exit, SLOT(SteilExitTool)}}},
    {16,
     4,
     {{Entry, SLOT(NewFillEntryTool)},
      {Exit, SLOT(NewFillExitTool)},
      {FillAngle, SLOT(NewFillAngleTool)},
      {Wave, SLOT(NewFillWaveTool)}}},
    {20,
     4,
     {{Entry, SLOT(ComplexFillEntryTool)},
      {Exit, SLOT(ComplexFillExitTool)},
      {FillAngle, SLOT(ComplexFillAngleTool)},
      {Wave, SLOT(ComplexFillWaveTool)}}},
    {24,
     5,
     {{Entry, SLOT(DogstitchEntryTool)},
      {Exit, SLOT(DogstitchExitTool)},
      {AngleLines, SLOT(DogstitchAngleLinesTool)},
      {SliceLines, SLOT(DogstitchSliceLinesTool)},
      {Wave, SLOT(DogstitchWaveTool)}}},
};
#undef SLOT
// The tatami row's index in kChains, counted from 0; it must follow the row if the table is
// reordered.
constexpr int kTatamiChain = 4;

// Only the wave tool takes the console and the workspace, and it alone is not given the generate
// value.
std::unique_ptr<PTool> makeTool(Kind kind, VorPathUserConsole* console, DesignWinPathWorkspace* workspace, int generate,
                                int rightClick) {
    switch (kind) {
    case Entry: return std::make_unique<PathSegSetEntryTool>(0, generate, rightClick);
    case Exit: return std::make_unique<PathSegSetExitTool>(0, generate, rightClick);
    case AngleLines: return std::make_unique<PathSegAddAngleLinesTool>(0, 0, generate, rightClick);
    case SliceLines: return std::make_unique<PathSegAddSliceLinesTool>(0, 0, generate, rightClick);
    case FillAngle: return std::make_unique<PathSegSetFillAngleTool>(0, generate, rightClick);
    case Wave: return std::make_unique<PathSegSetWaveTool>(console, workspace, 0, rightClick);
    }
    return nullptr;
}

}  // namespace

AdvanceEntryExitTools::AdvanceEntryExitTools() = default;

// Defined here because unique_ptr must see the whole of PTool to delete it, and the header only
// declares the class.
AdvanceEntryExitTools::~AdvanceEntryExitTools() = default;

PTool* AdvanceEntryExitTools::getTool(int index) const {
    return index >= 0 && index < kNumTools ? tools_[index].get() : nullptr;
}

int AdvanceEntryExitTools::createTools(VorPathUserConsole* console, DesignWinPathWorkspace* workspace,
                                       unsigned char generate, unsigned char rightClick) {
    int built = 0;
    for (int c = 0; c < kNumChains; ++c) {
        // The running application is asked for every chain, as each chain
        // stands on its own.
        IToolApp* toolApp = getActiveToolApp();
        IToolRegistry* registry = getToolRegistry();
        // A chain passed over is not counted, which is how the answer becomes 0 without an
        // application.
        if (!toolApp || !registry) continue;
        const Chain& chain = kChains[c];
        // Two separate records: the holder may already have a tool whose slot is empty, or make a
        // new one while the slot is taken by another.
        bool wasEmpty[5] = {};
        bool created[5] = {};
        for (int i = 0; i < chain.count; ++i) {
            const ChainTool& ct = chain.tools[i];
            std::unique_ptr<PTool>& held = tools_[chain.first + i];
            if (!held) {
                held = makeTool(ct.kind, console, workspace, generate, rightClick);
                created[i] = true;
            }
            if (ct.get && !(registry->*ct.get)()) {
                wasEmpty[i] = true;
                (registry->*ct.set)(held.get());
            }
        }
        if (c == kTatamiChain) {
            // entry -> exit -> angle lines -> the default tool.
            const std::unique_ptr<PTool>* t = &tools_[chain.first];
            if (wasEmpty[1]) t[0]->setNextTool(t[1].get());
            if (wasEmpty[2]) t[1]->setNextTool(t[2].get());
            // The slice-lines tool has no slot, so wasEmpty[3] stays false; that the tool was made
            // just now is the sign to link it. The default tool is thus set as the follower only
            // once, when the chain is first built.
            if (created[3]) {
                PTool* def = toolApp->getDefaultTool();
                t[2]->setNextTool(def);
                t[3]->setNextTool(def);
            }
        }
        // Complete chains count as well, so a repeated call answers 9 again.
        ++built;
    }
    return built;
}
