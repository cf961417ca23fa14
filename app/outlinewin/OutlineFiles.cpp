// The outline layer's files: saving the window's design as an outline file
// (through a copy made for the save) and loading one into the window.
#include "corrith/corrith.h"
#include "designwin/DesignThumbnail.h"
#include "designwin/PCanvas.h"
#include "dialogs/AppMessageBox.h"
#include "fosmere/OutlineInfo.h"
#include "fosmere/PBackdrop.h"
#include "fosmere/PDesign.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PPicture.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/SaveBackup.h"
#include "outlinewin/StitchSplit.h"

namespace {

constexpr int kOutlineFilesSaving = 400;      // "Please wait... saving"
constexpr int kOutlineFilesSaved = 401;       // "Saved %1"
constexpr int kOutlineFilesSaveFailed = 402;  // "Error saving %1"
constexpr int kSnapToGrid = 2217;             // "Snap to Grid"
constexpr int kOutlineFilesMaxName = 258;

PString outlineFilesText(int id) { return getStringResManager()->get(id); }

// The name with its extension (from the last dot of the last path part)
// replaced by ext.
PString withExtension(const PString& name, const char* ext) {
    std::string s = name.str();
    size_t slash = s.find_last_of("/\\");
    size_t dot = s.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) s.erase(dot);
    return PString(s + ext);
}

std::unique_ptr<GenericSegment> detachedCopy(const GenericSegment& seg) {
    std::unique_ptr<GenericSegment> c = seg.copy();
    if (c) c->setGenericSegDesign(nullptr);
    return c;
}

void showSaveError(DozWin* window, const PString& name) {
    showAppMessageBox(window, getStringResManager()->getFormatMsg(kOutlineFilesSaveFailed, name), 0);
}

}  // namespace

int DozWin::saveOutline(const PString& name, int keepName, int unused, int selectionOnlyAllowed, int asCopy) {
    (void)unused;
    PDesign* window = currentDesign();
    if (!window) return -1;
    // Only the selection's segments, in selection order, when both the
    // caller and the design profile allow it. With nothing selected the
    // whole design is written: an empty file over the user's design, saved
    // and marked unmodified, would lose it.
    std::unique_ptr<UnifiedDesign> selected;
    const PDesign* source = window;
    IConsoleApp* app = getConsoleApp();
    PProfileDesignContext* context = app ? app->getDesignContext() : nullptr;
    PSelection* sel = getSelection(0);
    if (selectionOnlyAllowed && context && context->getSelectionOnly() && sel && sel->getNumSegments() > 0) {
        selected = std::make_unique<UnifiedDesign>();
        selected->setPalette(window->getPalette());
        for (int i = 0; i < sel->getNumSegments(); ++i)
            if (GenericSegment* s = sel->getSegment(i))
                if (auto c = detachedCopy(*s)) selected->insertSegment(std::move(c), i);
        source = selected.get();
    }
    if (hasSelection()) redrawSelectionBox(1);

    auto copy = std::make_unique<UnifiedDesign>();
    // The whole design keeps the window's backdrop, its image written to
    // its own file; a selection's file has none.
    if (!selected) copy->setBackdrop(getBackdrop());
    copy->copyDesignWideData(*window);
    copy->setPalette(source->getPalette());
    // Stitch segments become path segments in their sewing order, at the top
    // level as inside a group (putting them in last to first would reverse
    // the order the runs are sewn in).
    int n = 0;
    for (int j = 0; j < source->numSegs(); ++j) {
        const GenericSegment* seg = source->segment(j);
        if (!seg) continue;
        if (seg->isGroupSeg()) {
            auto& group = static_cast<const PGroupSeg&>(*seg);
            auto rebuilt = std::make_unique<PGroupSeg>();
            for (int k = 0; k < group.getNumMembers(); ++k) {
                const GenericSegment* child = group.getMember(k);
                if (!child) continue;
                if (child->isStitchSeg()) {
                    SplitSegments parts;
                    splitStitchesIntoManualPathSegs(child->getStitches(), DPoint(0, 0), 0, copy->getStitchFactor(),
                                                    *copy, parts);
                    for (auto& p : parts) rebuilt->addMember(std::move(p));
                } else if (auto c = detachedCopy(*child)) {
                    rebuilt->addMember(std::move(c));
                }
            }
            rebuilt->setName(group.getName());
            rebuilt->setVirtualNeedle(group.getVirtualNeedle());
            copy->insertSegment(std::move(rebuilt), n++);
        } else if (seg->isStitchSeg()) {
            SplitSegments parts;
            splitStitchesIntoManualPathSegs(seg->getStitches(), DPoint(0, 0), 0, copy->getStitchFactor(), *copy, parts);
            for (auto& p : parts) copy->insertSegment(std::move(p), n++);
        } else if (auto c = detachedCopy(*seg)) {
            copy->insertSegment(std::move(c), n++);
        }
    }
    selected.reset();
    copy->updateStitchDesign();

    setDeleteFileOnClose(0);
    PString tvo = withExtension(name, ".tvo");
    if (tvo.length() > kOutlineFilesMaxName || name.length() > kOutlineFilesMaxName) {
        showSaveError(this, tvo);
        return 1;
    }
    PBackdrop* backdrop = copy->getBackdrop();
    if (backdrop && backdropCountsAsChanged())
        if (int r = chooseBackdropImageNames(name)) return r;

    statusln(outlineFilesText(kOutlineFilesSaving).c_str(), 0);
    // The outline file is replaced whole or not at all; the picture file
    // written before it is kept, to be put back should the save fail.
    SaveBackup pictureBackup;
    const PictureMarks marks = backdrop ? keepPictureFile(pictureBackup) : PictureMarks();
    int result =
        DozWin::lowerExtension(name) == PString(".ped") ? writePedFile(name, *copy) : writeTvoFile(name, *copy);
    copy.reset();
    if (result != 0) {
        restoreAfterFailedSave(pictureBackup, marks);
        showSaveResult(name, result);
        // An image that could not be written is named: the design is not.
        showSaveError(this, result == UnifiedDesign::kImageNotSaved ? backdrop->filename(0) : name);
        return result;
    }
    if (!keepName && !asCopy) {
        setFileName(name);
        updateDesignInfo();
        if (PCanvas* canvas = getCanvas()) canvas->setModified(0);
        setUntitled(0);
    }
    statusln(getStringResManager()->getFormatMsg(kOutlineFilesSaved, name).c_str(), 0);
    if (backdrop && backdrop->isLoaded() && !backdrop->filename(0).isEmpty()) backdrop->setModified(0);
    return 0;
}

