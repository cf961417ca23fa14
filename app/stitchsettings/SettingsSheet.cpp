#include "stitchsettings/SettingsSheet.h"
#include "core/platform.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/FilterDialog.h"
#include "outlinewin/OutlineSeams.h"
#include "stitchsettings/PFlashDlg.h"
#include "stitchsettings/PSPage.h"
#include "stitchsettings/PStylePropertyDialog.h"
#include "stitchsettings/SettingsSheetSeams.h"
#include <memory>
#include <new>

SettingsSheetSeams& settingsSheetSeams() { return platform::processState<SettingsSheetSeams>(); }

const std::array<SettingsPageRow, kSettingsPageCount>& settingsPageRows() {
    static const std::array<SettingsPageRow, kSettingsPageCount> rows{{
        {"PSGTextPage", 588, "Text", 0, nullptr},
        {"PSGTextAuxPage", 589, "Text Effects", 0, nullptr},
        {"PSFillPage", 591, "Complex Fills", 0, nullptr},
        {"PSFillEffectsPage", 1686, "Complex Fill Effects", 0, nullptr},
        {"PSSteilPage", 1736, "Steil", 0, nullptr},
        {"PSTatamiPage", 594, "Satin", 0, nullptr},
        {"PSSatinEffectPage", 1545, "Satin Path/Column Effects", 0, nullptr},
        {"PSDogstitchPage", 4174, "Fur Stitch", 0, nullptr},
        {"PSDogstitchEffectPage", 4175, "Fur Stitch Effects", 0, nullptr},
        {"PSRunPage", 595, "Run", 0, nullptr},
        {"PSSequinPage", 2100, "Sequin", 0, nullptr},
        {"PSComplexSequinFillPage", 2965, "Sequin Fill", 0, nullptr},
        {"PSRhinestonePage", 3674, "Rhinestone", 0, nullptr},
        {"PSRhinestoneFillPage", 3705, "Rhinestone Fill", 0, nullptr},
        {"PSAutoBoringPage", 3762, "Auto Boring", 0, nullptr},
        {"PSPullCompPage", 1512, "Pull comp.", 0, nullptr},
        {"PSPushCompPage", 3624, "Push Comp", 0, nullptr},
        {"PSUnderPage", 494, "Underlay", 0, nullptr},
        {"PSCornerPage", 1427, "Custom Corner", 0, nullptr},
        {"PSProgFillPage", 1101, "Programmed Fill", 1451, "Programmed"},
        {"PSWavePage", 1983, "Wave", 0, nullptr},
        {"PSCarvePage", 593, "Carved Tile pattern", 0, nullptr},
        {"PSFractalFillPage", 3772, "Fractal Fill", 0, nullptr},
        {"PSAppliquePage", 1210, "Applique", 0, nullptr},
        {"PSEStitchPage", 2280, "E-Stitch", 0, nullptr},
        {"PSChenPage", 596, "Chenille", 0, nullptr},
        {"PSSpiroPage", 2665, "Spiro Chenille", 0, nullptr},
        {"PSChenEffectPage", 4081, "Chenille Effects", 0, nullptr},
        {"PSMossPage", 597, "Moss", 0, nullptr},
        {"PSChainPage", 3490, "Chain", 0, nullptr},
        {"PSQCPage", 1100, "Quality Control", 0, nullptr},
        {"PSCrossPage", 1748, "Cross-stitch", 0, nullptr},
        {"PSCascadeFillPage", 4111, "Cascade Fill", 0, nullptr},
        {"PSCmdPage", 598, "Commands", 0, nullptr},
        {"PSStitchPage", 3957, "Stitch Segment", 0, nullptr},
        {"PSLaserCutPage", 3365, "Laser Cut", 0, nullptr},
        {"PSLaserBitmapCutPage", 3429, "Laser Bitmap", 0, nullptr},
        {"PSLaserFillRasterPage", 3411, "Raster", 0, nullptr},
        {"PSConnectionPage", 3562, "Connections", 0, nullptr},
        {"PSControlPage", 4019, "Laser Control", 0, nullptr},
    }};
    return rows;
}

