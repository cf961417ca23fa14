/*
 * Runs the offset tool from its options dialog to a finished command. The constructor collects the
 * outlines and asks for the options; a typed distance goes straight to kApply, otherwise a left
 * drag measures the distance and moves XOR previews along. processEvent() carries the states:
 * kApply builds the composite and becomes kFinished, which sets produce and returns to the
 * previous tool, and makeCommand() then hands the command over. segments_, indices_ and sources_
 * run in parallel, one entry per collected segment, and previews_ must match what is on the
 * screen, because drawing it again is what erases it.
 */
#include "seltools/OffsetTool.h"
#include "corvane/PMetaCmd.h"
#include "designwin/ActiveToolApp.h"
#include "dialogs/OffsetDialog.h"
#include "editcmds/AddSegListCmd.h"
#include "editcmds/DeleteCmds.h"
#include "editcmds/XFormPoints.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "kestrow/GDevice.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/DozWinGC.h"
#include "outlinewin/UnifiedWindow.h"
#include "seltools/SelectionPreview.h"
#include "wendle/wendle.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace {
constexpr UINT kOffsetToolKeyDown = 0x100, kOffsetToolKeyUp = 0x101, kOffsetToolMoved = 0x601,
               kOffsetToolLeftDown = 0x602, kOffsetToolLeftUp = 0x603, kOffsetToolRightDown = 0x604;
constexpr int kOffsetToolEscape = 27;
constexpr int kOffsetToolStatusPane = 2;
constexpr int kOffsetToolOffsetText = 1943, kDragText = 1968, kInchText = 1010, kMillimetreText = 1011;

// Works on copies of the curves, so offsetting never touches the segment's own paths.
std::vector<PBezierCurve> outlineOf(const PathSeg& segment) {
    std::vector<PBezierCurve> curves;
    for (const auto& path : segment.getSimplePaths()) {
        if (!path) continue;
        PBezierCurve c = path->getCurve();
        // Curves with no span, and one-span curves that are a point, have
        // no outline to offset.
        if (c.numSegments() == 0) continue;
        if (c.numSegments() == 1 && c.getSegments()[0].isAPoint()) continue;
        curves.push_back(std::move(c));
    }
    return curves;
}
}  // namespace

// One unsuitable segment rejects the whole selection, while collect() merely passes over such
// segments.
int canOffsetSelection(PSelection* selection) {
    if (!selection) return 0;
    for (GenericSegment* s : selection->getSegments()) {
        auto* path = dynamic_cast<PathSeg*>(s);
        if (!s || !s->isPathSeg() || !path) return 0;
        std::unique_ptr<StitchClientPath> scp = path->getStitchClientPath();
        if (!scp || scp->getNumPaths() < 1) return 0;
    }
    return 1;
}

OffsetTool::OffsetTool(PSelection* selection) : DozWinTool(0), selection_(selection) {
    collect();
    if (segments_.empty()) {
        // The tool does not switch away here. The next event that reaches the end of
        // processEvent() does it; mouse moves and left presses return before that point.
        offsetState_ = kFinished;
        return;
    }
    if (!runDialog()) {
        offsetState_ = kFinished;
        return;
    }
    if (specifyDistance_) {
        // The geometry takes the typed distance with the opposite sign: 5 typed becomes -5.
        // runDialog() stores a fresh value each time, so the sign is turned once per dialog.
        settings_.distance = -settings_.distance;
        offsetState_ = kApply;
    } else {
        PStringResManager* strings = getStringResManager();
        statusln(strings ? strings->get(kDragText).c_str() : "", kOffsetToolStatusPane);
    }
}

OffsetTool::~OffsetTool() { clearAll(); }

void OffsetTool::clearAll() {
    // Still set only when makeCommand() has not fetched the command. The segments are not owned;
    // just the pointers are dropped.
    delete command_;
    command_ = nullptr;
    segments_.clear();
    indices_.clear();
    sources_.clear();
    previews_.clear();
}

