// The group context menu of the outline window: the menu resource, and its
// fitting to what is selected before it is shown. An item that cannot apply
// to the selection is removed, one that applies but not now is greyed, and
// so is every item whose command the outline layer does not run, so that
// the menu never offers a choice that does nothing.
#include "designwin/MenuPopups.h"
#include "designwin/PClipboardEdit.h"
#include "fosmere/GenericSegment.h"
#include "kestrow/PMenu.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/CombineKinds.h"
#include "outlinewin/DozWin.h"
#include "win32/menu.h"
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr const char* kGroupMenuName = "GROUPMENU";

// Transform.
constexpr int kCmdDuplicate = 1000, kCmdPowerCopy = 1001, kCmdPowerEdit = 1002, kCmdRotate = 1003, kCmdResize = 1004,
              kCmdReflect = 1005, kCmdCircularCopy = 32803, kCmdOffset = 32771, kCmdMove = 32776, kCmdAlign = 32770,
              kCmdApplyEnvelope = 32775;
// Shape.
constexpr int kCmdShapeArtwork = 32797, kCmdRemoveOverlappedArtwork = 32802, kCmdRemoveOverlappedStitches = 32801,
              kCmdRemoveFillColour = 32800, kCmdConnectShapes = 32796;
// Auto.
constexpr int kCmdAutoBreakup = 1023, kCmdSequence = 32773, kCmdStartStop = 32772, kCmdSatin = 32799,
              kCmdColorBlend = 1064, kCmdSteilBorder = 32769, kCmdReduceNodes = 32806;
// Insert, the clipboard and delete.
constexpr int kCmdInsertBefore = 1013, kCmdInsertAfter = 1070, kCmdCut = 1011, kCmdCopy = 1010, kCmdPaste = 1009,
              kCmdDelete = 1006;
// Save.
constexpr int kCmdFont = 32816, kCmdSymbol = 1058, kCmdSequinShape = 32805, kCmdConnectionEnd = 32807;
// The conversion popup's place.
constexpr int kCmdConversionPlaceholder = 32767;
// Process.
constexpr int kCmdStitchesToArtwork = 32810, kCmdStitchesToArtworkSplit = 32811, kCmdStitchesToLaserCut = 32819,
              kCmdStitchesToSequin = 32820, kCmdStitchToOutline = 1044, kCmdOutlineToStitchSegments = 32812,
              kCmdSequinToArtwork = 32813, kCmdSteilToSatin = 1048, kCmdTextToSegments = 32814,
              kCmdOutlineProcessor = 32815;
// Wave.
constexpr int kCmdWavePunch = 1066, kCmdWaveCombine = 1065;
// Text, style and properties.
constexpr int kCmdModifyText = 32791, kCmdRemoveTextEdits = 32792, kCmdApplyStyle = 32774, kCmdProperties = 1007;

// The segment name of a merged stitch design, which is never copied,
// reflected or saved as a symbol.
constexpr int kStrMergedStitchDesign = 125;
// Stitch-client types the menu tells apart beyond the path segment's own
// tests.
constexpr int kAutoBoringClient = 30, kComplexFillClient = 1, kComplexSequinClient = 23, kRhinestoneFillClient = 29;
// The break-up code of applique segments.
constexpr int kAppliqueBreakupCode = 8;
// The text kind and font kind of a three-letter monogram in an embroidery
// font: its text is changed by other means.
constexpr int kMonogramText = 4, kMonogramFont = 4;

