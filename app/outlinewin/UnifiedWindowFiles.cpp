// The unified window's design files: saving by file kind (the file written
// safely, whole or not at all, with a copy of the picture file a design file
// names when the save writes both), the names laid out one per garment in
// machine files, and loading by extension.
#include "core/SafeFile.h"
#include "corrith/corrith.h"
#include "designwin/DesignThumbnail.h"
#include "designwin/PCanvas.h"
#include "dialogs/AppMessageBox.h"
#include "files/DesignPreview.h"
#include "firrow/StitchFile.h"
#include "fosmere/AdvancedSaveInfo.h"
#include "fosmere/OutlineInfo.h"
#include "fosmere/PBackdrop.h"
#include "imaging/Image.h"
#include "kestrow/GMemoryDevice.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/SaveBackup.h"
#include "outlinewin/ThreadRemapping.h"
#include "outlinewin/UnifiedWindow.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>

namespace {

constexpr int kUnifiedWindowFilesSaving = 400;  // "Please wait... saving"
constexpr int kUnifiedWindowFilesSaveFailed = 402, kPictureTooLarge = 9990, kBeyondStitchFile = 9971;
constexpr int kRefusedFormat = 60;
// The format codes each file kind may be saved with.
constexpr int kDesignFileCodes[] = {33, 40, 48};
constexpr int kOutlineFileCodes[] = {32};
constexpr int kMultiNameDstCodes[] = {0, 6, 15, 20};
constexpr int kMultiNameTbfCodes[] = {36};
constexpr int kStopCommand = 7;

template <size_t N>
bool unifiedWindowFilesAllowed(const int (&codes)[N], int code) {
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

bool isDesignFile(const PString& ext) {
    return ext == PString(".tvx") || ext == PString(".vuv") || ext == PString(".las");
}

// The stitch files this window writes, by extension: the disk file format
// (the format library's stitch formats and our stitch container).
int stitchFileFormat(const PString& ext) {
    if (ext == PString(".tvs")) return PDFF_StitchContainer;
    const int format = PStitchFile::formatOfExtension(ext);
    return format == PDFF_None ? -1 : format;
}

enum class NameKind { Plain, QuickText, QuickName, Left };
NameKind nameKind(const GenericSegment& seg) {
    if (!seg.isTextSeg()) return NameKind::Plain;
    auto& text = static_cast<const PGTextBase&>(seg);
    if (!text.getFromNameMerge()) return NameKind::Plain;
    if (text.getFromQuickText()) return NameKind::QuickText;
    if (text.getFromQuickName()) return NameKind::QuickName;
    return NameKind::Left;
}

DPoint lowerCorner(const GenericSegment& seg) {
    DPoint lo, hi;
    return seg.getMinMax(lo, hi) ? lo : DPoint(0, 0);
}

// A stop for the machine between two names: one stop stitch at the point in
// the needle's thread.
std::unique_ptr<GenericSegment> stopAt(const UnifiedDesign& design, const DPoint& p, int needle) {
    auto stop = std::make_unique<PCmdSeg>(kStopCommand);
    PCoord<short> at;
    design.toStitchPoint(p, at);
    stop->setStitches({PStitch(at.x, at.y, PSF_Stop, static_cast<uint8_t>(std::clamp(needle, 0, 255)))});
    stop->setVirtualNeedle(needle);
    return stop;
}

}  // namespace

int UnifiedWindow::hasNameSegments(const PDesign& design) {
    for (int i = 0; i < design.numSegs(); ++i) {
        NameKind k = nameKind(*design.segment(i));
        if (k == NameKind::QuickText || k == NameKind::QuickName) return 1;
    }
    return 0;
}

int UnifiedWindow::saveWithOwnFormat(const PString& path, int& format, int keepModified, int selectionOnly,
                                     int asFont) {
    return saveDesignFile(path, format, keepModified, selectionOnly, nullptr, design_.getMachineFormatName(),
                          design_.getMachineFormat(), design_.isSaveImagesInTvx(), asFont);
}

int UnifiedWindow::ownFileFormat(const PString& path) {
    PString ext = DozWin::lowerExtension(path);
    return isDesignFile(ext) ? 33 : (ext == PString(".tvo") || ext == PString(".ped")) ? 32 : stitchFileFormat(ext);
}

int UnifiedWindow::save(const PString& path) {
    int format = ownFileFormat(path);
    return saveWithOwnFormat(path, format, 0, 0, 0);
}

std::vector<GenericSegment*> UnifiedWindow::selectedSegments() {
    std::vector<GenericSegment*> segs;
    if (PSelection* sel = getSelection(0); sel && !sel->isUsingEnvelope())
        for (int i = 0; i < sel->getNumSegments(); ++i)
            if (sel->getSegment(i)) segs.push_back(sel->getSegment(i));
    return segs;
}

std::unique_ptr<UnifiedDesign> UnifiedWindow::copyOfSegments(const std::vector<GenericSegment*>& segs) const {
    auto copy = std::make_unique<UnifiedDesign>();
    copy->copyDesignWideData(design_);
    for (GenericSegment* s : segs)
        if (auto c = s->copy()) {
            c->setGenericSegDesign(nullptr);
            copy->addSegment(std::move(c));
        }
    copy->updateStitchDesign();
    return copy;
}

std::unique_ptr<UnifiedDesign> UnifiedWindow::copySelection() {
    std::vector<GenericSegment*> segs = selectedSegments();
    return segs.empty() ? nullptr : copyOfSegments(segs);
}

void UnifiedWindow::keepStitchFileIcon(const PString& path, const UnifiedDesign& saved) {
    const PString ext = DozWin::lowerExtension(path);
    if (!(ext == PString(".dst") || ext == PString(".dsb") || ext == PString(".dsz") || ext == PString(".tbf"))) return;
    IConsoleApp* app = getConsoleApp();
    PProfileUserContext* user = app ? app->getUserContext() : nullptr;
    if (!user || !user->getSaveIconsWithFiles()) return;
    // The picture is an extra: a failure to make it leaves the saved file
    // as it is.
    imaging::Image picture;
    if (renderDesignThumbnailBitmap(picture, saved.getStcDesign(), saved.getPalette(), PString()) != 0) return;
    imaging::octreeReduce(picture, 256);
    imaging::savePcxFile(companionPathFor(path).str(), picture);
}

int UnifiedWindow::saveDesignFile(const PString& path, int& format, int keepModified, int selectionOnly,
                                  PDesign* copyDesign, const PString& machineFormat, const StitchOptions& stitchOptions,
                                  int saveImages, int asFont) {
    statusln(getStringResManager()->get(kUnifiedWindowFilesSaving).c_str(), 0);
    platform::files::clearLastWriteFailure();
    // Every way out says how the save ended: the wait notice never stays.
    auto ended = [&](int result) {
        showSaveResult(path, result);
        return result;
    };
    if (format == kRefusedFormat) return ended(-1);
    PString ext = DozWin::lowerExtension(path);
    auto allSegments = [&] {
        std::vector<GenericSegment*> segs;
        for (int i = 0; i < design_.numSegs(); ++i) segs.push_back(design_.segment(i));
        return segs;
    };

    if (isDesignFile(ext) && !unifiedWindowFilesAllowed(kDesignFileCodes, format)) return ended(-1);
    if ((ext == PString(".tvo") || ext == PString(".ped")) && !unifiedWindowFilesAllowed(kOutlineFileCodes, format))
        return ended(-1);
    // Names laid out one per garment go only in the formats that sew them.
    const bool names = (ext == PString(".dst") || ext == PString(".tbf")) && hasNameSegments(design_) != 0;
    if (names && ext == PString(".dst") && !unifiedWindowFilesAllowed(kMultiNameDstCodes, format)) return ended(-1);
    if (names && ext == PString(".tbf") && !unifiedWindowFilesAllowed(kMultiNameTbfCodes, format)) return ended(-1);
    // The file itself is replaced whole or not at all by its writer; only
    // a picture file written before it needs a copy to put back.
    SaveBackup backup;
    PictureMarks marks;
    int result = 0;
    bool written = false;
    // Whether the file keeps the backdrop's picture inside it.
    bool keepsPicture = false;
    if (isDesignFile(ext)) {
        OutlineInfo info;
        fillOutlineInfo(info);
        std::vector<GenericSegment*> segs = selectionOnly ? selectedSegments() : allSegments();
        // With selection-only and nothing selected the whole design is
        // written: a save that writes nothing must not count as one.
        const bool whole = segs.empty() || !selectionOnly;
        if (whole) segs = allSegments();
        // The whole design keeps its backdrop; a selection's file has none.
        if (whole && backdropCountsAsChanged() && !saveImages && !asFont) result = chooseBackdropImageNames(path);
        if (result == 0) {
            std::unique_ptr<UnifiedDesign> copy = copyOfSegments(segs);
            if (whole && !asFont) copy->setBackdrop(getBackdrop());
            copy->setSaveImagesInTvx(saveImages);
            if (whole && !asFont && !saveImages) marks = keepPictureFile(backup);
            keepsPicture = saveImages && copy->getBackdrop() && copy->getBackdrop()->isLoaded();
            // A laser file has its own writer.
            result = ext == PString(".las") ? vorWriteLaser(path, *copy, info, PString(), PString())
                                            : copy->save(path, info, PDFF_TVX);
            written = true;
            // The user hears why; an autosave keeps quiet (its answer is
            // not examined).
            if (result == UnifiedDesign::kTooLarge && !keepModified) {
                const PString caption = appTitle();
                const PString name = keepsPicture ? getBackdrop()->filename(0) : path;
                PMessageBox(this, 0, 1)
                    .execute(caption, getStringResManager()->getFormatMsg(
                                          keepsPicture ? kPictureTooLarge : kUnifiedWindowFilesSaveFailed, name));
            }
        }
    } else if (ext == PString(".tvo") || ext == PString(".ped")) {
        result = saveOutline(path, keepModified, 0, selectionOnly, copyDesign != nullptr);
        written = result == 0;
    } else {
        int diskFormat = stitchFileFormat(ext);
        if (diskFormat < 0) {
            result = -1;
        } else if (names) {
            std::vector<GenericSegment*> segs = selectionOnly ? selectedSegments() : allSegments();
            if (selectionOnly && segs.empty()) segs = allSegments();
            auto layout = copyOfSegments({});
            layout->setMachineFormat(machineFormat, stitchOptions);
            std::vector<GenericSegment*> plain, texts, quickNames;
            for (GenericSegment* s : segs) switch (nameKind(*s)) {
                case NameKind::Plain: plain.push_back(s); break;
                case NameKind::QuickText: texts.push_back(s); break;
                case NameKind::QuickName: quickNames.push_back(s); break;
                case NameKind::Left: break;
                }
            auto put = [&](GenericSegment* s) {
                if (auto c = s->copy()) {
                    c->setGenericSegDesign(nullptr);
                    layout->addSegment(std::move(c));
                }
            };
            auto putStop = [&](const DPoint& p, int needle) { layout->addSegment(stopAt(*layout, p, needle)); };
            IConsoleApp* app = getConsoleApp();
            PProfileUserContext* user = app ? app->getUserContext() : nullptr;
            int multiHead = user ? user->getSaveAsMultiHead() : 1;
            int extraStop = user ? user->getInsertExtraStopOnSave() : 0;
            if (multiHead) {
                for (GenericSegment* s : plain) put(s);
                for (size_t k = 0; k < texts.size(); ++k) {
                    if (k > 0) putStop(lowerCorner(*texts[k]), texts[k]->getVirtualNeedle());
                    put(texts[k]);
                }
                for (size_t k = 0; k < quickNames.size(); ++k) {
                    auto* name = static_cast<PGTextBase*>(quickNames[k]);
                    bool newGroup = k == 0 ? !texts.empty()
                                           : name->getGroupNumber() !=
                                                 static_cast<PGTextBase*>(quickNames[k - 1])->getGroupNumber();
                    if (newGroup) putStop(lowerCorner(*name), name->getVirtualNeedle());
                    put(name);
                }
            } else {
                DPoint p = plain.empty() ? DPoint(0, 0) : lowerCorner(*plain.front());
                for (size_t k = 0; k < texts.size(); ++k) {
                    for (GenericSegment* s : plain) put(s);
                    put(texts[k]);
                    if (k + 1 < texts.size() || !quickNames.empty()) {
                        putStop(p, texts[k]->getVirtualNeedle());
                        if (extraStop) putStop(p, texts[k]->getVirtualNeedle());
                    }
                }
                for (size_t k = 0; k < quickNames.size();) {
                    size_t end = k + 1;
                    int group = static_cast<PGTextBase*>(quickNames[k])->getGroupNumber();
                    while (end < quickNames.size() &&
                           static_cast<PGTextBase*>(quickNames[end])->getGroupNumber() == group)
                        ++end;
                    for (GenericSegment* s : plain) put(s);
                    for (size_t j = k; j < end; ++j) put(quickNames[j]);
                    if (end < quickNames.size()) putStop(p, quickNames[end]->getVirtualNeedle());
                    k = end;
                }
                if (texts.empty() && quickNames.empty())
                    for (GenericSegment* s : plain) put(s);
            }
            layout->updateStitchDesign();
            if (hasSaveTransform()) layout->applySaveTransform(saveInfo_);
            result = layout->save(path, diskFormat);
            written = true;
            if (result == 0) keepStitchFileIcon(path, *layout);
        } else {
            // The selection, or the whole design (a selection-only save with
            // nothing selected writes the whole design too).
            std::vector<GenericSegment*> segs = selectionOnly ? selectedSegments() : allSegments();
            if (segs.empty()) segs = allSegments();
            std::unique_ptr<UnifiedDesign> copy = copyOfSegments(segs);
            // A stitch container holds the stitches for the machine format
            // the save was asked for.
            if (diskFormat == PDFF_StitchContainer) copy->setMachineFormat(machineFormat, stitchOptions);
            // The transform the save dialog chose changes the file, never
            // the window's design.
            if (hasSaveTransform()) copy->applySaveTransform(saveInfo_);
            result = copy->save(path, diskFormat);
            written = true;
            if (result == 0) keepStitchFileIcon(path, *copy);
        }
    }
    // A stitch file refused for a stitch beyond its reach: the user hears
    // the limit (an autosave keeps quiet).
    if (result == UnifiedDesign::kBeyondStitchFile && !keepModified) {
        const PString caption = appTitle();
        char limit[32];
        std::snprintf(limit, sizeof limit, "%.1f", PStitchFile::kMaxPosition / 10.0);
        const char* extension = machineFileExtension(stitchFileFormat(ext));
        PMessageBox(this, 0, 1)
            .execute(caption, getStringResManager()->getFormatMsg(kBeyondStitchFile, PString(limit),
                                                                  PString(extension ? extension + 1 : "")));
    }
    // The modified flag is cleared only by a save that wrote the file.
    if (written && result == 0 && !keepModified && !copyDesign && !asFont) {
        if (PCanvas* canvas = getCanvas()) {
            canvas->setModified(0);
            if (isDesignFile(ext)) canvas->setModifiedSinceFullSave(0);
        }
        // A changed picture is saved now, inside the design file; its own
        // file does not hold it.
        if (keepsPicture && getBackdrop()->isModified()) {
            getBackdrop()->setModified(0);
            getBackdrop()->setInDesignOnly(1);
        }
    }
    if (result != 0) restoreAfterFailedSave(backup, marks);
    return ended(result);
}

int UnifiedWindow::loadFile(const PString& path) {
    PString ext = DozWin::lowerExtension(path);
    int result = 0;
    if (!isDesignFile(ext)) {
        result = DozWin::loadDesignFile(path);
        setInsertMode(0);
    } else {
        OutlineInfo info;
        double scale = 1.0;
        result =
            ext == PString(".las") ? vorReadLaser(path, design_, info) : design_.mostGeneralLoad(path, scale, info);
        setInsertMode(0);
        if (result == 0) {
            setFileName(path);
            loadDesignStyles();
            applyOutlineInfo(info);
        }
    }
    if (result != 0) return result;
    showLoadedDesign();
    return 0;
}

int UnifiedWindow::loadStitchFile(const PString& path, int code, const PString& formatName,
                                  const StitchOptions& options) {
    int result = design_.load(path, code, formatName, options, true);
    setInsertMode(0);
    if (result != 0) return result;
    setFileName(path);
    showLoadedDesign();
    return 0;
}

void UnifiedWindow::showLoadedDesign() {
    remapThreadsFromFile(this);
    // The settings ribbon shows the loaded design's values, not those of
    // whatever the window held before.
    if (INeedleBar* bar = outlineSeams().needleBar) {
        bar->setPalette(design_.getPalette());
        refreshSettingsRibbon(0);
    }
    // Frames reaching beyond the segments are part of what the user sees.
    zoomToDesignAndFrames();
    // A player strip shown since the window opened (as the settings ship
    // it) shows the loaded design's stitches and colours, as it does when
    // a person shows it.
    if (isDrawRibbonVisible()) refreshDrawRange();
    updateDesignInfo();
    repaint(1);
    // The design is open; an image its file names but that cannot be read
    // is all that is missing.
    reportBackdropLoad(design_.getBackdropLoadCode());
}

int UnifiedWindow::saveSelectionAsSymbol(const PString& basePath, PSelection* selection, const DPoint& start,
                                         const DPoint& end) {
    SymbolRequest request;
    request.basePath = basePath;
    request.selection = selection;
    request.baseLine[0] = start;
    request.baseLine[1] = end;
    return writeSymbolFiles(request);
}

int UnifiedWindow::writeSymbolFiles(const SymbolRequest& request) {
    if (!request.selection) return 0;
    UnifiedDesign symbol;
    symbol.setBaseLine(request.baseLine[0], request.baseLine[1]);
    symbol.setUnitFactor(design_.getUnitFactor());
    symbol.setStitchFactor(design_.getStitchFactor());
    symbol.setPalette(design_.getPalette());
    for (int i = 0; i < request.selection->getNumSegments(); ++i)
        if (GenericSegment* s = request.selection->getSegment(i))
            if (auto c = s->copy()) {
                c->setGenericSegDesign(nullptr);
                symbol.addSegment(std::move(c));
            }
    symbol.updateStitchDesign();
    redrawSelectionBox(1);
    // A symbol whose design could not be written gets no picture either: a
    // picture without its symbol would stand for nothing.
    if (symbol.save(request.basePath + ".sym", OutlineInfo(), PDFF_TVX) != 0) return 0;
    GMemoryDevice device(25, 25);
    device.clear(GetSysColor(COLOR_WINDOW));
    DPoint lo, hi;
    if (symbol.getEntireMinMax(lo, hi) == 0) {
        double e = std::max(hi.x - lo.x, hi.y - lo.y);
        double cx = (lo.x + hi.x) / 2, cy = (lo.y + hi.y) / 2;
        device.setWindow(cx - e / 2, cx + e / 2, cy + e / 2, cy - e / 2);
        drawDesignFlat(device, symbol);
    }
    imaging::savePcxFile(hostPath(request.basePath + ".pcx"), device.getImage());
    return 1;
}
