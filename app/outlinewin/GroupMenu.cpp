// The group context menu of the outline window: the menu resource, and its
// fitting to what is selected before it is shown. An item that cannot apply
// to the selection is removed, one that applies but not now is greyed.
#include "designwin/MenuPopups.h"
#include "designwin/PClipboardEdit.h"
#include "fosmere/GenericSegment.h"
#include "gantrel/gantrel.h"
#include "jorlane/StitchClient.h"
#include "kestrow/PMenu.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/CombineKinds.h"
#include "outlinewin/DozWin.h"
#include "win32/menu.h"
#include <functional>
#include <memory>
#include <vector>

namespace {

// Registers two menu templates before the program's main code runs, then fits a loaded copy to the
// selection by deleting or greying items by command id. The window keeps a single popup menu:
// prepareEnvelopeMenu and showGroupMenu load it, and trackPopupMenu later displays whichever was
// loaded last. showGroupMenu hands the menu to the update methods one after another, and each
// judges the same selection through the small predicates over its segments. Separators and emptied
// popups are tidied last, once no more items can go.
constexpr const char* kGroupMenuGroupMenuName = "GROUPMENU";

// Transform.
constexpr int kGroupMenuCmdDuplicate = 1000, kGroupMenuCmdPowerCopy = 1001, kGroupMenuCmdPowerEdit = 1002,
              kGroupMenuCmdRotate = 1003, kGroupMenuCmdResize = 1004, kGroupMenuCmdReflect = 1005,
              kGroupMenuCmdCircularCopy = 32803, kGroupMenuCmdOffset = 32771, kCmdMove = 32776,
              kGroupMenuCmdAlign = 32770, kGroupMenuCmdApplyEnvelope = 32775;
// Shape.
constexpr int kCmdShapeArtwork = 32797, kCmdRemoveOverlappedArtwork = 32802, kCmdRemoveOverlappedStitches = 32801,
              kGroupMenuCmdRemoveFillColour = 32800, kGroupMenuCmdConnectShapes = 32796;
// Auto.
constexpr int kGroupMenuCmdAutoBreakup = 1023, kCmdSequence = 32773, kCmdStartStop = 32772, kCmdSatin = 32799,
              kCmdColorBlend = 1064, kCmdSteilBorder = 32769, kGroupMenuCmdReduceNodes = 32806;
// Insert, the clipboard and delete.
constexpr int kGroupMenuCmdInsertBefore = 1013, kGroupMenuCmdInsertAfter = 1070, kGroupMenuCmdCut = 1011,
              kGroupMenuCmdCopy = 1010, kGroupMenuCmdPaste = 1009, kGroupMenuCmdDelete = 1006;
// Save.
constexpr int kCmdFont = 32816, kCmdSymbol = 1058, kCmdSequinShape = 32805, kCmdConnectionEnd = 32807;
// The conversion popup's place.
constexpr int kCmdConversionPlaceholder = 32767;
// Process.
constexpr int kGroupMenuCmdStitchesToArtwork = 32810, kGroupMenuCmdStitchesToArtworkSplit = 32811,
              kGroupMenuCmdStitchesToLaserCut = 32819, kGroupMenuCmdStitchesToSequin = 32820,
              kGroupMenuCmdStitchToOutline = 1044, kGroupMenuCmdOutlineToStitchSegments = 32812,
              kGroupMenuCmdSequinToArtwork = 32813, kGroupMenuCmdSteilToSatin = 1048,
              kGroupMenuCmdTextToSegments = 32814, kCmdOutlineProcessor = 32815;
// Wave.
constexpr int kCmdWavePunch = 1066, kGroupMenuCmdWaveCombine = 1065;
// Text, style and properties.
constexpr int kCmdModifyText = 32791, kGroupMenuCmdRemoveTextEdits = 32792, kCmdApplyStyle = 32774,
              kGroupMenuCmdProperties = 1007;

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

// In these tables a row gives its flags, command id, text, child table and child count. A
// separator has neither id nor text, and a popup has id 0, so popups cannot be found by id the way
// commands can.
constexpr UINT GROUPMENU_S = MF_SEPARATOR, GROUPMENU_P = MF_POPUP;
const MenuTemplateItem kTransformItems[] = {
    {0, kGroupMenuCmdDuplicate, "D&uplicate\tCtrl+D", nullptr, 0},
    {0, kGroupMenuCmdPowerCopy, "Po&wer Copy\tCtrl+W", nullptr, 0},
    {0, kGroupMenuCmdPowerEdit, "P&ower Edit\tCtrl+O", nullptr, 0},
    {0, kGroupMenuCmdCircularCopy, "&Circular Copy...", nullptr, 0},
    {0, kGroupMenuCmdResize, "Re&size...\tCtrl+R", nullptr, 0},
    {0, kGroupMenuCmdRotate, "&Rotate...\tCtrl+T", nullptr, 0},
    {0, kGroupMenuCmdReflect, "Re&flect...\tCtrl+F", nullptr, 0},
    {0, kGroupMenuCmdOffset, "&Offset...\tShift+O", nullptr, 0},
    {0, kCmdMove, "Move...", nullptr, 0},
    {0, kGroupMenuCmdAlign, "&Align...", nullptr, 0},
    {0, kGroupMenuCmdApplyEnvelope, "Apply Envelope...", nullptr, 0},
};
const MenuTemplateItem kShapeItems[] = {
    {0, kCmdCombine, "&Combine\tCtrl+L", nullptr, 0},
    {0, kCmdBreakup, "&Breakup\tCtrl+K", nullptr, 0},
    {0, kCmdShapeArtwork, "Shape Artwor&k...", nullptr, 0},
    {0, kCmdRemoveOverlappedArtwork, "Remove Over&lapped Artwork", nullptr, 0},
    {0, kCmdRemoveOverlappedStitches, "Remove O&verlapped Stitches", nullptr, 0},
    {0, kGroupMenuCmdRemoveFillColour, "Remove Fill Colour", nullptr, 0},
    {0, kGroupMenuCmdConnectShapes, "Connect Shapes...", nullptr, 0},
};
const MenuTemplateItem kAutoItems[] = {
    {0, kGroupMenuCmdAutoBreakup, "Breakup\tShift+Z", nullptr, 0},
    {0, kCmdSequence, "Sequence...", nullptr, 0},
    {0, kCmdStartStop, "Start/Stop", nullptr, 0},
    {0, kCmdSatin, "Satin", nullptr, 0},
    {0, kCmdColorBlend, "Color Blend...", nullptr, 0},
    {0, kCmdSteilBorder, "Steil Border\tShift+B", nullptr, 0},
    {0, kGroupMenuCmdReduceNodes, "Reduce Nodes", nullptr, 0},
};
const MenuTemplateItem kInsertItems[] = {
    {0, kGroupMenuCmdInsertBefore, "&Before", nullptr, 0},
    {0, kGroupMenuCmdInsertAfter, "&After", nullptr, 0},
};
const MenuTemplateItem kSaveItems[] = {
    {0, kCmdFont, "Font...", nullptr, 0},
    {0, kCmdSymbol, "Symbol...", nullptr, 0},
    {0, kCmdSequinShape, "Sequin Shape...", nullptr, 0},
    {0, kCmdConnectionEnd, "Connection End...", nullptr, 0},
};
const MenuTemplateItem kProcessItems[] = {
    {0, kGroupMenuCmdStitchesToArtwork, "Stitches to Artwork", nullptr, 0},
    {0, kGroupMenuCmdStitchesToArtworkSplit, "Stitches to Artwork (split)", nullptr, 0},
    {0, kGroupMenuCmdStitchesToLaserCut, "Stitches to Laser Cut (split)", nullptr, 0},
    {0, kGroupMenuCmdStitchesToSequin, "Stitches to Sequin (split)", nullptr, 0},
    {0, kGroupMenuCmdStitchToOutline, "Stitch to &Outline", nullptr, 0},
    {0, kGroupMenuCmdOutlineToStitchSegments, "Outline to Stitch Segments", nullptr, 0},
    {0, kGroupMenuCmdSequinToArtwork, "Sequin to Artwork", nullptr, 0},
    {0, kGroupMenuCmdSteilToSatin, "Steil to Satin", nullptr, 0},
    {0, kGroupMenuCmdTextToSegments, "Text to Segments", nullptr, 0},
    {0, kCmdBreakupApplique, "Breakup Applique", nullptr, 0},
    {0, kCmdAutoLaserApplique, "Auto Laser Applique", nullptr, 0},
    {0, kCmdBreakupLaserApplique, "Breakup Laser Applique", nullptr, 0},
    {GROUPMENU_S, 0, nullptr, nullptr, 0},
    {0, kCmdOutlineProcessor, "Outline Processor", nullptr, 0},
};
const MenuTemplateItem kWaveItems[] = {
    {0, kCmdWavePunch, "&Punch", nullptr, 0},
    {0, kGroupMenuCmdWaveCombine, "&Combine", nullptr, 0},
};
// The child count comes from sizeof, so the second argument must be a real array already defined
// above, not a pointer: kTransformItems with its 11 rows gives 11.
#define GROUP_POPUP(text, items) \
    { GROUPMENU_P, 0, text, items, static_cast<int>(sizeof(items) / sizeof(items[0])) }
// The placeholder row only marks where the conversion popup is to be inserted. showGroupMenu takes
// it out on each run, so its text must never reach the user.
const MenuTemplateItem kGroupItems[] = {
    GROUP_POPUP("Transform", kTransformItems),
    GROUP_POPUP("Shape", kShapeItems),
    GROUP_POPUP("Auto", kAutoItems),
    GROUP_POPUP("&Insert", kInsertItems),
    {GROUPMENU_S, 0, nullptr, nullptr, 0},
    {0, kGroupMenuCmdCut, "Cu&t\tCtrl+X", nullptr, 0},
    {0, kGroupMenuCmdCopy, "&Copy\tCtrl+C", nullptr, 0},
    {0, kGroupMenuCmdPaste, "&Paste\tCtrl+V", nullptr, 0},
    {0, kGroupMenuCmdDelete, "&Delete\tDel", nullptr, 0},
    {GROUPMENU_S, 0, nullptr, nullptr, 0},
    GROUP_POPUP("Save", kSaveItems),
    {GROUPMENU_S, 0, nullptr, nullptr, 0},
    {0, kCmdConversionPlaceholder, "Garbage", nullptr, 0},
    GROUP_POPUP("Process", kProcessItems),
    {GROUPMENU_S, 0, nullptr, nullptr, 0},
    GROUP_POPUP("Wave", kWaveItems),
    {GROUPMENU_S, 0, nullptr, nullptr, 0},
    {0, kCmdModifyText, "Modify Text...", nullptr, 0},
    {0, kGroupMenuCmdRemoveTextEdits, "Remove Text Edits", nullptr, 0},
    {GROUPMENU_S, 0, nullptr, nullptr, 0},
    {0, kCmdApplyStyle, "Apply Style...\tShift+L", nullptr, 0},
    {0, kGroupMenuCmdProperties, "Properties...", nullptr, 0},
};
// The bar holds a single popup because a context menu is tracked from a popup, not from a bar:
// trackPopupMenu takes submenu 0 of whatever was loaded. A second entry here would not be shown.
const MenuTemplateItem kGroupMenuBar[] = {GROUP_POPUP("Group", kGroupItems)};

// The envelope tool's menu.
constexpr const char* kEnvelopeMenuName = "ENVELOPEMENU";
constexpr int kGroupMenuCmdResetHandles = 1024;
const MenuTemplateItem kEnvelopeItems[] = {
    {0, kGroupMenuCmdApplyEnvelope, "Apply Envelope...", nullptr, 0},
    {0, kGroupMenuCmdResetHandles, "Reset &Handles", nullptr, 0},
};
const MenuTemplateItem kEnvelopeMenuBar[] = {GROUP_POPUP("Envelope", kEnvelopeItems)};
#undef GROUP_POPUP

// The constant exists for the side effect of its initialiser, which registers both templates
// during static initialisation, ahead of any request to load them by name. The tables have static
// storage, so pointers to them stay valid for the whole run. The 1 is the number of popups in each
// bar.
const bool kGroupMenuResources = [] {
    platform::resources::addMenuTemplate(kGroupMenuGroupMenuName, MenuTemplate{kGroupMenuBar, 1});
    platform::resources::addMenuTemplate(kEnvelopeMenuName, MenuTemplate{kEnvelopeMenuBar, 1});
    return true;
}();

// ---- what is selected ----

PathSeg* asPath(GenericSegment* s) { return s && s->isPathSeg() ? static_cast<PathSeg*>(s) : nullptr; }

// Whether every selected segment passes; a missing one fails.
bool every(const PSelection& selection, const std::function<bool(GenericSegment*)>& test) {
    // An empty selection would pass any test here, since nothing can fail it. showGroupMenu turns
    // empty selections away before it asks.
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
// The cautious form of some: a missing segment counts as a hit. Callers remove an item on a hit,
// so the item also goes when a segment cannot be examined. A path followed by a missing segment
// gives true here whatever the test, where some would go by the path alone.
bool missingOr(const PSelection& selection, const std::function<bool(GenericSegment*)>& test) {
    for (GenericSegment* s : selection.getSegments())
        if (!s || test(s)) return true;
    return false;
}

// A true result also promises that asPath gives a non-null pointer for the same segment. Several
// callers dereference it on that promise without testing again.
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
    // The client type is checked first, so outlines are searched for waves only on these three
    // kinds of fill. A fur stitch has already been accepted above without any wave line.
    if (type != kComplexFillClient && type != kComplexSequinClient && type != kRhinestoneFillClient) return false;
    // One client with one wave path is enough. The list is new for each client, so a non-empty
    // list speaks for that client alone.
    for (const auto& client : p->getStitchClients()) {
        std::vector<SimplePath*> waves;
        if (client) client->getWavePaths(waves);
        if (!waves.empty()) return true;
    }
    return false;
}

// Whether the segment's first stitch client tells a fill colour: the
// colour query answered with the second colour present.
bool firstClientHasFillColour(PathSeg* p) {
    // A path with no clients, or with a null first one, has no fill colour. The later clients are
    // not asked.
    if (!p || p->getStitchClients().isEmpty() || !p->getStitchClients()[0]) return false;
    StitchClientQuery_GetColours::Result colours;
    StitchClientQuery_GetColours query(colours);
    // Both halves are needed: the query must return 0, which counts as answered here, and the
    // second colour must be marked present. The query writes its answer into the result object it
    // was built with.
    return p->getStitchClients()[0]->query(query) == 0 && colours.present[1];
}

// Whether a selected segment carries a fill colour to remove: a path
// through its first client, a group through one of its members.
bool groupMenuHasFillColour(GenericSegment* s, int depth = 0) {
    if (PathSeg* p = asPath(s)) return firstClientHasFillColour(p);
    if (!s || !s->isGroupSeg() || depth > 16) return false;
    const auto* group = static_cast<PGroupSeg*>(s);
    for (int i = 0; i < group->getNumMembers(); ++i)
        if (groupMenuHasFillColour(group->getMember(i), depth + 1)) return true;
    return false;
}

// The Bezier pieces of every path of the segment.
PList<PBezier> groupMenuShapePieces(const PathSeg& seg) {
    // Pieces of all paths go into one flat list without a mark of which path they came from. That
    // is enough for the intersection test in updateAutoItems: an outline of two paths with four
    // pieces each gives eight pieces to compare.
    PList<PBezier> pieces;
    for (const auto& path : seg.getSimplePaths()) {
        const PBezierCurve curve = path->getCurve();
        for (const PBezier& b : curve.getSegments()) pieces.add(b);
    }
    return pieces;
}

// The kind of outline a path segment gives its stitch clients: 1 when its
// client path holds a path to work on, 0 when it holds none.
constexpr int kGroupMenuOutlinePathKind = 1;
int groupMenuPathKind(const PathSeg& seg) {
    // The client path is owned by this function and freed on return, so only the verdict leaves
    // it. No client path at all counts the same as one that holds no paths.
    const std::unique_ptr<StitchClientPath> path = seg.getStitchClientPath();
    return path && path->getNumPaths() > 0 ? kGroupMenuOutlinePathKind : 0;
}

// Removes the item from the menu, wherever it lies.
void removeItem(PMenu& menu, int id) { menu.deleteMenuItem(id); }
void greyItem(PMenu& menu, int id) { menu.grayItem(id); }

}  // namespace