constexpr UINT S = MF_SEPARATOR, P = MF_POPUP;
const MenuTemplateItem kTransformItems[] = {
    {0, kCmdDuplicate, "D&uplicate\tCtrl+D", nullptr, 0},
    {0, kCmdPowerCopy, "Po&wer Copy\tCtrl+W", nullptr, 0},
    {0, kCmdPowerEdit, "P&ower Edit\tCtrl+O", nullptr, 0},
    {0, kCmdCircularCopy, "&Circular Copy...", nullptr, 0},
    {0, kCmdResize, "Re&size...\tCtrl+R", nullptr, 0},
    {0, kCmdRotate, "&Rotate...\tCtrl+T", nullptr, 0},
    {0, kCmdReflect, "Re&flect...\tCtrl+F", nullptr, 0},
    {0, kCmdOffset, "&Offset...\tShift+O", nullptr, 0},
    {0, kCmdMove, "Move...", nullptr, 0},
    {0, kCmdAlign, "&Align...", nullptr, 0},
    {0, kCmdApplyEnvelope, "Apply Envelope...", nullptr, 0},
};
const MenuTemplateItem kShapeItems[] = {
    {0, kCmdCombine, "&Combine\tCtrl+L", nullptr, 0},
    {0, kCmdBreakup, "&Breakup\tCtrl+K", nullptr, 0},
    {0, kCmdShapeArtwork, "Shape Artwor&k...", nullptr, 0},
    {0, kCmdRemoveOverlappedArtwork, "Remove Over&lapped Artwork", nullptr, 0},
    {0, kCmdRemoveOverlappedStitches, "Remove O&verlapped Stitches", nullptr, 0},
    {0, kCmdRemoveFillColour, "Remove Fill Colour", nullptr, 0},
    {0, kCmdConnectShapes, "Connect Shapes...", nullptr, 0},
};
const MenuTemplateItem kAutoItems[] = {
    {0, kCmdAutoBreakup, "Breakup\tShift+Z", nullptr, 0}, {0, kCmdSequence, "Sequence...", nullptr, 0},
    {0, kCmdStartStop, "Start/Stop", nullptr, 0},         {0, kCmdSatin, "Satin", nullptr, 0},
    {0, kCmdColorBlend, "Color Blend...", nullptr, 0},    {0, kCmdSteilBorder, "Steil Border\tShift+B", nullptr, 0},
    {0, kCmdReduceNodes, "Reduce Nodes", nullptr, 0},
};
const MenuTemplateItem kInsertItems[] = {
    {0, kCmdInsertBefore, "&Before", nullptr, 0},
    {0, kCmdInsertAfter, "&After", nullptr, 0},
};
const MenuTemplateItem kSaveItems[] = {
    {0, kCmdFont, "Font...", nullptr, 0},
    {0, kCmdSymbol, "Symbol...", nullptr, 0},
    {0, kCmdSequinShape, "Sequin Shape...", nullptr, 0},
    {0, kCmdConnectionEnd, "Connection End...", nullptr, 0},
};
const MenuTemplateItem kProcessItems[] = {
    {0, kCmdStitchesToArtwork, "Stitches to Artwork", nullptr, 0},
    {0, kCmdStitchesToArtworkSplit, "Stitches to Artwork (split)", nullptr, 0},
    {0, kCmdStitchesToLaserCut, "Stitches to Laser Cut (split)", nullptr, 0},
    {0, kCmdStitchesToSequin, "Stitches to Sequin (split)", nullptr, 0},
    {0, kCmdStitchToOutline, "Stitch to &Outline", nullptr, 0},
    {0, kCmdOutlineToStitchSegments, "Outline to Stitch Segments", nullptr, 0},
    {0, kCmdSequinToArtwork, "Sequin to Artwork", nullptr, 0},
    {0, kCmdSteilToSatin, "Steil to Satin", nullptr, 0},
    {0, kCmdTextToSegments, "Text to Segments", nullptr, 0},
    {0, kCmdBreakupApplique, "Breakup Applique", nullptr, 0},
    {0, kCmdAutoLaserApplique, "Auto Laser Applique", nullptr, 0},
    {0, kCmdBreakupLaserApplique, "Breakup Laser Applique", nullptr, 0},
    {S, 0, nullptr, nullptr, 0},
    {0, kCmdOutlineProcessor, "Outline Processor", nullptr, 0},
};
const MenuTemplateItem kWaveItems[] = {
    {0, kCmdWavePunch, "&Punch", nullptr, 0},
    {0, kCmdWaveCombine, "&Combine", nullptr, 0},
};
#define GROUP_POPUP(text, items) \
    { P, 0, text, items, static_cast<int>(sizeof(items) / sizeof(items[0])) }