void OffsetTool::collect() {
    if (!selection_) return;
    const PList<GenericSegment*> copy = selection_->getSegments();
    for (GenericSegment* s : copy) {
        auto* path = dynamic_cast<PathSeg*>(s);
        if (!path || !path->getStitchClientPath()) continue;
        std::vector<PBezierCurve> curves = outlineOf(*path);
        if (curves.empty()) continue;
        // The three lists grow together, since the same position in each must mean the same
        // segment. The index is the one at this moment, and buildOffsetCommand() counts from it.
        segments_.push_back(path);
        indices_.push_back(path->getIndex());
        sources_.push_back(std::move(curves));
    }
}

bool OffsetTool::runDialog() {
    DozWin* window = getActiveDozWin();
    OffsetDialog::Units units;
    if (window) {
        units.metric = window->getHorzRulerUnits() == 1 ? 1 : 0;
        units.unitFactor = window->getUnitFactor();
    }
    // The distance goes through a local, so a dialog that does not return 1 leaves
    // settings_.distance as it was. The other options are handed over as pointers to the members
    // themselves.
    double distance = 0;
    OffsetDialog dialog(window, units, &specifyDistance_, &distance, &settings_.cornerShape, &settings_.offsetType,
                        &settings_.endShape, &copyOffset_, &settings_.useAreaOffset, &settings_.reduceNodes, &repeats_);
    if (dialog.execute() != 1) return false;
    settings_.distance = distance;
    // Without "Copy offset" the source is replaced: once.
    if (!copyOffset_) repeats_ = 1;
    return true;
}

PCommand* OffsetTool::makeCommand(PEvent&) {
    PCommand* c = command_;
    // Cleared so that clearAll() does not delete a command the caller now owns.
    command_ = nullptr;
    return c;
}

void OffsetTool::afterActivation() { clearStatusLine(kOffsetToolStatusPane); }

void OffsetTool::setActiveWindow(PWindowObject* w) {
    // With the lists empty, measure() does nothing and a build yields no command.
    selection_ = nullptr;
    clearAll();
    DozWinTool::setActiveWindow(w);
}

void OffsetTool::measure(const DPoint& p) {
    if (segments_.empty()) return;
    // The result is not needed: on failure the last measured distance stays in force.
    offsetgeom::measureOffset(sources_, p, settings_.distance);
}

void OffsetTool::showOffsetStatus(DozWin& window) {
    PStringResManager* strings = getStringResManager();
    if (!strings) return;
    const double f = window.getUnitFactor() > 0 ? window.getUnitFactor() : 1.0;
    const bool metric = window.getHorzRulerUnits() == 1;
    // Shows the size without the side. With a unit factor of 1, a distance of 254 reads 25.40 in
    // millimetres and 1.00 in inches.
    const double value = std::fabs(settings_.distance) / (10.0 * f * (metric ? 1.0 : 25.4));
    char text[160];
    std::snprintf(text, sizeof text, "%s: %.2f %s", strings->get(kOffsetToolOffsetText).c_str(), value,
                  strings->get(metric ? kMillimetreText : kInchText).c_str());
    statusln(text, kOffsetToolStatusPane);
}

void OffsetTool::computePreviews(std::vector<std::vector<std::vector<PBezierCurve>>>& into) {
    // Indexed by segment, then by repeat. The settings are changed on a copy, so the final offset
    // keeps the user's choice of node reduction.
    into.assign(segments_.size(), {});
    offsetgeom::OffsetSettings s = settings_;
    // Previews skip the node reduction.
    s.reduceNodes = 0;
    for (size_t i = 0; i < segments_.size(); ++i) {
        into[i].resize(static_cast<size_t>(repeats_));
        for (int j = 0; j < repeats_; ++j) offsetgeom::computeOffsetCurves(sources_[i], j, s, into[i][size_t(j)]);
    }
}