namespace {
using P = SettingsPage;

struct Makers {
    std::array<SettingsPageMaker, kSettingsPageCount> makers{};
};

// The sheet that is open: its kept pages in tab order and the list they bind.
struct OpenSheet {
    PList<PSPage*> livePages;
    const PList<PSetting*>* settings = nullptr;
};
OpenSheet& openSheet() { return platform::processState<OpenSheet>(); }

// The sheet is open from when its pages are bound until it closes; the
// outline window, which cannot call up into the sheet, refreshes it through
// its seam meanwhile.
void markOpen(const PList<PSetting*>* settings) {
    openSheet().settings = settings;
    outlineSeams().refreshOpenSettingsPages = settings ? refreshOpenSettingsPages : std::function<int()>();
}
void markClosed() {
    markOpen(nullptr);
    openSheet().livePages.clear();
}

// Which pages are given which companion, in this order; the fill effects
// page reaches the fills page even when it was dropped.
struct CompanionLink {
    P page;
    P companion;
    bool evenWithoutCompanion;
};
constexpr CompanionLink kLinks[] = {
    {P::Satin, P::SatinEffects, false},
    {P::PullComp, P::SatinEffects, false},
    {P::PushComp, P::SatinEffects, false},
    {P::CustomCorner, P::SatinEffects, false},
    {P::QualityControl, P::SatinEffects, false},
    {P::Chenille, P::ChenilleEffects, false},
    {P::ComplexFills, P::ComplexFillEffects, true},
    {P::FurStitch, P::FurStitchEffects, false},
};

// Closes a page the sheet holds no more. The effects pages refuse to close
// until the sheet itself allows them, right before it closes them.
void closePage(PSPage* page, P row) {
    if (row == P::SatinEffects || row == P::FurStitchEffects) page->setCloseAllowed(1);
    page->closeWindow();
    delete page;
}

bool hasLabel(const PList<PSetting*>& list, const PLabel& label) {
    for (PSetting* s : list)
        if (s && s->getLabel() && *s->getLabel() == label) return true;
    return false;
}

// The underlay page is kept only for contour stitching choice 0 (or none).
bool underlayAllowed(const PList<PSetting*>& list) {
    for (PSetting* s : list)
        if (s && s->getLabel() && *s->getLabel() == gIsContourStitch) return s->getSelectedInd() == 0;
    return true;
}
}  // namespace

std::array<SettingsPageMaker, kSettingsPageCount>& settingsPageMakers() {
    return platform::processState<Makers>().makers;
}

namespace {
PStylePropertyDialog* makeSheetDialog(PWindowObject* parent, const PString& caption) {
    return new (std::nothrow) PStylePropertyDialog(parent, caption);
}
struct DialogMaker {
    SettingsDialogFactory make = makeSheetDialog;
};

// Ends a build that cannot run: the kept pages go without handing a style's
// values to the output (the sheet never ran), and no page stays live.
int abandon(std::unique_ptr<PStylePropertyDialog>& dialog, const PList<PSPage*>& kept) {
    for (PSPage* page : kept) page->setSheetContext(nullptr, nullptr, 0, 0);
    dialog.reset();
    markClosed();
    return 1;
}
}  // namespace

SettingsDialogFactory& settingsDialogMaker() { return platform::processState<DialogMaker>().make; }