const MenuTemplateItem kGroupItems[] = {
    GROUP_POPUP("Transform", kTransformItems),
    GROUP_POPUP("Shape", kShapeItems),
    GROUP_POPUP("Auto", kAutoItems),
    GROUP_POPUP("&Insert", kInsertItems),
    {S, 0, nullptr, nullptr, 0},
    {0, kCmdCut, "Cu&t\tCtrl+X", nullptr, 0},
    {0, kCmdCopy, "&Copy\tCtrl+C", nullptr, 0},
    {0, kCmdPaste, "&Paste\tCtrl+V", nullptr, 0},
    {0, kCmdDelete, "&Delete\tDel", nullptr, 0},
    {S, 0, nullptr, nullptr, 0},
    GROUP_POPUP("Save", kSaveItems),
    {S, 0, nullptr, nullptr, 0},
    {0, kCmdConversionPlaceholder, "Garbage", nullptr, 0},
    GROUP_POPUP("Process", kProcessItems),
    {S, 0, nullptr, nullptr, 0},
    GROUP_POPUP("Wave", kWaveItems),
    {S, 0, nullptr, nullptr, 0},
    {0, kCmdModifyText, "Modify Text...", nullptr, 0},
    {0, kCmdRemoveTextEdits, "Remove Text Edits", nullptr, 0},
    {S, 0, nullptr, nullptr, 0},
    {0, kCmdApplyStyle, "Apply Style...\tShift+L", nullptr, 0},
    {0, kCmdProperties, "Properties...", nullptr, 0},
};
const MenuTemplateItem kGroupMenuBar[] = {GROUP_POPUP("Group", kGroupItems)};

// The envelope tool's menu.
constexpr const char* kEnvelopeMenuName = "ENVELOPEMENU";
constexpr int kCmdResetHandles = 1024;
const MenuTemplateItem kEnvelopeItems[] = {
    {0, kCmdApplyEnvelope, "Apply Envelope...", nullptr, 0},
    {0, kCmdResetHandles, "Reset &Handles", nullptr, 0},
};
const MenuTemplateItem kEnvelopeMenuBar[] = {GROUP_POPUP("Envelope", kEnvelopeItems)};
#undef GROUP_POPUP

const bool kResources = [] {
    platform::resources::addMenuTemplate(kGroupMenuName, MenuTemplate{kGroupMenuBar, 1});
    platform::resources::addMenuTemplate(kEnvelopeMenuName, MenuTemplate{kEnvelopeMenuBar, 1});
    return true;
}();

// ---- what is selected ----

PathSeg* asPath(GenericSegment* s) { return s && s->isPathSeg() ? static_cast<PathSeg*>(s) : nullptr; }

// Whether every selected segment passes; a missing one fails.
bool every(const PSelection& selection, const std::function<bool(GenericSegment*)>& test) {
    for (GenericSegment* s : selection.getSegments())
        if (!s || !test(s)) return false;
    return true;
}
// Whether a selected segment passes (missing ones are passed over).
bool some(const PSelection& selection, const std::function<bool(GenericSegment*)>& test) {
    for (GenericSegment* s : selection.getSegments())
        if (s && test(s)) return true;
    return false;
}
bool missingOr(const PSelection& selection, const std::function<bool(GenericSegment*)>& test) {
    for (GenericSegment* s : selection.getSegments())
        if (!s || test(s)) return true;
    return false;
}

bool isArtwork(GenericSegment* s) {
    PathSeg* p = asPath(s);
    return p && p->isArtworkSeg();
}
bool isAutoBoring(GenericSegment* s) {
    PathSeg* p = asPath(s);
    return p && p->getStitchClientType() == kAutoBoringClient;
}
// A fill whose outline carries wave lines, or a fur stitch: the kinds the
// Wave items work on.
bool isWaveKind(GenericSegment* s) {
    PathSeg* p = asPath(s);
    if (!p) return false;
    if (p->isDogstitchSeg()) return true;
    const int type = p->getStitchClientType();
    if (type != kComplexFillClient && type != kComplexSequinClient && type != kRhinestoneFillClient) return false;
    for (const auto& client : p->getStitchClients()) {
        std::vector<SimplePath*> waves;
        if (client) client->getWavePaths(waves);
        if (!waves.empty()) return true;
    }
    return false;
}

// Removes the item from the menu, wherever it lies.
void removeItem(PMenu& menu, int id) { menu.deleteMenuItem(id); }
void greyItem(PMenu& menu, int id) { menu.grayItem(id); }

