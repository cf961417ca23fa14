/*
 * Lets the user collect commands from several categories and hands them back as a vector. Choosing
 * a category refills the left list, the arrow button copies its selected rows to the right list,
 * and the Delete key takes rows out there. While the dialog is open the right list control itself
 * is the only record of what was added; each row carries text, image and command id. OK turns
 * those rows into addedCommands, so the caller reads that vector after the dialog closes.
 */
#include "mainwin/CAddCommandsDlg.h"
#include "kestrow/PImageList.h"
#include "win32/controls.h"
#include "win32/dialog.h"

namespace {
// LVS_SHAREIMAGELISTS keeps a list control from destroying the image list along with itself; both
// lists show the same one, and it belongs to the host.
constexpr DWORD kListStyle = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_SMALLICON | LVS_SHAREIMAGELISTS;
// Each label stands right before its control because a label's mnemonic moves the focus to the
// next control in this order. The command list also keeps its selection visible when the focus
// goes to the arrow button.
constexpr DialogItem kAddCommandsDlgItems[] = {
    {WC_STATIC, -1, "Cate&gory", WS_VISIBLE, 7, 7, 100, 8},
    {WC_COMBOBOX, CAddCommandsDlg::kCategoryBox, "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 7, 17, 120, 100},
    {WC_STATIC, -1, "&Commands", WS_VISIBLE, 7, 34, 100, 8},
    {WC_LISTVIEW, CAddCommandsDlg::kCommandList, "", kListStyle | LVS_SHOWSELALWAYS, 7, 44, 120, 80},
    {WC_BUTTON, CAddCommandsDlg::kAddButton, "->", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 133, 74, 24, 14},
    {WC_STATIC, -1, "&Added Commands", WS_VISIBLE, 163, 34, 100, 8},
    {WC_LISTVIEW, CAddCommandsDlg::kAddedList, "", kListStyle, 163, 44, 132, 80},
    {WC_STATIC, -1,
     "Hints:\n- Select a category and add commands using the arrow -> button.\n- Press the Delete key to delete added "
     "commands.",
     WS_VISIBLE, 7, 130, 230, 40},
    {WC_BUTTON, IDOK, "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 245, 7, 50, 14},
    {WC_BUTTON, IDCANCEL, "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 245, 24, 50, 14},
};
constexpr DialogTemplate kAddCommandsDlgTemplate{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "Add Commands",
    "MS Sans Serif",
    8,
    0,
    0,
    302,
    178,
    kAddCommandsDlgItems,
    static_cast<int>(sizeof kAddCommandsDlgItems / sizeof kAddCommandsDlgItems[0])};
constexpr WORD kDeleteKey = 46;
}  // namespace

// The vector is copied but the categories it points to are not, so they must outlive the dialog.
// Registering the template in the body is early enough, since the window is created only later.
CAddCommandsDlg::CAddCommandsDlg(const std::vector<COutbarToolsCategory*>& categoryList, PImageList* images,
                                 CWnd* parent)
    : CDialog(static_cast<UINT>(IDD), parent), categories(categoryList), imageList(images) {
    platform::resources::ensureDialogTemplate(MAKEINTRESOURCE(IDD), kAddCommandsDlgTemplate);
}

BOOL CAddCommandsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    commandList_.Attach(::GetDlgItem(m_hWnd, kCommandList));
    addedList_.Attach(::GetDlgItem(m_hWnd, kAddedList));
    HIMAGELIST pictures = imageList ? imageList->getHandle() : nullptr;
    commandList_.SetImageList(pictures, LVSIL_SMALL);
    addedList_.SetImageList(pictures, LVSIL_SMALL);
    for (size_t i = 0; i < categories.size(); ++i) {
        // Skipped categories make box rows and vector indexes drift apart, so each row stores its
        // index as item data. With category 0 disabled, row 0 carries index 1.
        if (!categories[i] || !categories[i]->enabled) continue;
        const LRESULT at = SendDlgItemMessage(m_hWnd, kCategoryBox, CB_ADDSTRING, 0,
                                              reinterpret_cast<LPARAM>(categories[i]->name.GetString()));
        SendDlgItemMessage(m_hWnd, kCategoryBox, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
    }
    if (SendDlgItemMessage(m_hWnd, kCategoryBox, CB_GETCOUNT, 0, 0) > 0) {
        // CB_SETCURSEL sends no CBN_SELCHANGE, so the command list has to be filled by a direct
        // call.
        SendDlgItemMessage(m_hWnd, kCategoryBox, CB_SETCURSEL, 0, 0);
        onCategoryChange();
    }
    return TRUE;
}

void CAddCommandsDlg::onCategoryChange() {
    commandList_.DeleteAllItems();
    const LRESULT sel = SendDlgItemMessage(m_hWnd, kCategoryBox, CB_GETCURSEL, 0, 0);
    if (sel < 0) return;
    const auto index =
        static_cast<size_t>(SendDlgItemMessage(m_hWnd, kCategoryBox, CB_GETITEMDATA, static_cast<WPARAM>(sel), 0));
    // A failed CB_GETITEMDATA returns -1, which becomes a huge size_t and is caught by this range
    // check.
    if (index >= categories.size() || !categories[index]) return;
    for (const COutbarCommand& c : categories[index]->commands) {
        if (!c.available) continue;
        const int at = commandList_.InsertItem(commandList_.GetItemCount(), c.name, c.image);
        // The id travels as item data: onAdd compares and copies it, and OnOK reads it back.
        commandList_.SetItemData(at, static_cast<DWORD_PTR>(c.id));
    }
}

void CAddCommandsDlg::onAdd() {
    for (int i = commandList_.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = commandList_.GetNextItem(i, LVNI_SELECTED)) {
        char text[kMaxText + 1] = {};
        LVITEM item;
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        item.iItem = i;
        item.pszText = text;
        item.cchTextMax = kMaxText + 1;
        if (!commandList_.GetItem(&item)) continue;
        // Rows are matched by command id, not by text. The added list is searched anew for each
        // selected row, so a command offered in two categories still goes in once.
        bool listed = false;
        for (int k = 0; k < addedList_.GetItemCount() && !listed; ++k)
            listed = addedList_.GetItemData(k) == static_cast<DWORD_PTR>(item.lParam);
        if (listed) continue;
        const int at = addedList_.InsertItem(addedList_.GetItemCount(), text, item.iImage);
        addedList_.SetItemData(at, static_cast<DWORD_PTR>(item.lParam));
    }
}

void CAddCommandsDlg::deleteSelectedAdded() {
    // Runs from the end because a deletion moves the later rows up. Going forward with rows 1 and
    // 2 selected, deleting 1 would put the old row 2 at 1 and skip it.
    for (int i = addedList_.GetItemCount() - 1; i >= 0; --i)
        if (addedList_.GetItemState(i, LVIS_SELECTED)) addedList_.DeleteItem(i);
}

void CAddCommandsDlg::OnOK() {
    // Rebuilt from scratch in row order while the list control still exists. Cancel does not come
    // through here and leaves the vector as it was.
    addedCommands.clear();
    for (int i = 0; i < addedList_.GetItemCount(); ++i) {
        char text[kMaxText + 1] = {};
        LVITEM item;
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        item.iItem = i;
        item.pszText = text;
        item.cchTextMax = kMaxText + 1;
        addedList_.GetItem(&item);
        COutbarCommand c;
        c.name = text;
        c.id = static_cast<int>(item.lParam);
        c.image = item.iImage;
        c.available = 1;
        addedCommands.push_back(c);
    }
    EndDialog(IDOK);
}

LRESULT CAddCommandsDlg::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND && LOWORD(wp) == kCategoryBox && HIWORD(wp) == CBN_SELCHANGE) {
        onCategoryChange();
        return 0;
    }
    if (msg == WM_COMMAND && LOWORD(wp) == kAddButton && HIWORD(wp) == BN_CLICKED) {
        onAdd();
        return 0;
    }
    if (msg == WM_NOTIFY && wp == kAddedList) {
        const auto* note = reinterpret_cast<const NMLVKEYDOWN*>(lp);
        // The code must be tested before wVKey is read: other notifications from this list carry
        // different structures behind the same pointer.
        if (note && static_cast<int>(note->hdr.code) == LVN_KEYDOWN && note->wVKey == kDeleteKey) {
            deleteSelectedAdded();
            return 0;
        }
    }
    // WM_DESTROY reaches the dialog before its children are destroyed. Detaching here keeps the
    // list members from holding on to, and later destroying, windows that belong to the dialog.
    if (msg == WM_DESTROY) {
        commandList_.Detach();
        addedList_.Detach();
    }
    return CDialog::WindowProc(msg, wp, lp);
}
