/*
 * Keeps the main menu in step with the active design window and supplies the status line text for
 * its commands. A pop-up is recognised by the command ids it holds, not by its place or caption,
 * and the resulting kind selects the branch of updateMenuPopup that greys the pop-up's items and
 * then enables those the current state allows. Prompts take a separate path: buildCommandPrompts
 * fills a shared table, which showMenuPrompt reads as the user moves through the menu. The table
 * has to be built before prompts can be found.
 */
#include "mainwin/MenuState.h"
#include "core/platform.h"
#include "corvane/PCommandLog.h"
#include "designwin/MenuPopups.h"
#include "designwin/PClipboardEdit.h"
#include "designwin/POleWin.h"
#include "editcmds/AutoBreakUpCmd.h"
#include "fosmere/GenericSegment.h"
#include "fosmere/PBackdrop.h"
#include "fosmere/PDesign.h"
#include "fosmere/PSelection.h"
#include "gantrel/gantrel.h"
#include "kestrow/IStatusBar.h"
#include "kestrow/PMenu.h"
#include "kestrow/PStringResManager.h"
#include "mainwin/BrowserCollageInterface.h"
#include "mainwin/MainSeams.h"
#include "mainwin/MainWindow.h"
#include "ostrane/ostrane.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/PathSegVertexPick.h"
#include "wendle/wendle.h"
#include <algorithm>
#include <initializer_list>
#include <memory>