// The menu is created on first use and then kept, so the envelope menu and the group menu take
// turns in the same object. A caller must therefore prepare the menu it wants just before tracking
// it.
PMenu& DozWin::getPopupMenu() {
    if (!popupMenu_) popupMenu_ = std::make_unique<PMenu>();
    return *popupMenu_;
}

// Returns 1 when the envelope menu is ready to track and 0 when there is nothing to offer. The
// selection is checked before the menu is loaded, so a refusal on those grounds leaves the shared
// menu as it was.
int DozWin::prepareEnvelopeMenu() {
    PSelection* selection = getSelection(1);
    if (!selection || selection->getNumSegments() == 0) return 0;
    bool lettering = false;
    for (GenericSegment* s : selection->getSegments()) {
        // A missing segment neither blocks the menu nor counts as lettering, whereas one present
        // segment that is neither text nor path, such as a group, refuses the whole menu.
        if (!s) continue;
        if (!s->isTextSeg() && !s->isPathSeg()) return 0;
        lettering = lettering || s->isTextSeg();
    }
    PMenu& menu = getPopupMenu();
    if (!menu.loadMenu(nullptr, kEnvelopeMenuName)) return 0;
    // One text segment among any number of paths is enough to take Apply Envelope out, which
    // leaves Reset Handles as the only item.
    if (lettering) removeItem(menu, kGroupMenuCmdApplyEnvelope);
    return 1;
}

