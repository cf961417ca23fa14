/*
 * Lets the user choose a design or stitch file and place it in the active window with a click or
 * Enter. Activation shows the dialog and loads the file, which sets either stitchLoaded_ or
 * outlineLoaded_ along with the half sizes of the preview rectangle. Mouse moves then redraw that
 * rectangle in XOR, and a placement leaves a command in pending_ for makeCommand to hand over.
 * Cancelling drops the file and builds nothing. The two flags steer the flow: while both are zero,
 * events place nothing, and while one is set, a new activation skips the dialog.
 */
#include "texttools/PMergeTool.h"
#include "corrith/contexts.h"
#include "corrith/corrith.h"
#include "corvane/PCommand.h"
#include "corvane/PMetaCmd.h"
#include "corvane/PToolWin.h"
#include "designwin/DesWinGC.h"
#include "designwin/PCanvas.h"
#include "dialogs/AppMessageBox.h"
#include "files/CCustomOpenDialog.h"
#include "firrow/StitchFile.h"
#include "fosmere/DesignCallbacks.h"
#include "fosmere/OutlineInfo.h"
#include "fosmere/PDesign.h"
#include "kestrow/PCursor.h"
#include "kestrow/PEvent.h"
#include "kestrow/PInputEvent.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/UnifiedWindow.h"
#include "seltools/MergeDesignCmd.h"
#include "stitchedit/MergeStitchFile.h"
#include "tamsic/PatternLibraries.h"
#include "tamsic/tamsic.h"
#include <algorithm>
#include <climits>
#include <filesystem>

namespace {
constexpr int kMergeStatus = 853, kMergeTitle = 813, kMergeReadError = 814, kMergeClickToPlace = 815;
constexpr int kMergeColourChange = 1002;
constexpr int kMergeEnter = 13, kMergeEscape = 27;

PString mergeText(int id) { return getStringResManager()->get(id); }

// The extensions of the outline and unified design files; every other file
// is read as stitches. Compared exactly, as the file names give them.
bool isMergeOutlineExtension(const std::string& ext) {
    for (const char* e : {".tvx", ".kqx", ".tvo", ".kqe", ".ped", ".doz", ".cnd"})
        if (ext == e) return true;
    return false;
}

bool mergeCtrl(const PEvent& e) {
    // GetKeyState sets the high bit of its short while the key is held, so a held key reads as
    // negative.
    return PKeyboardEvent(e).isControlKeyDown() || (e.getWParam() & MK_CONTROL) != 0 || GetKeyState(VK_CONTROL) < 0;
}
}  // namespace

PMergeTool::PMergeTool(int useDialog) : DozWinTool(1), useDialog_(useDialog) { stoOptions_ = StoOptions::getDefault(); }

// Defined here because the header only forward declares the types its unique_ptr members delete.
PMergeTool::~PMergeTool() = default;

// Ownership passes to the caller and a second call returns null. processEvent clears pending_ on
// entry, so the command has to be fetched before the next event arrives.
PCommand* PMergeTool::makeCommand(PEvent&) { return pending_.release(); }

// With the rectangle already gone from the screen, another XOR pass would draw it instead of
// erasing it, so the flag is cleared without drawing.
int PMergeTool::paintEvent(GContext&) {
    boxDrawn_ = 0;
    return 1;
}

