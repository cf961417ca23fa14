// The stitch layer's context menu of the unified window, and its machine
// command dialog: "&Command..." opens the dialog on the current stitch and
// posts the chosen machine command back to the window, with its values in
// the command's parameter, for the stitch layer to carry out.
#include "althrom/ThreadPalette.h"
#include "designwin/StitchSeams.h"
#include "dialogs/CCommandDlg.h"
#include "fosmere/GenericSegment.h"
#include "kestrow/PMenu.h"
#include "kestrow/PStringResManager.h"
#include "outlinewin/UnifiedWindow.h"
#include "win32/menu.h"
#include "yarrick/PStcDesign.h"

namespace {

constexpr const char* kStitchMenuName = "STITCHMENU";

constexpr int kCmdSaveProgrammedPattern = 238, kCmdSaveLockStitch = 239;
constexpr int kCmdPlaceholder = 1, kCmdCommand = 222, kStitchMenuCmdInsertBefore = 714, kStitchMenuCmdInsertAfter = 715,
              kCmdPasteStitches = 237, kCmdSaurerParameters = 721, kCmdSplitSegment = 722,
              kCmdInsertOutlineSegment = 723;
// Position of "&Insert Stitch" in the pop-up before anything is inserted.
constexpr int kInsertStitchPosition = 2;

constexpr UINT STITCHMENU_P = MF_POPUP;
const MenuTemplateItem kInsertStitchItems[] = {
    {0, kStitchMenuCmdInsertBefore, "&Before", nullptr, 0},
    {0, kStitchMenuCmdInsertAfter, "&After", nullptr, 0},
};
const MenuTemplateItem kStitchItems[] = {
    {0, kCmdPlaceholder, "garbage", nullptr, 0},
    {0, kCmdCommand, "&Command...", nullptr, 0},
    {STITCHMENU_P, 0, "&Insert Stitch", kInsertStitchItems, 2},
    {0, kCmdPasteStitches, "&Paste from Clipboard", nullptr, 0},
    {0, kCmdSaurerParameters, "&Saurer Parameters...", nullptr, 0},
    {0, kCmdSplitSegment, "Spli&t Segment", nullptr, 0},
    {0, kCmdInsertOutlineSegment, "Insert Outline Segment", nullptr, 0},
};
const MenuTemplateItem kStitchMenuBar[] = {{STITCHMENU_P, 0, "Stitch", kStitchItems, 7}};

const bool kStitchMenuResources = [] {
    platform::resources::addMenuTemplate(kStitchMenuName, MenuTemplate{kStitchMenuBar, 1});
    return true;
}();

// The group items a stitch selection brings, before the placeholder: id
// and string resource.
struct GroupItem {
    int id, text;
};
constexpr GroupItem kStitchGroupItems[] = {{226, 795}, {227, 796}, {228, 797},  {229, 798}, {233, 799},
                                           {235, 800}, {231, 801}, {238, 1245}, {239, 1978}};

// The chosen command's families and how their values travel.
bool within(int id, int lo, int hi) { return id >= lo && id <= hi; }
bool chenilleCommand(int id) {
    return id == 729 || id == 730 || id == 732 || id == 733 || id == 823 || id == 824 || id == 826 || id == 827;
}
bool lockStitchChenilleCommand(int id) { return within(id, 734, 742) || within(id, 828, 836); }
constexpr int kColourChangeCommand = 900, kMaxColourChange = 49;
}  // namespace