// Only prepares the menu; trackPopupMenu puts it on the screen. The template is loaded anew on
// each call because fitting deletes items, and an item deleted for one selection may be needed for
// the next.
void DozWin::showGroupMenu(GenericSegment* clicked) {
    PSelection* selection = getSelection(0);
    if (!selection || selection->getNumSegments() == 0) return;
    PMenu& menu = getPopupMenu();
    if (!menu.loadMenu(nullptr, kGroupMenuGroupMenuName)) return;
    PSelection& s = *selection;
    const int n = s.getNumSegments();

    updateTransformItems(s, menu, clicked);
    updateShapeItems(s, menu);
    updateAutoItems(s, menu);

    // The insert mode.
    if (!isInsertingInside()) {
        // Outside the inside-insertion mode neither item carries a check mark. Inside it exactly
        // one does: the template rows have no flags, so the item that is not checked below needs
        // no clearing.
        menu.unCheck(kGroupMenuCmdInsertBefore);
        menu.unCheck(kGroupMenuCmdInsertAfter);
    } else {
        menu.check(getInsertMode() == 1 ? kGroupMenuCmdInsertBefore : kGroupMenuCmdInsertAfter);
    }
    if (!isOutlineClipboardAvailable()) greyItem(menu, kGroupMenuCmdPaste);

    updateSaveItems(s, menu);
    // The conversion pop-up takes the placeholder's place; the placeholder
    // goes also when there is none.
    {
        auto conversions = std::make_unique<PMenu>();
        PString title;
        // The builder fills both the popup and the title. A title of "Satin" turns the caption
        // into "Convert Satin to".
        if (buildConversionMenu(*conversions, title, 0)) {
            PString caption("Convert %1 to");
            caption.replaceAll("%1", title.str());
            menu.insertMenu(kCmdConversionPlaceholder, conversions.get(), caption);
        }
    }
    // This has to follow the insertion, which uses the placeholder's id to find its place. It
    // stands outside the condition so that the row also goes when there is nothing to convert to.
    removeItem(menu, kCmdConversionPlaceholder);
    // The 0 says that this is not the conversion menu, so Outline Processor may stay if the
    // selection allows it.
    updateProcessItems(s, menu, 0);

    // Wave.
    PMenu group;
    // The Wave popup lies directly in the group popup, not in the bar, so its removal needs a menu
    // object for that level.
    group.attachMenu(menu.getSubMenu(0));
    const bool allWave = every(s, isWaveKind);
    bool someWave = false;
    int artworkPaths = 0;
    // someWave and artworkPaths are worked out only for a selection classed as 2. For any other
    // class they stay false and 0, even when wave fills are selected, and Combine is then removed.
    if (classifyCombineSelection(&s) == 2) {
        someWave = some(s, isWaveKind);
        for (GenericSegment* seg : s.getSegments())
            if (isArtwork(seg)) artworkPaths += asPath(seg)->getMemberSimplePaths().length();
    }
    if (!allWave && !someWave) {
        // A popup has no command id of its own, so it is found through a command it contains. That
        // is why this comes before any Wave item is removed singly.
        removePopupHolding(group, static_cast<unsigned short>(kGroupMenuCmdWaveCombine));
    } else {
        // Punch needs a selection made up wholly of wave kinds and works on one segment: two wave
        // fills grey it, while a wave fill with an artwork outline removes it.
        if (!allWave)
            removeItem(menu, kCmdWavePunch);
        else if (n != 1)
            greyItem(menu, kCmdWavePunch);
        // Combine takes two or three segments with one or two artwork paths among them. A wave
        // fill with two single-path outlines gives 3 segments and 2 paths and stays enabled; a
        // wave fill with one outline of three paths gives 3 paths and is greyed.
        if (!someWave)
            removeItem(menu, kGroupMenuCmdWaveCombine);
        else if (!(n >= 2 && n <= 3 && artworkPaths >= 1 && artworkPaths <= 2))
            greyItem(menu, kGroupMenuCmdWaveCombine);
    }

    // Text.
    const bool allText = every(s, [](GenericSegment* seg) { return seg->isTextSeg() != 0; });
    // The cast is valid only after isTextSeg has answered yes. Both the text kind and the font
    // kind must match, and a single such monogram takes the text items away for the whole
    // selection.
    const bool monogram = some(s, [](GenericSegment* seg) {
        auto* text = seg->isTextSeg() ? static_cast<PGTextBase*>(seg) : nullptr;
        return text && text->getTextType() == kMonogramText && text->getFontType() == kMonogramFont;
    });
    // Two plain texts leave the items visible but grey, since they act on one text at a time. A
    // text together with a path removes them.
    if (allText && !monogram) {
        if (n != 1) {
            greyItem(menu, kCmdModifyText);
            greyItem(menu, kGroupMenuCmdRemoveTextEdits);
        }
    } else {
        removeItem(menu, kCmdModifyText);
        removeItem(menu, kGroupMenuCmdRemoveTextEdits);
    }

    if (s.hasQuickSeg()) removeItem(menu, kGroupMenuCmdProperties);
    // A merged stitch design is not copied, reflected or saved as a symbol.
    const PString merged = getStringResManager()->get(kStrMergedStitchDesign);
    // The empty check matters: without it, a string that came back empty would match each unnamed
    // segment, and ordinary selections would lose these items. One segment with the merged name is
    // enough to remove them for the whole selection.
    if (!merged.isEmpty() && some(s, [&](GenericSegment* seg) { return seg->getSegmentName() == merged; }))
        for (int id : {kGroupMenuCmdPowerCopy, kGroupMenuCmdPowerEdit, kGroupMenuCmdCircularCopy, kGroupMenuCmdReflect,
                       kCmdSymbol})
            removeItem(menu, id);

    // Popups can run empty only after all the fitting: a lone stitch segment, for example, loses
    // all seven Auto items. Separators are matched once more afterwards, because dropping a popup
    // can change which separators stand next to each other.
    menu.syncSeparators();
    menu.deleteEmptyMenus();
    menu.syncSeparators();
}