// The extension picks the branch. Stitch files leave only their measurements here, while outline
// files stay in loaded_ until they are placed. The caller shows the error box and clears the flags
// when the result is non-zero.
int PMergeTool::loadChosenFile(DozWin& window) {
    auto* unified = dynamic_cast<UnifiedWindow*>(&window);
    const std::string ext = std::filesystem::path(path_.str()).extension().string();
    const double unit = window.getUnitFactor();
    if (!isMergeOutlineExtension(ext)) {
        // Read once here for its size; the command reads it again to place.
        PStitchFileData file;
        const int format = PStitchFile::formatOfExtension(PString(ext));
        if (PStitchFile::read(path_, format, file, stitchOptions_) != PStitchFile::Ok || file.stitches.empty())
            return 1;
        // The loop runs at least once because empty files were refused above, so these seeds never
        // reach the subtraction below.
        int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
        for (const PStitch& s : file.stitches) {
            minX = std::min<int>(minX, s.x), maxX = std::max<int>(maxX, s.x);
            minY = std::min<int>(minY, s.y), maxY = std::max<int>(maxY, s.y);
        }
        // Half the span, scaled by ten times the unit factor: x from -200 to 300 with a unit
        // factor of 1 gives 500 / 20 = 25.
        const double f = 10 * unit;
        halfWidth_ = (maxX - minX) / (2 * f);
        halfHeight_ = (maxY - minY) / (2 * f);
        stitchLoaded_ = 1;
        return 0;
    }
    if (!unified) return 1;
    PCursor(IDC_WAIT).set(window.getCanvas());
    loaded_ = std::make_unique<UnifiedDesign>();
    mergedUnitFactor_ = unit;
    int result = -1;
    if (ext == ".cnd") {
        ILoadCndCallback* cnd = getLoadCndCallback();
        result = cnd ? cnd->loadCnd(path_, *loaded_, PString(), stitchOptions_) : -1;
    } else {
        OutlineInfo info;
        result = loaded_->loadDesignFile(path_, info);
    }
    // A design that loads but holds no segments is refused like a failed read, and loaded_ is
    // emptied so that nothing half read stays behind.
    if (result != 0 || loaded_->numSegs() == 0) {
        loaded_.reset();
        return 1;
    }
    // The merged segments name their patterns: the target's pattern
    // libraries are read again, so that those the file brought are known.
    PDesign* target = window.currentDesign();
    initFillPattern(target, 1);
    initCarvePattern(target, 1);
    initProgrammedPattern(target, 1);
    initLockStitch(nullptr, 1);
    initSequinShape(target, 1);
    initCustomConnectionEnd(target, 1);
    initSequinPattern(target, 1);
    const double ratio = unit > 0 ? mergedUnitFactor_ / unit : 1.0;
    DPoint lo, hi;
    // A non-zero result means there are no extents. The box then shrinks to a point and centre_
    // becomes the origin, so placing shifts the design by the whole of at_.
    if (loaded_->getEntireMinMax(lo, hi)) lo = hi = DPoint();
    lo = DPoint(lo.x * ratio, lo.y * ratio);
    hi = DPoint(hi.x * ratio, hi.y * ratio);
    halfWidth_ = (hi.x - lo.x) / 2;
    halfHeight_ = (hi.y - lo.y) / 2;
    centre_ = DPoint(lo.x + (hi.x - lo.x) * 0.5, lo.y + (hi.y - lo.y) * 0.5);
    outlineLoaded_ = 1;
    return 0;
}

// The dialog is skipped when a file is still loaded, as after a zoom that returned. A cancelled
// dialog or a failed read returns 0 with both loaded flags clear, so the next attempt asks again.
int PMergeTool::beforeActivation() {
    DozWin* window = getActiveDozWin();
    if (!window || window->isReadOnly()) return 0;
    if (!outlineLoaded_ && !stitchLoaded_) {
        activating_ = 1;
        dialog_.reset();
        clearStatusLine(2);
        statusln(mergeText(kMergeStatus).c_str(), 2);
        if (!useDialog_) return activating_ = 0;
        dialog_ = std::make_unique<CCustomOpenDialog>(2, &stoOptions_, 0);
        IConsoleApp* console = getConsoleApp();
        PProfileWorkstationContext* ws = console ? console->getWorkstationContext() : nullptr;
        const PString folder = ws ? ws->getDesignPath() : PString();
        dialog_->setInitialDir(CString(folder.c_str()));
        // The format and stitch options go into the dialog here and are read back after OK, so the
        // last confirmed choice is offered next time.
        dialog_->setMachineFormat(formatName_, stitchOptions_);
        path_ = PString();
        PList<PString> filters;
        dialog_->buildFilterList(filters, 0, 0);
        if (dialog_->chooseFileToOpen(path_, CString(mergeText(kMergeTitle).c_str()), filters) != IDOK)
            return activating_ = 0;
        dialog_->getMachineFormat(formatName_, stitchOptions_);
        if (loadChosenFile(*window)) {
            showAppMessageBox(window, mergeText(kMergeReadError), 0);
            activating_ = stitchLoaded_ = outlineLoaded_ = 0;
            return 0;
        }
        boxDrawn_ = 0;
    }
    if (!DozWinTool::beforeActivation()) return 0;
    // Clearing the press flags makes placement wait for a press this tool has seen itself. A
    // button or key release left over from before the activation does nothing.
    leftDown_ = enterDown_ = activating_ = 0;
    return 1;
}

void PMergeTool::afterActivation() {
    DozWin* window = getActiveDozWin();
    if (window) eraseBox(*window);
    boxDrawn_ = 0;
    // A zoom that comes back finds the loaded file still waiting to be
    // placed: the next activation goes on placing without asking again.
    auto* unified = dynamic_cast<UnifiedWindow*>(window);
    auto* app = unified ? dynamic_cast<IToolApp*>(unified->getApp()) : nullptr;
    PTool* incoming = app ? app->getSequenceHead() : nullptr;
    // Returning early keeps the flags and loaded_ together; clearing one without the other would
    // leave an outline flag with no design to place.
    if (incoming && incoming != this && incoming->zoomsAndReturns() && (stitchLoaded_ || outlineLoaded_)) return;
    stitchLoaded_ = outlineLoaded_ = 0;
    loaded_.reset();
    if (unified) gSegmentColorData.setSegmentColor(unified->getUnifiedDesign()->getPalette().length());
}