void OffsetTool::xorDrawPreviews(GDevice& device, const std::vector<std::vector<std::vector<PBezierCurve>>>& previews) {
    // Drawing the same curves a second time restores the screen, so callers use this both to show
    // and to erase.
    for (const auto& segment : previews)
        for (const auto& repeat : segment) seltools::xorDrawCurves(device, repeat);
}

void OffsetTool::buildOffsetCommand(DozWin& window) {
    delete command_;
    command_ = nullptr;
    UnifiedDesign* design = window.getUnifiedDesign();
    if (!design) return;
    auto composite = std::make_unique<PMetaCmd>(&window);
    // The last mouse move may have left the coarse offset switched on; the result is made without
    // it.
    settings_.dragging = 0;
    // Sources in design order, whatever the order they were selected in:
    // each one's offsets land right after it and its earlier repeats (or in
    // its place), and later indices move by what came before.
    std::vector<size_t> order(segments_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return indices_[a] < indices_[b]; });
    int shift = 0;
    for (size_t k : order) {
        PathSeg* source = segments_[k];
        const std::unique_ptr<StitchClientPath> oldOutline = source->getStitchClientPath();
        // With copies and two repeats, sources at 3 and 7 work out so: the first adds at 4 and 5
        // and shift becomes 2, the second is now at 9 and adds at 10 and 11.
        const int at = indices_[k] + shift;
        int made = 0;
        for (int i = 0; i < repeats_; ++i) {
            std::vector<PBezierCurve> curves;
            offsetgeom::computeOffsetCurves(sources_[k], i, settings_, curves);
            // A repeat that yields nothing is skipped without raising made, so the next one takes
            // its index and no gap arises.
            if (curves.empty()) continue;
            PathSeg::SimplePathList paths;
            bool ok = true;
            for (const PBezierCurve& curve : curves) {
                auto path = std::make_unique<SimplePath>();
                if (createSimplePath(curve, path.get()) != 0) {
                    // One curve that cannot become a path drops the whole repeat, not just that
                    // curve.
                    ok = false;
                    break;
                }
                paths.add(design->adoptSimplePath(std::move(path)));
            }
            if (!ok) continue;
            // madeCopy owns the new segment until release() below, so every continue before that
            // frees it; copy is just a typed view of it.
            std::unique_ptr<GenericSegment> madeCopy = source->copy();
            auto* copy = dynamic_cast<PathSeg*>(madeCopy.get());
            if (!copy || PathSegUtilities::assignSimplePathRefSet(*copy, paths) != 0) continue;
            PathSeg::StitchClientList clients;
            // Comes after the new paths are assigned, as the stitch clients are carried from the
            // source's old outline to the copy. Without any client the repeat is dropped.
            if (!carryStitchClients(copy, oldOutline.get(), clients, design) || clients.isEmpty()) continue;
            copy->setStitchClientList(clients, 1);
            // The copy is marked out of date and starts with an identity transform and no
            // stitches, so nothing made for the source's shape stays on the new outline.
            copy->setOutOfDate(1);
            copy->assignIdentityXForm();
            copy->resetBoxform();
            copy->setStitches(std::vector<PStitch>());
            // Runs at most once per source, because runDialog() sets repeats_ to 1 when no copy is
            // kept.
            if (!copyOffset_) {
                // The source goes only beside a finished offset, through a
                // selection of its own.
                PSelection own(source);
                composite->addCommand(PHandle<PCommand>(new PDeleteGroupCmd(&window, own)));
            }
            // When replacing, the delete command stands before this one in the composite, so the
            // offset goes in at the index the source left and later indices do not move.
            const int index = copyOffset_ ? at + 1 + made : at;
            composite->addCommand(PHandle<PCommand>(new AddSegListCmd(&window, index, madeCopy.release(), 0)));
            ++made;
        }
        if (copyOffset_) shift += made;
    }
    // An empty composite is freed here and command_ stays null.
    if (composite->getCommandCount() > 0) command_ = composite.release();
}