// Greys every command item, at every level, that the outline layer does
// not run.
void greyWhatIsNotRun(HMENU menu, int depth) {
    for (int pos = 0; pos < GetMenuItemCount(menu) && depth < 8; ++pos) {
        if (HMENU sub = GetSubMenu(menu, pos)) {
            greyWhatIsNotRun(sub, depth + 1);
            continue;
        }
        const int id = static_cast<int>(GetMenuItemID(menu, pos));
        if (id > 0 && !DozWin::takesCommand(id))
            EnableMenuItem(menu, static_cast<UINT>(pos), MF_BYPOSITION | MF_GRAYED);
    }
}

}  // namespace

PMenu& DozWin::getPopupMenu() {
    if (!popupMenu_) popupMenu_ = std::make_unique<PMenu>();
    return *popupMenu_;
}

int DozWin::prepareEnvelopeMenu() {
    PSelection* selection = getSelection(1);
    if (!selection || selection->getNumSegments() == 0) return 0;
    bool lettering = false;
    for (GenericSegment* s : selection->getSegments()) {
        if (!s) continue;
        if (!s->isTextSeg() && !s->isPathSeg()) return 0;
        lettering = lettering || s->isTextSeg();
    }
    PMenu& menu = getPopupMenu();
    if (!menu.loadMenu(nullptr, kEnvelopeMenuName)) return 0;
    if (lettering) removeItem(menu, kCmdApplyEnvelope);
    return 1;
}

void DozWin::showGroupMenu(GenericSegment* clicked) {
    PSelection* selection = getSelection(0);
    if (!selection || selection->getNumSegments() == 0) return;
    PMenu& menu = getPopupMenu();
    if (!menu.loadMenu(nullptr, kGroupMenuName)) return;
    PSelection& s = *selection;
    const int n = s.getNumSegments();

    updateTransformItems(s, menu, clicked);
    updateShapeItems(s, menu);
    updateAutoItems(s, menu);

    // The insert mode.
    if (!isInsertingInside()) {
        menu.unCheck(kCmdInsertBefore);
        menu.unCheck(kCmdInsertAfter);
    } else {
        menu.check(getInsertMode() == 1 ? kCmdInsertBefore : kCmdInsertAfter);
    }
    if (!isOutlineClipboardAvailable()) greyItem(menu, kCmdPaste);

    updateSaveItems(s, menu);
    // The conversion pop-up takes the placeholder's place; the placeholder
    // goes also when there is none.
    {
        auto conversions = std::make_unique<PMenu>();
        PString title;
        if (buildConversionMenu(*conversions, title, 0)) {
            PString caption("Convert %1 to");
            caption.replaceAll("%1", title.str());
            menu.insertMenu(kCmdConversionPlaceholder, conversions.get(), caption);
        }
    }
    removeItem(menu, kCmdConversionPlaceholder);
    updateProcessItems(s, menu, 0);

    // Wave.
    PMenu group;
    group.attachMenu(menu.getSubMenu(0));
    const bool allWave = every(s, isWaveKind);
    bool someWave = false;
    int artworkPaths = 0;
    if (classifyCombineSelection(&s) == 2) {
        someWave = some(s, isWaveKind);
        for (GenericSegment* seg : s.getSegments())
            if (isArtwork(seg)) artworkPaths += asPath(seg)->getMemberSimplePaths().length();
    }
    if (!allWave && !someWave) {
        removePopupHolding(group, static_cast<unsigned short>(kCmdWaveCombine));
    } else {
        if (!allWave)
            removeItem(menu, kCmdWavePunch);
        else if (n != 1)
            greyItem(menu, kCmdWavePunch);
        if (!someWave)
            removeItem(menu, kCmdWaveCombine);
        else if (!(n >= 2 && n <= 3 && artworkPaths >= 1 && artworkPaths <= 2))
            greyItem(menu, kCmdWaveCombine);
    }

    // Text.
    const bool allText = every(s, [](GenericSegment* seg) { return seg->isTextSeg() != 0; });
    const bool monogram = some(s, [](GenericSegment* seg) {
        auto* text = seg->isTextSeg() ? static_cast<PGTextBase*>(seg) : nullptr;
        return text && text->getTextType() == kMonogramText && text->getFontType() == kMonogramFont;
    });
    if (allText && !monogram) {
        if (n != 1) {
            greyItem(menu, kCmdModifyText);
            greyItem(menu, kCmdRemoveTextEdits);
        }
    } else {
        removeItem(menu, kCmdModifyText);
        removeItem(menu, kCmdRemoveTextEdits);
    }

    if (s.hasQuickSeg()) removeItem(menu, kCmdProperties);
    // A merged stitch design is not copied, reflected or saved as a symbol.
    const PString merged = getStringResManager()->get(kStrMergedStitchDesign);
    if (!merged.isEmpty() && some(s, [&](GenericSegment* seg) { return seg->getSegmentName() == merged; }))
        for (int id : {kCmdPowerCopy, kCmdPowerEdit, kCmdCircularCopy, kCmdReflect, kCmdSymbol}) removeItem(menu, id);

    menu.syncSeparators();
    menu.deleteEmptyMenus();
    menu.syncSeparators();
    greyWhatIsNotRun(menu.getHMENU(), 0);
}

