// The unified window's autosave, caption and save transform options.
#include "besko/PQuantity.h"
#include "besko/StringConv.h"
#include "besko/geometry.h"
#include "core/SafeFile.h"
#include "corrith/corrith.h"
#include "designwin/PCanvas.h"
#include "designwin/POleWin.h"
#include "kestrow/PStringResManager.h"
#include "ostrane/ostrane.h"
#include "outlinewin/UnifiedWindow.h"
#include "win32/menu.h"
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

constexpr int kAutoSaving = 868;        // "Please wait... auto-saving"
constexpr int kAutosaveFailed = 870;    // "Autosave failed: the previous autosave is kept"
constexpr int kCaption = 2252;          // "%1%2 - %3 - %4 (Density: %5, ...)"
constexpr int kViewOnlyCaption = 3042;  // the same with "   [View Only]"
constexpr int kUnifiedWindowInfoDesignFileFormat = 33;

PString number(int v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%i", v);
    return PString(buf);
}

}  // namespace

void UnifiedWindow::autosave() {
    if (isCommandBusy()) return;
    PCanvas* canvas = getCanvas();
    if (!canvas || !canvas->isModified()) return;
    IConsoleApp* app = getConsoleApp();
    PString folder = app ? app->getDataFolder() : PString();
    if (folder.isEmpty()) return;
    statusln(getStringResManager()->get(kAutoSaving).c_str(), 0);
    std::filesystem::path dir(hostPath(folder));
    std::filesystem::path tvx = dir / "autosave.tvx", bak = dir / "autosave.bak";
    // The new autosave is written beside the old one and renamed over it only
    // when whole, so a failure leaves the previous autosave as it was; the
    // backup is the previous autosave.
    // The copy is a safe write too: a kill at any moment leaves the old
    // backup or the new one whole.
    std::error_code ec;
    if (std::filesystem::is_regular_file(tvx, ec)) platform::files::copyFileSafely(tvx.string(), bak.string());
    int format = kUnifiedWindowInfoDesignFileFormat;
    // The autosave keeps the backdrop's picture inside, whatever the design
    // chose for its own saves: it never stops to ask for a picture's file
    // name, and a recovered design loses no picture.
    int result = saveDesignFile(PString(tvx.string()), format, 1, 0, nullptr, design_.getMachineFormatName(),
                                design_.getMachineFormat(), 1, 0);
    clearStatusLine(0);
    if (result != 0) {
        // What failed, when a write said so: the disk full, the folder read-only.
        std::string text = getStringResManager()->get(kAutosaveFailed).str();
        const platform::files::WriteFailure failure = platform::files::lastWriteFailure();
        if (!failure.inWords.empty()) text += " (" + failure.inWords + ")";
        statusln(text.c_str(), 0);
    }
}

int UnifiedWindow::hasSaveTransform() const {
    const AdvancedSaveInfo& s = saveInfo_;
    if (s.rotationOn && !IS_ZERO(s.rotationAngle, 1e-9)) return 1;
    if (s.scaleXOn && s.scaleXPercent != 100) return 1;
    if (s.scaleYOn && s.scaleYPercent != 100) return 1;
    return s.mirrorX || s.mirrorY || s.quickChange ? 1 : 0;
}

void UnifiedWindow::updateDesignInfo() {
    std::string path = fileName_.str();
    size_t slash = path.find_last_of("/\\");
    PString file(slash == std::string::npos ? path : path.substr(slash + 1));
    PString format = design_.getMachineFormatName().isEmpty() ? PString("?") : design_.getMachineFormatName();
    PString density = PEmbPoint(design_.getMasterDensity() > 0 ? 10.0 / design_.getMasterDensity() : 0.0)
                          .getDensityStringWithUnits(getDensityUnitMode());
    const PStcDesign& stitches = design_.getStcDesign();
    int real = 0;
    for (const PStitch& s : stitches.stitches())
        if (s.flags == PSF_Normal || s.flags == PSF_Slow || s.flags == PSF_Fast) ++real;
    PCoord<short> lo, hi;
    double w = 0, h = 0;
    if (stitches.getExtent(lo, hi)) {
        double f = getStitchFactor();
        if (IS_ZERO(f, 1e-9)) f = 1;
        // Stitch units into design units, and those into millimetres.
        const double mm = f * design_.getUnitsToMillimetres();
        w = (hi.x - lo.x) * mm;
        h = (hi.y - lo.y) * mm;
    }
    IConsoleApp* app = getConsoleApp();
    PProfileUserContext* user = app ? app->getUserContext() : nullptr;
    PUnitPreferences* units = user ? user->getUnitPreferences() : nullptr;
    bool metric = !units || units->isMetric();
    auto length = [&](double mm) {
        return metric ? PMillimeter(mm).getString(0, 1) : PInch(mm / 25.4).getString(4, 2);
    };
    const PString args[] = {file,
                            isSaveAsOnly() ? PString("(db)") : PString(),
                            design_.getUserStyleId(),
                            format,
                            density,
                            number(static_cast<uint16_t>(stitches.getNumColorChanges())),
                            number(real),
                            length(w),
                            length(h)};
    // One pass over the caption's text: an argument's own "%n" stays as it is.
    std::string pattern = getStringResManager()->get(viewOnly_ ? kViewOnlyCaption : kCaption).str(), text;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            text += args[pattern[i + 1] - '1'].str();
            ++i;
        } else {
            text += pattern[i];
        }
    }
    setCaption(PString(text));
    // The embedded objects' servers name the design by its file.
    if (auto* canvas = dynamic_cast<POleWin*>(getCanvas())) canvas->setDocumentName(strToWide(file).c_str());
    // The frame's window menu lists the windows by caption.
    PWindowObject* parent = getParent();
    if (HWND frame = parent ? parent->getHWND() : nullptr)
        if (SendMessage(frame, WM_MDIREFRESHMENU, 0, 0)) DrawMenuBar(frame);
}