// Left presses and mouse moves return from their own case; the other messages go on to the shared
// end, where kApply and kFinished are handled.
int OffsetTool::processEvent(PEvent& e, int& produce) {
    produce = 0;
    DozWin* window = getEventDozWin(e);
    if (!window) return 0;
    const UINT message = e.getMessage();
    switch (message) {
    case kOffsetToolLeftDown: {
        if (!captured_) {
            if (PWindowObject* w = e.getWindow()) w->setMouseCapture();
            captured_ = 1;
        }
        // The first previews are drawn at the press, so that the first move has something to
        // erase.
        if (offsetState_ == kIdle) {
            measure(eventPoint(e));
            showOffsetStatus(*window);
            computePreviews(previews_);
            DozWinGC gc(window);
            xorDrawPreviews(gc, previews_);
        }
        // A press must not turn a typed distance or a finished tool into a drag; the release that
        // follows then completes it.
        if (offsetState_ != kApply && offsetState_ != kFinished) offsetState_ = kDragging;
        return 1;
    }
    case kOffsetToolMoved: {
        if (offsetState_ != kDragging) return 1;
        measure(eventPoint(e));
        settings_.dragging = 1;
        // The new previews are computed before the old ones are erased, so the old ones stay
        // visible during the computation.
        std::vector<std::vector<std::vector<PBezierCurve>>> next;
        computePreviews(next);
        showOffsetStatus(*window);
        DozWinGC gc(window);
        xorDrawPreviews(gc, previews_);
        xorDrawPreviews(gc, next);
        previews_ = std::move(next);
        return 1;
    }
    // The release measures once more, erases the previews and falls through to the build below.
    // Without a drag it changes nothing itself, but still lets a waiting kApply or kFinished take
    // effect.
    case kOffsetToolLeftUp:
        if (offsetState_ == kDragging) {
            measure(eventPoint(e));
            showOffsetStatus(*window);
            DozWinGC gc(window);
            xorDrawPreviews(gc, previews_);
            previews_.clear();
            settings_.dragging = 0;
            offsetState_ = kApply;
        }
        break;
    case kOffsetToolRightDown: {
        DozWinGC gc(window);
        // Erased before the dialog runs, as new options would give other curves and the drawn ones
        // could no longer be matched.
        xorDrawPreviews(gc, previews_);
        previews_.clear();
        if (runDialog()) {
            // Back to waiting for a drag, even if one was under way; a typed distance is built at
            // once below.
            offsetState_ = kIdle;
            if (specifyDistance_) {
                settings_.distance = -settings_.distance;
                offsetState_ = kApply;
            }
        } else {
            offsetState_ = kFinished;
        }
        break;
    }
    case kOffsetToolKeyDown:
    case kOffsetToolKeyUp:
        if (static_cast<int>(e.getWParam()) == kOffsetToolEscape) {
            DozWinGC gc(window);
            xorDrawPreviews(gc, previews_);
            previews_.clear();
            // Goes past kApply, so nothing is built. produce is still set below, and makeCommand()
            // returns null if no command is pending.
            offsetState_ = kFinished;
        }
        break;
    default: break;
    }
    if (offsetState_ == kApply) {
        buildOffsetCommand(*window);
        offsetState_ = kFinished;
    }
    if (offsetState_ == kFinished) {
        // The state is reset before the switch of tools, which comes last. produce is 1 even when
        // the build gave no command, so the caller of makeCommand() must accept null.
        offsetState_ = kIdle;
        window->releaseMouseCapture();
        captured_ = 0;
        produce = 1;
        if (IToolApp* app = getActiveToolApp()) {
            PTool* previous = app->getPreviousTool();
            // Makes no switch when the previous tool is this one.
            if (previous != this) app->setCurrentTool(previous);
        }
        return 1;
    }
    return 0;
}