void DozWin::updateTransformItems(PSelection& s, PMenu& menu, GenericSegment*) {
    // Offset: only on path segments.
    menu.enableItem(kCmdOffset);
    if (missingOr(s, [](GenericSegment* seg) { return !seg->isPathSeg(); })) removeItem(menu, kCmdOffset);
    if (s.getNumSegments() < 2) greyItem(menu, kCmdAlign);
    if (!every(s, [](GenericSegment* seg) { return seg->isPathSeg() != 0; })) removeItem(menu, kCmdApplyEnvelope);
}

void DozWin::updateShapeItems(PSelection& s, PMenu& menu) {
    const int n = s.getNumSegments();
    const bool shapeable = !some(s, [](GenericSegment* seg) { return seg->isGroupSeg() || isAutoBoring(seg); });
    if (!shapeable || classifyCombineSelection(&s) == 0) removeItem(menu, kCmdCombine);

    // Breakup: the first segment that is no path removes it, the first
    // path that cannot break up greys it.
    if (!shapeable) {
        removeItem(menu, kCmdBreakup);
    } else {
        menu.enableItem(kCmdBreakup);
        for (GenericSegment* seg : s.getSegments()) {
            PathSeg* p = asPath(seg);
            if (!p) {
                removeItem(menu, kCmdBreakup);
                break;
            }
            if (p->getBreakupCode(0) == 0) {
                greyItem(menu, kCmdBreakup);
                break;
            }
        }
    }

    const bool allArtwork = every(s, isArtwork);
    if (!allArtwork)
        removeItem(menu, kCmdShapeArtwork);
    else if (n < 2)
        greyItem(menu, kCmdShapeArtwork);
    if (!shapeable || !allArtwork) removeItem(menu, kCmdRemoveOverlappedArtwork);
    if (!shapeable || !every(s, [](GenericSegment* seg) { return seg->isPathSeg() != 0; }))
        removeItem(menu, kCmdRemoveOverlappedStitches);
    else if (n < 2 || n > 3)
        greyItem(menu, kCmdRemoveOverlappedStitches);
    if (!shapeable || missingOr(s, [](GenericSegment* seg) { return !seg->isPathSeg() && !seg->isGroupSeg(); }))
        removeItem(menu, kCmdRemoveFillColour);
    if (!shapeable || missingOr(s, [](GenericSegment* seg) { return seg->isStitchSeg() || seg->isTextSeg(); }))
        removeItem(menu, kCmdConnectShapes);
    else if (n < 2)
        greyItem(menu, kCmdConnectShapes);
}