namespace {

// The included rows are written as BRIND_PROMPT(command, string, text), and the macro turns each
// into one array element. It is undefined straight afterwards so that the same rows can be
// expanded differently elsewhere.
const CommandPrompt kPrompts[] = {
#define BRIND_PROMPT(command, string, text) {command, string, text},
#include "mainwin/resources/prompts.def"
#undef BRIND_PROMPT
};

struct Prompts {
    // Created together with the struct, so commandPrompts() can dereference the pointer at once;
    // before buildCommandPrompts runs, the table is merely empty.
    std::unique_ptr<CommandPromptTable> table = std::make_unique<CommandPromptTable>();
};

// An id of a menu item that is a nested pop-up.
constexpr int kNestedPopup = -1;
// The first id of the window list the frame appends to the Window pop-up.
constexpr unsigned kFirstWindowListId = 0xFF00;
constexpr unsigned short kPopupFlag = 0x10;
constexpr unsigned short kMenuClosed = 0xFFFF;
constexpr int kActivatesThisWindow = 1127;

// Ids as single values and inclusive ranges.
struct IdSet {
    std::initializer_list<std::pair<int, int>> ranges;
    // Both ends count, so {101, 111} holds 101 and 111, and a single id is written as a range with
    // equal ends, such as {142, 142}.
    bool holds(int id) const {
        return std::any_of(ranges.begin(), ranges.end(), [&](auto r) { return id >= r.first && id <= r.second; });
    }
};

// The ids that tell a pop-up's kind among its own items, by kind.
const IdSet kOwnItems[] = {
    {{{101, 111}, {129, 130}, {142, 142}}},
    {{{143, 150}, {153, 154}}},
    {{{162, 162}, {165, 167}, {170, 171}, {177, 179}, {435, 435}, {1012, 1012}}},
    {{{190, 198}, {202, 202}}},
    {{{210, 210}, {214, 231}, {444, 444}}},
    {{{240, 245}}},
    {{{246, 255}, {261, 265}, {456, 456}}},
    {{{267, 276}}},
    {{{288, 288}}},
};
// The ids that tell it among the items of its nested pop-ups, by kind (Image,
// Window and Help have none there).
const IdSet kNestedItems[] = {
    {{{112, 128}, {439, 439}, {460, 460}}},
    {{{151, 152}}},
    {{{155, 161},
      {163, 164},
      {168, 169},
      {172, 176},
      {445, 445},
      {1023, 1023},
      {32772, 32773},
      {32796, 32796},
      {32799, 32799}}},
    {{{180, 189}, {199, 201}, {203, 209}, {449, 449}}},
    {{{211, 213},
      {232, 238},
      {296, 301},
      {303, 320},
      {327, 330},
      {333, 336},
      {339, 345},
      {351, 354},
      {421, 421},
      {432, 432},
      {437, 437},
      {450, 450},
      {457, 457},
      {459, 459},
      {3091, 3092}}},
    {{}},
    {{{256, 260}, {453, 453}}},
    {{}},
    {{}},
};

// The index of the matching set is returned as the kind, so both tables must keep the order of the
// pop-up constants. For example, 267 lies in the eighth set of kOwnItems and gives 7. The first
// matching set wins.
int kindOfId(const IdSet (&sets)[9], int id) {
    // Separators report id 0 and nested pop-ups report -1, which reads as 0xFFFF when cut to 16
    // bits; none of these says anything about the kind.
    if (id == 0 || id == kNestedPopup || id == 0xFFFF) return kNoPopup;
    for (int k = 0; k < 9; ++k)
        if (sets[k].holds(id)) return k;
    return kNoPopup;
}

// The shape of a segment: the Bézier pieces of every curve of its paths.
PList<PBezier> shapePieces(const PathSeg& seg) {
    PList<PBezier> pieces;
    for (const auto& path : seg.getSimplePaths()) {
        // The curve is kept in a local so that the pieces the inner loop walks stay alive, even
        // where getCurve returns a temporary.
        const PBezierCurve curve = path->getCurve();
        for (const PBezier& b : curve.getSegments()) pieces.add(b);
    }
    return pieces;
}

// Auto Satin works on exactly two artwork paths whose shapes do not cross.
bool canAutoSatin(const PList<GenericSegment*>& selected) {
    // The count is tested first because the loop reads entries 0 and 1 directly. A null entry, a
    // segment that is no path and a path that is not artwork each end in false.
    if (selected.length() != 2) return false;
    const PathSeg* paths[2] = {};
    for (int i = 0; i < 2; ++i) {
        paths[i] = selected[i] && selected[i]->isPathSeg() ? dynamic_cast<const PathSeg*>(selected[i]) : nullptr;
        if (!paths[i] || !paths[i]->isArtworkSeg()) return false;
    }
    // A single intersection between the two shapes is enough to refuse; only a count of zero
    // passes.
    return findCurvesIntersections(shapePieces(*paths[0]), shapePieces(*paths[1]), 0, false) == 0;
}

// A ↔ B: the item is enabled and checked as the state says.
void enableChecked(PMenu& menu, int id, int checked) {
    menu.enableItem(id);
    if (checked)
        menu.check(id);
    else
        menu.unCheck(id);
}

// Only ever enables. The caller must grey the item beforehand, or an item whose condition has
// turned false would stay enabled from the last time the menu opened.
void enableWhen(PMenu& menu, int id, bool on) {
    if (on) menu.enableItem(id);
}

// Ranges include both ends. The check marks are cleared only on request, for toggles whose mark
// should not outlive the state it showed.
void grayRange(PMenu& menu, std::initializer_list<std::pair<int, int>> ranges, bool uncheck = false) {
    for (auto [from, to] : ranges)
        for (int id = from; id <= to; ++id) {
            menu.grayItem(id);
            if (uncheck) menu.unCheck(id);
        }
}

}  // namespace

const CommandPrompt* commandPromptList(int& count) {
    count = static_cast<int>(sizeof(kPrompts) / sizeof(kPrompts[0]));
    return kPrompts;
}

CommandPromptTable& commandPrompts() { return *platform::processState<Prompts>().table; }

// Looks through the pop-up's own items first, and only if none is known goes one level down into
// its nested pop-ups. The first known id decides, so ids that belong to no set may be mixed in
// freely. Returns kNoPopup when neither pass finds one.
int getMainMenuPopupKind(const PMenu& popup) {
    const int count = popup.getMenuItemCount();
    for (int pos = 0; pos < count; ++pos) {
        int kind = kindOfId(kOwnItems, popup.getMenuItemID(pos));
        if (kind != kNoPopup) return kind;
    }
    for (int pos = 0; pos < count; ++pos) {
        if (popup.getMenuItemID(pos) != kNestedPopup) continue;
        HMENU sub = popup.getSubMenu(pos);
        // A missing submenu counts as empty, and GetMenuItemCount gives -1 on failure, so in both
        // cases the inner loop does not run.
        const int n = sub ? GetMenuItemCount(sub) : 0;
        for (int i = 0; i < n; ++i) {
            int kind = kindOfId(kNestedItems, static_cast<int>(GetMenuItemID(sub, i)));
            if (kind != kNoPopup) return kind;
        }
    }
    return kNoPopup;
}