int UnifiedWindow::buildStitchMenu(PMenu& out, int hasSelection, PStcNode* stitch) {
    (void)kStitchMenuResources;
    if (!out.loadMenu(nullptr, kStitchMenuName)) return 0;
    HMENU popup = out.getSubMenu(0);
    if (hasSelection) {
        EnableMenuItem(popup, kInsertStitchPosition, MF_BYPOSITION | MF_GRAYED);
        PStringResManager* strings = getStringResManager();
        for (const GroupItem& item : kStitchGroupItems)
            out.insertString(kCmdPlaceholder, item.id, strings ? strings->get(item.text) : PString());
        InsertMenu(popup, kCmdPlaceholder, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
    }
    out.deleteMenuItem(kCmdPlaceholder);
    const int index = stitch ? design_.findSegment(stitch) : -1;
    const GenericSegment* segment = index >= 0 ? design_.segment(index) : nullptr;
    if (!segment || !segment->isStitchSeg()) out.deleteMenuItem(kCmdSplitSegment);
    if (!segment || segment->isGroupSeg()) out.deleteMenuItem(kCmdInsertOutlineSegment);
    // The machine command dialog runs here; of the rest, those the stitch
    // layer does not carry out are greyed.
    const auto& handles = stitchSeams().handlesLayerCommand;
    for (int pos = 0; pos < GetMenuItemCount(popup); ++pos) {
        // A pop-up row (Insert Stitch) has no id of its own: it stays while
        // the layer carries out one of its rows, and greys the others.
        if (HMENU sub = GetSubMenu(popup, pos)) {
            bool offered = false;
            for (int row = 0; row < GetMenuItemCount(sub); ++row) {
                const int rowId = static_cast<int>(GetMenuItemID(sub, row));
                if (handles && rowId > 0 && handles(rowId))
                    offered = true;
                else
                    EnableMenuItem(sub, static_cast<UINT>(row), MF_BYPOSITION | MF_GRAYED);
            }
            if (!offered) EnableMenuItem(popup, static_cast<UINT>(pos), MF_BYPOSITION | MF_GRAYED);
            continue;
        }
        const int id = static_cast<int>(GetMenuItemID(popup, pos));
        // A pattern is one run of stitches: the saves want a selection
        // without gaps.
        const bool pattern = id == kCmdSaveProgrammedPattern || id == kCmdSaveLockStitch;
        if (id == kCmdCommand || (handles && id > 0 && handles(id) && (!pattern || isSelectionConsecutive()))) continue;
        EnableMenuItem(popup, static_cast<UINT>(pos), MF_BYPOSITION | MF_GRAYED);
    }
    return 1;
}

int UnifiedWindow::showStitchMenu() {
    PStcNode* current = getCurrentStitchNode();
    if (!current) return 0;
    return buildStitchMenu(getPopupMenu(), getStitchSelection() ? 1 : 0, current);
}

int UnifiedWindow::runCommandDialog() {
    PStcNode* node = getCurrentStitchNode();
    if (!node) return 1;
    // The threads the design's stitches are sewn with: the design's palette.
    const int needles = design_.getPalette().length();
    CCommandDlg dialog(node);
    dialog.setNeedleCount(needles);
    dialog.setPalette(&design_.getPalette());
    // The sequins the segment holding the stitch is made with: a stitch
    // segment's settings, or a sequin segment's.
    PList<PSetting*> settings;
    if (GenericSegment* holder = design_.getSegment(design_.findSegment(node))) {
        const auto* path = dynamic_cast<const PathSeg*>(holder);
        if (holder->isStitchSeg() || (path && (path->isSequinSeg() || path->isComplexSequinSeg())))
            holder->getSettingList(settings);
    }
    dialog.setSegmentSettings(settings);
    if (dialog.DoModal() != IDOK || dialog.m_resultCode < 0) return 0;
    const int id = dialog.m_resultCode;
    if (id == 713 || id == 716 || id == 813 || id == 814) {
        SequinChoice chosen[2];
        for (int head = 0; head < 2; ++head)
            chosen[head] = {dialog.m_sequinShape[head], dialog.m_sequinSize[head], dialog.m_sequinHole[head],
                            dialog.m_sequinNeedle[head]};
        const auto& run = stitchSeams().sequinCommand;
        return run && run(this, id, chosen[0], chosen[1]) ? 0 : 1;
    }
    HWND self = getHWND();
    if (chenilleCommand(id)) {
        PostMessage(self, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(dialog.m_needleHeight, dialog.m_looper - 1));
    } else if (lockStitchChenilleCommand(id)) {
        PostMessage(self, WM_COMMAND, static_cast<WPARAM>(id), static_cast<LPARAM>(dialog.m_nippleStroke));
    } else if (id == 788 || id == 789) {
        const int n = dialog.m_needle;
        if (n >= 1 && n <= needles && n <= kMaxColourChange)
            PostMessage(self, WM_COMMAND, static_cast<WPARAM>(kColourChangeCommand + n), 0);
    } else {
        PostMessage(self, WM_COMMAND, static_cast<WPARAM>(id), 0);
    }
    return 0;
}