void DozWin::updateAutoItems(PSelection& s, PMenu& menu) {
    const int n = s.getNumSegments();
    if (!every(s, [](GenericSegment* seg) {
            PathSeg* p = asPath(seg);
            return p && p->isTatamiSeg();
        }))
        removeItem(menu, kCmdAutoBreakup);
    if (missingOr(s, [](GenericSegment* seg) { return seg->isStitchSeg() != 0; }))
        removeItem(menu, kCmdSequence);
    else if (n == 1)
        greyItem(menu, kCmdSequence);
    // Start/Stop needs a path segment, and a lone one two clients.
    const bool anyPath = some(s, [](GenericSegment* seg) { return seg->isPathSeg() != 0; });
    PathSeg* lone = n == 1 ? asPath(s.getSegment(0)) : nullptr;
    if (!anyPath || (n == 1 && lone && lone->getNumClients() < 2)) removeItem(menu, kCmdStartStop);
    // Satin between two artwork outlines; greyed here, where nothing tests
    // them for crossing.
    if (!every(s, isArtwork))
        removeItem(menu, kCmdSatin);
    else
        greyItem(menu, kCmdSatin);
    if (!every(s, [](GenericSegment* seg) {
            PathSeg* p = asPath(seg);
            return p && (p->isTatamiSeg() || p->isComplexSeg()) && p->getNumClients() == 1;
        }))
        removeItem(menu, kCmdColorBlend);
    else if (n != 1)
        greyItem(menu, kCmdColorBlend);
    if (!every(s, [](GenericSegment* seg) {
            PathSeg* p = asPath(seg);
            return p && p->getNumClients() == 1;
        }))
        removeItem(menu, kCmdSteilBorder);
    if (!every(s, [](GenericSegment* seg) { return seg->isPathSeg() != 0; })) removeItem(menu, kCmdReduceNodes);
}

void DozWin::updateSaveItems(PSelection& s, PMenu& menu) {
    if (missingOr(s, [](GenericSegment* seg) { return seg->isStitchSeg() != 0; })) removeItem(menu, kCmdSymbol);
    if (!every(s, isArtwork)) removeItem(menu, kCmdSequinShape);
    // Connection End: one artwork outline of one path.
    for (GenericSegment* seg : s.getSegments()) {
        if (!isArtwork(seg)) {
            removeItem(menu, kCmdConnectionEnd);
            return;
        }
        if (asPath(seg)->getMemberSimplePaths().length() != 1) {
            greyItem(menu, kCmdConnectionEnd);
            return;
        }
    }
    if (s.getNumSegments() != 1) greyItem(menu, kCmdConnectionEnd);
}

void DozWin::updateProcessItems(PSelection& s, PMenu& menu, int inConversionMenu) {
    if (!every(s, [](GenericSegment* seg) { return seg->isStitchSeg() != 0; }))
        for (int id : {kCmdStitchesToArtwork, kCmdStitchesToArtworkSplit, kCmdStitchesToLaserCut, kCmdStitchesToSequin})
            removeItem(menu, id);
    if (every(s, [](GenericSegment* seg) { return seg->isSTOable() != 0; }))
        menu.enableItem(kCmdStitchToOutline);
    else
        greyItem(menu, kCmdStitchToOutline);
    const bool allPaths = !some(s, [](GenericSegment* seg) { return !seg->isPathSeg(); });
    const bool allTexts = !some(s, [](GenericSegment* seg) { return !seg->isTextSeg(); });
    if (!allPaths && !allTexts) removeItem(menu, kCmdOutlineToStitchSegments);
    if (!every(s, [](GenericSegment* seg) {
            PathSeg* p = asPath(seg);
            return p && (p->isSequinSeg() || p->isComplexSequinSeg());
        }))
        removeItem(menu, kCmdSequinToArtwork);
    for (GenericSegment* seg : s.getSegments()) {
        PathSeg* p = asPath(seg);
        if (!p || !p->isSteilSeg()) {
            removeItem(menu, kCmdSteilToSatin);
            break;
        }
        if (p->getNumClients() != 1) greyItem(menu, kCmdSteilToSatin);
    }
    if (!every(s, [](GenericSegment* seg) { return seg->isTextSeg() != 0; })) removeItem(menu, kCmdTextToSegments);
    if (inConversionMenu || missingOr(s, [](GenericSegment* seg) { return seg->isStitchSeg() != 0; }))
        removeItem(menu, kCmdOutlineProcessor);
    const bool applique = every(s, [](GenericSegment* seg) {
        PathSeg* p = asPath(seg);
        return p && p->getBreakupCode(0) == kAppliqueBreakupCode;
    });
    if (!applique) {
        removeItem(menu, kCmdBreakupApplique);
        removeItem(menu, kCmdAutoLaserApplique);
    }
    removeItem(menu, kCmdBreakupLaserApplique);
}

int DozWin::trackPopupMenu(const GPoint& screen) {
    if (!popupMenu_ || !popupMenu_->isValid()) return 0;
    PMenu shown;
    shown.attachMenu(popupMenu_->getSubMenu(0));
    createCoolMenu(&shown);
    return shown.trackMenu(screen, this);
}