void DozWin::updateTransformItems(PSelection& s, PMenu& menu, GenericSegment*) {
    // Offset: only on path segments, and greyed on one whose outline gives
    // its clients nothing to offset. The first segment that decides ends
    // the scan.
    menu.enableItem(kGroupMenuCmdOffset);
    // Because the first deciding segment wins, the order of the selection matters. A path with a
    // usable outline followed by a text removes Offset; a path without one followed by the same
    // text only greys it, as the text is never reached.
    for (GenericSegment* seg : s.getSegments()) {
        PathSeg* p = asPath(seg);
        if (!p) {
            removeItem(menu, kGroupMenuCmdOffset);
            break;
        }
        if (groupMenuPathKind(*p) != kGroupMenuOutlinePathKind) {
            greyItem(menu, kGroupMenuCmdOffset);
            break;
        }
    }
    if (s.getNumSegments() < 2) greyItem(menu, kGroupMenuCmdAlign);
    // A text segment rules out Apply Envelope here just as it does in prepareEnvelopeMenu. A
    // missing segment does too, since every fails on it.
    if (!every(s, [](GenericSegment* seg) { return seg->isPathSeg() != 0; }))
        removeItem(menu, kGroupMenuCmdApplyEnvelope);
}

void DozWin::updateShapeItems(PSelection& s, PMenu& menu) {
    const int n = s.getNumSegments();
    // One group or auto-boring segment anywhere makes the selection unshapeable, which removes
    // each Shape item below except Shape Artwork, whose test is artwork alone. A missing segment
    // is passed over here; the tests further down deal with it themselves.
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
            // A break-up code of 0 stands for a path that cannot be broken up. updateProcessItems
            // reads the same code again to recognise applique.
            if (p->getBreakupCode(0) == 0) {
                greyItem(menu, kCmdBreakup);
                break;
            }
        }
    }

    // Shared by the next two items. Both are removed as soon as one segment is not artwork, and
    // only greyed when the artwork is there but too little of it.
    const bool allArtwork = every(s, isArtwork);
    if (!allArtwork)
        removeItem(menu, kCmdShapeArtwork);
    else if (n < 2)
        greyItem(menu, kCmdShapeArtwork);
    if (!shapeable || !allArtwork) {
        removeItem(menu, kCmdRemoveOverlappedArtwork);
    } else {
        // Overlaps are taken off filled shapes only: two at least.
        int filled = 0;
        // Only segments whose first client tells a fill colour are counted. Three artwork outlines
        // of which one is filled give 1, so the item is greyed.
        for (GenericSegment* seg : s.getSegments())
            if (firstClientHasFillColour(asPath(seg))) ++filled;
        if (filled < 2) greyItem(menu, kCmdRemoveOverlappedArtwork);
    }
    // Unlike the artwork form, this takes any path segments but has an upper limit: two or three
    // keep it enabled, one or four grey it.
    if (!shapeable || !every(s, [](GenericSegment* seg) { return seg->isPathSeg() != 0; }))
        removeItem(menu, kCmdRemoveOverlappedStitches);
    else if (n < 2 || n > 3)
        greyItem(menu, kCmdRemoveOverlappedStitches);
    // Remove Fill Colour: the first segment that is neither a path nor a
    // group removes it, the first without a fill colour greys it.
    if (!shapeable) {
        removeItem(menu, kGroupMenuCmdRemoveFillColour);
    } else {
        for (GenericSegment* seg : s.getSegments()) {
            if (!seg || (!seg->isPathSeg() && !seg->isGroupSeg())) {
                removeItem(menu, kGroupMenuCmdRemoveFillColour);
                break;
            }
            if (!groupMenuHasFillColour(seg)) {
                greyItem(menu, kGroupMenuCmdRemoveFillColour);
                break;
            }
        }
    }
    // Artwork and stitched paths may be mixed here; a single stitch segment, text or missing
    // segment removes the item.
    if (!shapeable || missingOr(s, [](GenericSegment* seg) { return seg->isStitchSeg() || seg->isTextSeg(); }))
        removeItem(menu, kGroupMenuCmdConnectShapes);
    else if (n < 2)
        greyItem(menu, kGroupMenuCmdConnectShapes);
}