void MainWindow::buildCommandPrompts() {
    CommandPromptTable& table = commandPrompts();
    PStringResManager* strings = getStringResManager();
    // A row with string id 0, or any row when there is no string manager, is still entered, with
    // an empty prompt. Looking it up then succeeds and blanks the status text instead of leaving
    // the previous prompt there.
    for (const CommandPrompt& p : kPrompts)
        table.insert(p.stringId && strings ? strings->get(p.stringId) : PString(), PHashedInt(p.command));
}

int MainWindow::showMenuPrompt(unsigned short flags, unsigned short commandId) {
    IStatusBar* bar = getStatusBar();
    // Must come before the pop-up test: 0xFFFF also has the 0x10 bit set, so a closing menu would
    // otherwise be taken for a pop-up and single text mode would stay on.
    if (flags == kMenuClosed) {
        if (bar) bar->setSingleTextMode(0);
        return 1;
    }
    if (flags & kPopupFlag) {
        clearStatusLine(0);
        return 1;
    }
    PStringResManager* strings = getStringResManager();
    const PString activates = strings ? strings->get(kActivatesThisWindow) : PString();
    if (commandId == 0) return 1;
    PString text;
    bool found = true;
    // Ids from 0xFF00 up belong to the window list, whose entries come and go with the open
    // windows, so they share one text and are not looked up.
    if (commandId >= kFirstWindowListId)
        text = activates;
    else
        found = commandPrompts().find(PHashedInt(commandId), text);
    // A command without an entry in the table leaves the text on the bar as it was.
    if (found && bar) bar->setText(text, 0);
    return 1;
}

void MainWindow::toggleMenuItemCheck(unsigned short commandId) {
    if (menu_.isChecked(commandId))
        menu_.unCheck(commandId);
    else
        menu_.check(commandId);
}