int buildSettingsSheet(PWindowObject* parent, LaserControlTarget* controlPage, const PList<PSetting*>& settings,
                       PList<PSetting*>& output, int styleMode, const PList<PSetting*>* styleSettings, int readOnly,
                       const PString& caption, double masterDensity, int seitPlotterOn) {
    if (!parent) return 2;
    OpenSheet& open = openSheet();
    markClosed();
    // What the caller's list held before: a cancelled sheet hands nothing back.
    const int outputBefore = output.length();

    std::unique_ptr<PStylePropertyDialog> dialog(settingsDialogMaker()(parent, caption));
    if (!dialog) return 1;
    const auto& rows = settingsPageRows();
    const auto& makers = settingsPageMakers();
    SettingsPageArgs args;
    args.runPattern = !styleMode && hasLabel(settings, gRunStyle) ? 1 : 0;
    args.seitPlotterOn = seitPlotterOn ? 1 : 0;
    args.controlPage = controlPage;
    std::array<PSPage*, kSettingsPageCount> kept{};
    // Every page looks up each of its labels in the list: through an index
    // the time grows with the list, not with the list times the labels.
    auto index = std::make_unique<SettingsByLabel>(settings);
    for (int i = 0; i < kSettingsPageCount; ++i) {
        const SettingsPageRow& row = rows[static_cast<size_t>(i)];
        SettingsPageFactory make = makers[static_cast<size_t>(i)].factory;
        if (!make) continue;
        if (static_cast<P>(i) == P::LaserCut && seitPlotterOn) continue;
        PSPage* page = make(dialog.get(), args);
        if (!page) return abandon(dialog, open.livePages);
        page->setSheetContext(&output, styleSettings, styleMode, readOnly);
        bool keep = page->bindSettings(settings) == 0;
        if (keep && static_cast<P>(i) == P::Underlay) keep = underlayAllowed(settings);
        if (!keep) {
            closePage(page, static_cast<P>(i));
            continue;
        }
        bool runTitle = static_cast<P>(i) == P::Programmed && args.runPattern;
        page->setTitle(runTitle ? row.runTitle : row.title);
        page->setMasterDensity(masterDensity);
        dialog->addPage(page);
        open.livePages.add(page);
        kept[static_cast<size_t>(i)] = page;
    }
    // While the sheet runs, the caller may change the list.
    index.reset();
    markOpen(&settings);

    for (const CompanionLink& l : kLinks) {
        PSPage* page = kept[static_cast<size_t>(l.page)];
        PSPage* companion = kept[static_cast<size_t>(l.companion)];
        SettingsPageLink link = makers[static_cast<size_t>(l.page)].link;
        if (page && link && (companion || l.evenWithoutCompanion)) link(page, companion);
    }

    int answer = dialog->create();
    if (answer == -1) return abandon(dialog, open.livePages);
    if (answer == 2) {
        // Values pasted or applied to pages while the sheet ran are not the
        // user's choice once he cancels, and the callers would apply them.
        // (A style sheet's unopened pages still hand back the style's own
        // values as they close.)
        while (output.length() > outputBefore) {
            delete output[output.length() - 1];
            output.remove(output.length() - 1);
        }
    }
    // Closing the pages hands a style's values of unopened pages to the output:
    // the satin effects page first, then the dialog with the others.
    if (PSPage* effects = kept[static_cast<size_t>(P::SatinEffects)]) {
        dialog->removePage(effects);
        closePage(effects, P::SatinEffects);
    }
    dialog->closeWindow();
    dialog.reset();
    markClosed();
    return answer == 2 ? 2 : 0;
}

int showSegmentSettingsSheet(PWindowObject* parent, const PList<PSetting*>& settings, PList<PSetting*>& output,
                             double masterDensity, int readOnly, int seitPlotterOn) {
    return buildSettingsSheet(parent, nullptr, settings, output, 0, nullptr, readOnly, "Segment Settings",
                              masterDensity, seitPlotterOn);
}

int showRibbonSettingsSheet(PWindowObject* parent, LaserControlTarget* controlPage, const PList<PSetting*>& settings,
                            PList<PSetting*>& output, double masterDensity, int readOnly, int seitPlotterOn) {
    return buildSettingsSheet(parent, controlPage, settings, output, 0, nullptr, readOnly, "Segment Settings",
                              masterDensity, seitPlotterOn);
}

int showStyleSettingsSheet(PWindowObject* parent, const PList<PSetting*>& settings,
                           const PList<PSetting*>& styleSettings, PList<PSetting*>& output, const PString& caption,
                           double masterDensity) {
    return buildSettingsSheet(parent, nullptr, settings, output, 1, &styleSettings, 0, caption, masterDensity, 0);
}

int showSettingsFilterSheet(PWindowObject* parent, const PList<PSetting*>& source, const PList<PSetting*>& extra,
                            PList<PSetting*>& result, const PString& title) {
    PList<PSetting*> chosen;
    int answer = buildSettingsSheet(parent, nullptr, source, chosen, 1, &extra, 0, title, 1.0, 0);
    if (answer != 0) {
        // Cancelled or failed: nothing is chosen.
        for (PSetting* s : chosen) delete s;
        return answer;
    }
    for (PSetting* s : chosen) result.add(s);
    return 0;
}

void installSettingsSheetSeams() { settingsFilterSheet() = &showSettingsFilterSheet; }

int showStyleDialog(PWindowObject* parent, const PSetBag& settings, PHotTable* hotKeys) {
    PFlashDlg dialog(settings, parent, hotKeys, nullptr);
    PStringResManager* strings = getStringResManager();
    PString caption = strings ? strings->get(PFlashDlg::kStylesCaption) : PString();
    dialog.setCaption(caption.isEmpty() ? PString("Styles") : caption);
    dialog.execute();
    return 0;
}

int refreshOpenSettingsPages() {
    OpenSheet& open = openSheet();
    if (!open.settings) return 0;
    SettingsByLabel index(*open.settings);
    for (PSPage* page : open.livePages) page->bindSettings(*open.settings);
    return 0;
}