void DozWin::updateAutoItems(PSelection& s, PMenu& menu) {
    const int n = s.getNumSegments();
    if (!every(s, [](GenericSegment* seg) {
            PathSeg* p = asPath(seg);
            return p && p->isTatamiSeg();
        }))
        removeItem(menu, kGroupMenuCmdAutoBreakup);
    // A stitch segment or a missing one removes Sequence. With a single segment there is no order
    // to arrange, so it is only greyed.
    if (missingOr(s, [](GenericSegment* seg) { return seg->isStitchSeg() != 0; }))
        removeItem(menu, kCmdSequence);
    else if (n == 1)
        greyItem(menu, kCmdSequence);
    // Start/Stop needs a path segment, and a lone one two clients.
    const bool anyPath = some(s, [](GenericSegment* seg) { return seg->isPathSeg() != 0; });
    // The pointer stays null for several segments and for a lone segment that is no path. A lone
    // path with one client loses Start/Stop and one with two clients keeps it, while two paths
    // with one client each also keep it, since the client count is checked only for a lone path.
    PathSeg* lone = n == 1 ? asPath(s.getSegment(0)) : nullptr;
    if (!anyPath || (n == 1 && lone && lone->getNumClients() < 2)) removeItem(menu, kCmdStartStop);
    // Satin between two artwork outlines that do not cross.
    if (!every(s, isArtwork)) {
        removeItem(menu, kCmdSatin);
    } else if (n != 2 || findCurvesIntersections(groupMenuShapePieces(*asPath(s.getSegment(0))),
                                                 groupMenuShapePieces(*asPath(s.getSegment(1))), 0, false) > 0) {
        // Reached with any count other than two, or with two outlines that meet at least once. The
        // count is tested first, so the intersection search runs only when segments 0 and 1 both
        // exist, and the artwork test above has already shown both to be paths.
        greyItem(menu, kCmdSatin);
    }
    // Color Blend works on one tatami or complex segment with a single client. Several such
    // segments grey it; one of another kind removes it.
    if (!every(s, [](GenericSegment* seg) {
            PathSeg* p = asPath(seg);
            return p && (p->isTatamiSeg() || p->isComplexSeg()) && p->getNumClients() == 1;
        }))
        removeItem(menu, kCmdColorBlend);
    else if (n != 1)
        greyItem(menu, kCmdColorBlend);
    // Steil Border goes round fills alone: one client each, a complex fill.
    if (!every(s, [](GenericSegment* seg) {
            // The order of these conditions matters: the client count is checked before client 0
            // is fetched, and the client is checked for null before its type is read.
            PathSeg* p = asPath(seg);
            return p && p->getNumClients() == 1 && p->getClient(0).get() &&
                   p->getClient(0)->getClientType() == kComplexFillClient;
        }))
        removeItem(menu, kCmdSteilBorder);
    if (!every(s, [](GenericSegment* seg) { return seg->isPathSeg() != 0; }))
        removeItem(menu, kGroupMenuCmdReduceNodes);
}