// Each branch greys its items first and then enables what the state allows, so an early return
// leaves the rest grey. Returns 1 for a kind it knows and 0 for any other value. The state is read
// afresh on each call, and nothing is kept between calls except in the menu itself.
int MainWindow::updateMenuPopup(int kind) {
    PMenu& m = menu_;
    DesignWin* window = getActiveDesignWin();
    auto* outline = dynamic_cast<DozWin*>(window);
    // Every design window of this program is a unified one; the checks stay
    // so that a window without the outline layer greys what needs it.
    const bool unified = outline && window->isUnified();
    const bool writable = window && !window->isReadOnly();
    PDesign* design = window ? window->getDesign() : nullptr;
    const bool segments = design && design->getNumSegments() > 0;
    PSelection* selection = outline ? outline->getSelection(0) : nullptr;
    // Counts 0 when there is no selection, so selected > 0 also proves that selection is not null.
    const int selected = selection ? selection->getNumSegments() : 0;
    UnifiedDesign* unifiedDesign = unified ? window->getUnifiedDesign() : nullptr;

    switch (kind) {
    case kFilePopup:
        grayRange(m, {{103, 109}, {112, 114}, {119, 123}, {439, 439}, {125, 126}, {128, 128}, {130, 131}, {460, 460}});
        // Without the catalog viewer library there is no Design Browser.
        if (CBrowserCollageInterface::viewerAvailable())
            m.enableItem(111);
        else
            m.grayItem(111);
        if (!window) return 1;
        enableWhen(m, 104, writable);
        for (int id : {103, 105, 106, 107, 108, 109, 120, 121, 130, 460}) m.enableItem(id);
        // Items 122, 123 and 439 each depend on the type of the design, while 125, 126 and 128
        // need at least one segment.
        if (unifiedDesign) {
            enableWhen(m, 122, unifiedDesign->isCutRun());
            enableWhen(m, 123, unifiedDesign->isLaser());
            enableWhen(m, 439, unifiedDesign->isRhinestone());
            for (int id : {125, 126, 128}) enableWhen(m, id, segments);
        }
        return 1;

    case kEditPopup: {
        grayRange(m, {{143, 154}});
        if (!window) return 1;
        // Undo and redo are settled before the read-only test, so they depend on the log alone and
        // not on whether the window is writable.
        if (PCommandLog* log = window->getCommandLog()) {
            enableWhen(m, 143, log->moreUndos());
            enableWhen(m, 144, log->moreRedos());
        }
        // In a read-only window the only further item on offer is 146, and that only with segments
        // in a unified window.
        if (!writable) {
            enableWhen(m, 146, unified && segments);
            return 1;
        }
        enableWhen(m, 147, isOutlineClipboardAvailable() || isStitchClipboardAvailable());
        if (unified) {
            enableWhen(m, 151, segments);
            enableWhen(m, 152, segments);
            const bool something =
                selection || outline->getStitchSelection() || outline->getCurrentStitchNode() != nullptr;
            for (int id : {145, 146, 148, 149, 154}) enableWhen(m, id, something);
            // Wider than the items above: picked path vertices alone are enough for 150, even with
            // no segment or stitch selected.
            enableWhen(m, 150, something || !outline->getPathVertexSelection().getSelectedVertices().empty());
            enableWhen(m, 153, unifiedDesign->isSegmentLocked());
        }
        // Has to follow the unified block because it overrides it. With a selected site in the
        // canvas, 145 and 146 go grey again even if a segment selection has just enabled them,
        // while 150, 151, 152 and 154 are enabled whatever the outline holds.
        if (auto* canvas = dynamic_cast<POleWin*>(window->getCanvas()); canvas && canvas->hasSelectedSite()) {
            for (int id : {150, 151, 152, 154}) m.enableItem(id);
            m.grayItem(145);
            m.grayItem(146);
        }
        return 1;
    }

    case kSegmentPopup: {
        grayRange(m, {{155, 162}, {435, 435}, {163, 167}});
        // The pair 168 and 169 is also unchecked, so neither keeps a mark unless the outline is
        // inserting inside the design; then insert mode 1 marks 168 and any other mode marks 169.
        grayRange(m, {{168, 169}}, true);
        grayRange(m, {{170, 178},
                      {1012, 1012},
                      {179, 179},
                      {1023, 1023},
                      {32799, 32799},
                      {32796, 32796},
                      {32772, 32773},
                      {445, 445}});
        if (!window || !writable) return 1;
        for (int id : {156, 160, 165, 177, 178}) m.enableItem(id);
        if (!unified) return 1;
        if (segments) {
            for (int id : {155, 157, 161, 162, 435, 167, 179, 168, 169}) m.enableItem(id);
            if (outline->isInsertingInside()) {
                const bool before = outline->getInsertMode() == 1;
                if (before) {
                    m.check(168);
                    m.unCheck(169);
                } else {
                    m.check(169);
                    m.unCheck(168);
                }
            }
        }
        if (selected > 0 && isInOutlineMode(window)) {
            for (int id : {158, 170, 172, 173, 174, 175, 176, 163, 164, 159}) m.enableItem(id);
            const PList<GenericSegment*>& segs = selection->getSegments();
            enableWhen(m, 1023, canAutoBreakUp(segs));
            enableWhen(m, 32799, canAutoSatin(segs));
            // These four need at least two selected segments; with one selected they stay grey
            // although the items above are enabled.
            if (selected > 1)
                for (int id : {32796, 32772, 32773, 445}) m.enableItem(id);
        }
        // Item 1012 goes by the selection fetched with argument 1, not by selected, so it can be
        // enabled outside outline mode too.
        PSelection* full = outline->getSelection(1);
        enableWhen(m, 1012, full && full->getNumSegments() > 0);
        // For exactly one segment, a group enables 171 and anything else enables 166, except an
        // artwork path. With two or more selected both stay grey.
        if (selected == 1) {
            GenericSegment* only = selection->getSegments()[0];
            if (only && only->isGroupSeg()) {
                m.enableItem(171);
            } else if (only) {
                auto* path = only->isPathSeg() ? dynamic_cast<PathSeg*>(only) : nullptr;
                enableWhen(m, 166, !(path && path->isArtworkSeg()));
            }
        }
        return 1;
    }

    case kViewPopup: {
        grayRange(m, {{180, 183}, {449, 449}, {184, 188}, {197, 197}, {199, 199}}, true);
        grayRange(m, {{189, 196}, {198, 198}, {200, 209}});
        if (!window) return 1;
        enableChecked(m, 180, window->isTrimOn());
        enableChecked(m, 186, window->is3DViewOn());
        enableChecked(m, 187, window->isStitchExceptionsOn());
        enableChecked(m, 197, window->isDrawRibbonVisible());
        enableChecked(m, 199, window->isGridOn());
        enableChecked(m, 200, window->isSnapOn());
        for (int id : {190, 191, 192, 193, 201, 203, 207}) m.enableItem(id);
        enableWhen(m, 202, window->hasGuidelines());
        if (PBackdrop* backdrop = window->getBackdrop(); backdrop && backdrop->getHoop()) {
            for (int id : {204, 205, 206}) m.enableItem(id);
            // 208 and 209 need a hoop that was set automatically; with any other hoop only 204 to
            // 206 are enabled.
            if (backdrop->isAutoHooped()) {
                m.enableItem(208);
                m.enableItem(209);
            }
        }
        if (!unified) return 1;
        enableChecked(m, 181, outline->isDotsOn());
        enableChecked(m, 182, outline->isShowBeadsOn());
        enableChecked(m, 183, outline->isShowOutlinesOn());
        // The mark and the enabling are handled apart because enableChecked would always enable
        // the item. Here 184 can show its state while staying grey, for instance in a read-only
        // window.
        if (outline->isShowActiveGroupOn())
            m.check(184);
        else
            m.unCheck(184);
        enableWhen(m, 184, writable && outline->canShowActiveGroup());
        enableChecked(m, 185, outline->isShowStitchesOn());
        enableChecked(m, 449, outline->isShowDesignRepeatsOn());
        enableChecked(m, 188, outline->isShowSEITLaserBoxesOn());
        if (segments)
            for (int id : {189, 194, 195, 196, 198}) m.enableItem(id);
        return 1;
    }

    case kToolsPopup: {
        // One list serves both the greying and the enabling, so an id added here takes part in
        // both. Items with a condition of their own must also be named in the exclusion below.
        static const std::initializer_list<std::pair<int, int>> kTools = {
            {210, 210}, {212, 213}, {215, 215},   {223, 223}, {227, 228}, {233, 233},
            {296, 301}, {339, 341}, {3091, 3092}, {342, 345}, {303, 320}, {457, 457},
            {459, 459}, {432, 432}, {327, 330},   {351, 354}, {333, 336}};
        grayRange(m, kTools);
        if (!window) return 1;
        for (auto [from, to] : kTools)
            for (int id = from; id <= to; ++id)
                if (id != 223 && id != 227 && id != 233) m.enableItem(id);
        enableWhen(m, 223, unified && selected > 0);
        // 227 is offered only while exactly one design window is open; a second one greys it
        // again.
        if (getMDIChildren().length() == 1) {
            m.enableItem(227);
        } else {
            m.disableItem(227);
            m.grayItem(227);
        }
        return 1;
    }

    case kImagePopup: {
        grayRange(m, {{240, 242}, {438, 438}, {245, 245}});
        grayRange(m, {{243, 244}}, true);
        if (!window) return 1;
        enableWhen(m, 240, writable);
        enableWhen(m, 241, writable);
        if (PBackdrop* backdrop = window->getBackdrop(); backdrop && backdrop->isLoaded()) {
            // Needs more than one picture in the backdrop, so a single loaded image leaves 242
            // grey.
            enableWhen(m, 242, backdrop->getNumImages() > 1);
            // Negated to match toggleImageShown, where the check stands for a hidden picture.
            enableChecked(m, 243, !backdrop->isVisible());
            enableChecked(m, 244, backdrop->isLight());
            m.enableItem(438);
            m.enableItem(245);
        }
        return 1;
    }

    case kWindowPopup:
        grayRange(m, {{267, 276}});
        if (!window) return 1;
        for (int id : {267, 268, 269, 270, 271, 272, 274, 275}) m.enableItem(id);
        enableWhen(m, 276, unified);
        enableWhen(m, 273, window->canOpenGlobalView());
        return 1;

    // These two kinds are recognised but have no items that depend on the window, so they return 1
    // without touching the menu.
    case kCatalogPopup:
    case kHelpPopup: return 1;
    default: return 0;
    }
}