// Drawing the same rectangle twice in XOR restores the screen, so this both shows and removes it
// and flips boxDrawn_ each time. at_ and the half sizes must not change between the two passes, or
// the old outline stays on the screen.
void PMergeTool::drawBox(DozWin& window) {
    DesWinGC gc(&window);
    gc.setXOR(1);
    gc.setPen(GPen(GColor::White, 0, 0));
    const double x = at_.x, y = at_.y, w = halfWidth_, h = halfHeight_;
    gc.moveTo(DPoint(x - w, y - h));
    gc.lineTo(DPoint(x + w, y - h));
    gc.lineTo(DPoint(x + w, y + h));
    gc.lineTo(DPoint(x - w, y + h));
    gc.lineTo(DPoint(x - w, y - h));
    gc.setXOR(0);
    boxDrawn_ = !boxDrawn_;
}

void PMergeTool::eraseBox(DozWin& window) {
    if (boxDrawn_) drawBox(window);
    boxDrawn_ = 0;
}

// Forgets the file and ends the tool without touching the screen; callers erase the rectangle
// first.
void PMergeTool::cancel(int& done) {
    stitchLoaded_ = outlineLoaded_ = 0;
    loaded_.reset();
    clearStatusLine(1);
    clearStatusLine(2);
    done = 1;
}

void PMergeTool::place(DozWin& window, const PEvent& e) {
    eraseBox(window);
    const int colourChange = mergeCtrl(e) ? 1 : 0;
    if (stitchLoaded_) {
        // The strip setting goes on a copy, so the options kept for the next dialog stay as the
        // user chose them.
        StitchOptions options = stitchOptions_;
        options.setStripBeginEnd(1);
        auto* unified = dynamic_cast<UnifiedWindow*>(&window);
        const int byEnter = e.getVirtualKey() == kMergeEnter && e.getMessage() == WM_KEYUP;
        pending_.reset(buildMergeStitchFileCommand(unified, at_, path_, stoOptions_, colourChange, byEnter, PString(),
                                                   options, 1));
    } else if (outlineLoaded_ && loaded_) {
        // The design moves so that its centre lands on at_: with centre_ (10, 5) and at_ (30, 5)
        // the offset is (20, 0).
        const DVector offset = at_ - centre_;
        pending_.reset(makeMergeDesignCmd(&window, loaded_.get(), offset, colourChange, mergedUnitFactor_));
        // The design is destroyed as soon as the command is built, so the pointer passed above is
        // valid only during that call.
        loaded_.reset();
    }
    clearStatusLine(1);
    clearStatusLine(2);
    activating_ = 0;
    PCursor(IDC_ARROW).set(window.getCanvas());
    stitchLoaded_ = outlineLoaded_ = 0;
}

int PMergeTool::processEvent(PEvent& e, int& done) {
    pending_.reset();
    DozWin* window = getEventDozWin(e);
    if (!window) return 0;
    if (!stitchLoaded_ && !outlineLoaded_) {
        PCursor(IDC_CROSS).set(window->getCanvas());
        return 0;
    }
    if (mergeCtrl(e)) {
        PCursor("MERGE").set(window->getCanvas());
        statusln(mergeText(kMergeColourChange).c_str(), 1);
    } else {
        PCursor(IDC_CROSS).set(window->getCanvas());
        clearStatusLine(1);
    }
    switch (e.getMessage()) {
    case 0x601:
        statusln(mergeText(kMergeClickToPlace).c_str(), 2);
        eraseBox(*window);
        // The old rectangle has to be erased before at_ moves, since erasing redraws it at the
        // stored position.
        at_ = eventPoint(e);
        drawBox(*window);
        return 0;
    case 0x602: leftDown_ = 1; return 0;
    case 0x603:
        if (leftDown_) {
            done = 1;
            place(*window, e);
        }
        return 1;
    case 0x605:
        eraseBox(*window);
        cancel(done);
        return 1;
    case WM_KEYDOWN:
        if (e.getVirtualKey() == kMergeEnter) {
            enterDown_ = 1;
            return 0;
        }
        if (e.getVirtualKey() == kMergeEscape) {
            eraseBox(*window);
            cancel(done);
        }
        return 1;
    case WM_KEYUP:
        if (e.getVirtualKey() == kMergeEnter && enterDown_) {
            PDesign* target = window->currentDesign();
            // With no segment to continue from, Enter places nothing and the file stays loaded, so
            // a click can still place it.
            if (!target || target->numSegs() == 0) return 0;
            eraseBox(*window);
            DPoint start, end;
            GenericSegment* last = target->segment(target->numSegs() - 1);
            // Enter centres the file on the end point of the last segment, or on the origin when
            // that segment gives no extents.
            at_ = last && last->getZExtents(start, end) == 0 ? end : DPoint();
            done = 1;
            place(*window, e);
        } else if (e.getVirtualKey() == kMergeEscape) {
            eraseBox(*window);
            cancel(done);
        }
        return 1;
    default: return 0;
    }
}