void DozWin::updateSaveItems(PSelection& s, PMenu& menu) {
    if (missingOr(s, [](GenericSegment* seg) { return seg->isStitchSeg() != 0; })) removeItem(menu, kCmdSymbol);
    if (!every(s, isArtwork)) removeItem(menu, kCmdSequinShape);
    // Connection End: one artwork outline of one path.
    for (GenericSegment* seg : s.getSegments()) {
        // Both exits leave the method, so the first segment that fails decides. An outline of two
        // paths followed by a text greys the item, because the text is never looked at.
        if (!isArtwork(seg)) {
            removeItem(menu, kCmdConnectionEnd);
            return;
        }
        if (asPath(seg)->getMemberSimplePaths().length() != 1) {
            greyItem(menu, kCmdConnectionEnd);
            return;
        }
    }
    // Reached only when each segment is an artwork outline of one path, so the count alone is left
    // to check: two such outlines grey the item.
    if (s.getNumSegments() != 1) greyItem(menu, kCmdConnectionEnd);
}

// Works purely by command id on whatever menu it is given. A nonzero inConversionMenu drops
// Outline Processor whatever is selected.
void DozWin::updateProcessItems(PSelection& s, PMenu& menu, int inConversionMenu) {
    if (!every(s, [](GenericSegment* seg) { return seg->isStitchSeg() != 0; }))
        for (int id : {kGroupMenuCmdStitchesToArtwork, kGroupMenuCmdStitchesToArtworkSplit,
                       kGroupMenuCmdStitchesToLaserCut, kGroupMenuCmdStitchesToSequin})
            removeItem(menu, id);
    // This item is only ever greyed, never removed, so the Process popup always keeps at least one
    // item and cannot run empty.
    if (every(s, [](GenericSegment* seg) { return seg->isSTOable() != 0; }))
        menu.enableItem(kGroupMenuCmdStitchToOutline);
    else
        greyItem(menu, kGroupMenuCmdStitchToOutline);
    // Written as a double negative over some, so missing segments are passed over instead of
    // failing as they would with every. Paths alone or texts alone keep the item; a mixture of the
    // two removes it.
    const bool allPaths = !some(s, [](GenericSegment* seg) { return !seg->isPathSeg(); });
    const bool allTexts = !some(s, [](GenericSegment* seg) { return !seg->isTextSeg(); });
    if (!allPaths && !allTexts) removeItem(menu, kGroupMenuCmdOutlineToStitchSegments);
    if (!every(s, [](GenericSegment* seg) {
            PathSeg* p = asPath(seg);
            return p && (p->isSequinSeg() || p->isComplexSequinSeg());
        }))
        removeItem(menu, kGroupMenuCmdSequinToArtwork);
    for (GenericSegment* seg : s.getSegments()) {
        PathSeg* p = asPath(seg);
        if (!p || !p->isSteilSeg()) {
            removeItem(menu, kGroupMenuCmdSteilToSatin);
            break;
        }
        // There is no break after greying, unlike in the other scans, because a later segment may
        // still be of another kind and must then remove the item. A Steil path with two clients
        // followed by a text greys it first and removes it next.
        if (p->getNumClients() != 1) greyItem(menu, kGroupMenuCmdSteilToSatin);
    }
    if (!every(s, [](GenericSegment* seg) { return seg->isTextSeg() != 0; }))
        removeItem(menu, kGroupMenuCmdTextToSegments);
    if (inConversionMenu || missingOr(s, [](GenericSegment* seg) { return seg->isStitchSeg() != 0; }))
        removeItem(menu, kCmdOutlineProcessor);
    // Every segment must report the applique code for the two items to stay. A path that breaks up
    // in some other way has a different code and loses them.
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
    // Without a loaded menu there is nothing to track, and 0 is returned. Otherwise the result is
    // whatever trackMenu returns.
    if (!popupMenu_ || !popupMenu_->isValid()) return 0;
    PMenu shown;
    // The loaded menu is a bar with one popup, and that popup is what gets shown. It is passed to
    // createCoolMenu before tracking starts, because trackMenu works on the menu as it then
    // stands.
    shown.attachMenu(popupMenu_->getSubMenu(0));
    createCoolMenu(&shown);
    return shown.trackMenu(screen, this);
}