int DozWin::renderThumbnail(PPicture& picture, PDesign* design, int& colourChanges, int& stitches) {
    (void)design;
    imaging::Image image;
    ThreadPalette* palette = getThreadPalette();
    auto* unified = dynamic_cast<UnifiedDesign*>(currentDesign());
    int r =
        renderStitchThumbnail(getStcDesign(), palette ? *palette : ThreadPalette(),
                              unified ? unified->getMachineFormat() : StitchOptions(), image, colourChanges, stitches);
    if (r <= 0) return r;
    picture = PPicture(image);
    return 1;
}

int DozWin::writeTvoFile(const PString& name, UnifiedDesign& design) {
    OutlineInfo info;
    fillOutlineInfo(info);
    DozHeader header = design.getHeader();
    if (!fillDesignHeaderExtents(design.numSegs(), design, header, getStitchFactor())) return -1;
    design.setHeader(header);
    PPicture picture;
    int colourChanges = 0, stitches = 0;
    int rendered = renderThumbnail(picture, &design, colourChanges, stitches);
    DesignStat stat;
    double f = getStitchFactor() * 10.0;
    stat.minX = header.left * f;
    stat.minY = header.bottom * f;
    stat.maxX = header.right * f;
    stat.maxY = header.top * f;
    stat.colours = design.getPalette().length();
    stat.masterDensity = static_cast<short>(design.getMasterDensity());
    // The stitches' picture and counts (none and 0 for a window without
    // stitches); when they cannot be rendered, the outlines' picture, or no
    // picture for a design without segments.
    if (rendered >= 0) {
        stat.colourChanges = colourChanges;
        stat.stitches = stitches;
    } else if (design.numSegs() > 0) {
        imaging::Image image;
        drawDesignThumbnail(design, image);
        picture = PPicture(image);
    } else {
        stat.picture = 0;
    }
    return design.save(name, info, picture, stat);
}

int DozWin::writePedFile(const PString& name, UnifiedDesign& design) {
    OutlineInfo info;
    fillOutlineInfo(info);
    return design.save(name, info) == 0 ? 0 : -1;
}

int DozWin::loadDesignFile(const PString& name) { return loadOutlineFile(name, 0); }

int DozWin::loadOutlineFile(const PString& name, int temporary) {
    setFileName(name);
    setDeleteFileOnClose(temporary);
    setUntitled(temporary == 0);
    OutlineInfo info;
    info.xDensity = info.yDensity = 1.0;
    double scale = 1.0;
    auto* design = dynamic_cast<UnifiedDesign*>(currentDesign());
    if (!design || design->mostGeneralLoad(name, scale, info) != 0) return 2;
    updateNeedleBar();
    storedSegmentCount_ = design->numSegs();
    DPoint lo, hi;
    if (design->getEntireMinMax(lo, hi) == 0) zoomToBox(lo, hi);
    applyOutlineInfo(info);
    if (isSnapOn())
        statusln(outlineFilesText(kSnapToGrid).c_str(), 3);
    else
        clearStatusLine(3);
    updateDesignInfo();
    return 0;
}

PString DozWin::lowerExtension(const PString& name) {
    std::string s = name.str();
    size_t slash = s.find_last_of("/\\");
    size_t dot = s.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return PString();
    std::string ext = s.substr(dot);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return PString(ext);
}
