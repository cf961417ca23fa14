/*
 * Fills a tree control with the database's nested groups and searches by the one the user picks.
 * Each group item carries its CBABCGroup pointer as item data, which the selection handler and the
 * page activation turn back into a query before the result pages are refreshed. The root item
 * stands for all categories, carries no group and starts no query. The functions that find the
 * document, make the pictures and fill the tree take their targets as arguments, so another search
 * page can share them.
 */
#include "pellory/CategoriesPropPage.h"
#include "mfc/CDataExchange.h"
#include "mfc/CFrameWnd.h"
#include "pellory/CDesignDBInterface.h"
#include "pellory/PelloryDoc.h"
#include "pellory/Resources.h"
#include "pellory/WaitCursor.h"
#include "win32/libresource.h"
#include <set>

// Climbs from the page to its sheet and from the sheet to the view around it, so the page's window
// must already exist at that depth. A missing window, or a view or document of another class,
// yields null.
CPelloryDoc* SearchPageDocument(const CWnd* page) {
    HWND sheet = page && page->m_hWnd ? ::GetParent(page->m_hWnd) : nullptr;
    HWND view = sheet ? ::GetParent(sheet) : nullptr;
    auto* v = dynamic_cast<CView*>(CWnd::FromHandlePermanent(view));
    return v ? dynamic_cast<CPelloryDoc*>(v->GetDocument()) : nullptr;
}

namespace {
// Works depth first: a child is inserted, tagged and descended into before its next sibling. path
// holds only the groups from the starting one down to the current one, so a group may appear under
// two parents, while a loop such as A, B, A stops at the second A.
void addChildren(CTreeCtrl& tree, CBABCGroups& groups, CBABCGroup* group, HTREEITEM parent,
                 std::set<const CBABCGroup*>& path) {
    int has = 0;
    groups.HasChildren(group, has);
    if (!has) return;
    CBABCGroupList children;
    groups.GetChildren(group, children);
    // A category listed as its own ancestor would never end.
    path.insert(group);
    for (CBABCGroup* child : children) {
        if (path.count(child)) continue;
        HTREEITEM item = tree.InsertItem(child->m_strName, 0, 1, parent, TVI_LAST);
        tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(child));
        addChildren(tree, groups, child, item, path);
    }
    // Taken out again so that a sibling branch may list the same group.
    path.erase(group);
}
}  // namespace

// The order of the two pictures matters: tree items name them by index, 0 for the normal state and
// 1 for the selected one.
BOOL MakeCategoryImages(CImageList& list) {
    if (!list.Create(16, 16, ILC_MASK | ILC_COLOR32, 2, 1)) return FALSE;
    for (unsigned id : {IDI_FOLDER, IDI_FOLDER_OPEN}) {
        auto picture =
            reinterpret_cast<HBITMAP>(LoadImage(nullptr, MAKEINTRESOURCE(static_cast<int>(id)), IMAGE_ICON, 16, 16, 0));
        if (!picture) continue;
        list.Add(picture, RGB(255, 0, 255));
        DeleteObject(picture);
    }
    return TRUE;
}

// Returns the root item, or null with the tree untouched when there is no document, database or
// group list. Nothing is cleared first, so it is meant for an empty tree.
HTREEITEM FillCategoryTree(CTreeCtrl& tree, CPelloryDoc* doc) {
    CDesignDBInterface* db = doc ? doc->GetDBInterface() : nullptr;
    CBABCGroups* groups = db ? db->GetGroups() : nullptr;
    if (!groups) return nullptr;
    char all[64] = "All";
    LoadString(nullptr, IDS_ALL_CATEGORIES, all, sizeof all);
    HTREEITEM root = tree.InsertItem(all, 0, 1, TVI_ROOT, TVI_LAST);
    CBABCGroupList top;
    groups->GetAGroups(top);
    std::set<const CBABCGroup*> path;
    for (CBABCGroup* group : top) {
        HTREEITEM item = tree.InsertItem(group->m_strName, 0, 1, root, TVI_LAST);
        tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(group));
        addChildren(tree, *groups, group, item, path);
    }
    // An item without children cannot be expanded, so this waits until the groups are in.
    tree.Expand(root, TVE_EXPAND);
    return root;
}

BEGIN_MESSAGE_MAP(CCategoriesPropPage, CPropertyPage)
ON_WM_SIZE()
ON_BN_CLICKED(IDC_FREE_ONLY, OnFreeOnly)
END_MESSAGE_MAP()

CCategoriesPropPage::~CCategoriesPropPage() = default;

CCategoriesPropPage::CCategoriesPropPage() : CPropertyPage(IDD_CATEGORIES_PAGE) {
    char caption[64] = "Categories";
    LoadString(nullptr, IDS_CATEGORIES, caption, sizeof caption);
    m_strCaption = caption;
}

void CCategoriesPropPage::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_CATEGORY_TREE, m_tree);
    DDX_Check(dx, IDC_FREE_ONLY, m_bFreeOnly);
}

// The base call runs DoDataExchange, which attaches m_tree, so it must precede BuildTree. The
// document is looked up here because the parent windows it is found through do not exist in the
// constructor.
BOOL CCategoriesPropPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_pDoc = SearchPageDocument(this);
    BuildTree();
    return TRUE;
}

void CCategoriesPropPage::BuildTree() {
    if (!m_pDoc || !m_pDoc->GetDBInterface() || !m_pDoc->GetDBInterface()->GetGroups()) return;
    // A tree control does not own its image list, so the list is a member that stays alive while
    // the tree draws from it.
    if (m_treeImages.GetSafeHandle() || MakeCategoryImages(m_treeImages))
        m_tree.SetImageList(&m_treeImages, TVSIL_NORMAL);
    FillCategoryTree(m_tree, m_pDoc);
}

void CCategoriesPropPage::AddChildren(CBABCGroups& groups, CBABCGroup* group, HTREEITEM parent) {
    std::set<const CBABCGroup*> path;
    addChildren(m_tree, groups, group, parent, path);
}

// The query replaces the result in slot 0, which the result page also counts and reads. The
// refresh must follow it, or the pages would show the old rows.
void CCategoriesPropPage::ApplyCategory(CBABCGroup* group) {
    CDesignDBInterface* db = m_pDoc ? m_pDoc->GetDBInterface() : nullptr;
    if (!db || !group) return;
    WaitCursor wait;
    int count = 0;
    db->Query(0, BuildCategoryFilter(group->m_nId, m_bFreeOnly != 0), count);
    m_pDoc->RefreshResultPages();
}

// Both search pages write to the same result slot, so a selected group is queried again when this
// page comes back. With nothing or the root selected, the rows present are only refreshed.
BOOL CCategoriesPropPage::OnSetActive() {
    if (m_pDoc) {
        m_pDoc->m_nSearchMode = 0;
        HTREEITEM item = m_tree.m_hWnd ? m_tree.GetSelectedItem() : nullptr;
        if (item && item != m_tree.GetRootItem())
            ApplyCategory(reinterpret_cast<CBABCGroup*>(m_tree.GetItemData(item)));
        else
            m_pDoc->RefreshResultPages();
    }
    return CPropertyPage::OnSetActive();
}

BOOL CCategoriesPropPage::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (msg == WM_NOTIFY && lp) {
        const auto* nm = reinterpret_cast<const NMTREEVIEW*>(lp);
        if (nm->hdr.idFrom == IDC_CATEGORY_TREE && static_cast<int>(nm->hdr.code) == TVN_SELCHANGED) {
            // Choosing "All" keeps the current result.
            HTREEITEM item = nm->itemNew.hItem;
            if (item && item != m_tree.GetRootItem()) ApplyCategory(reinterpret_cast<CBABCGroup*>(nm->itemNew.lParam));
            if (result) *result = 0;
            return TRUE;
        }
    }
    return CPropertyPage::OnWndMsg(msg, wp, lp, result);
}

void CCategoriesPropPage::OnFreeOnly() {
    // Taken at the next category chosen; the current result stays.
    m_bFreeOnly = ::IsDlgButtonChecked(m_hWnd, IDC_FREE_ONLY) == BST_CHECKED ? 1 : 0;
}

// The check box stays at the bottom and the tree takes the rest. With cy = 300 and a box 16 high,
// the box goes to 300 - 6 - 16 = 278 and the tree ends at 272. The tree's left margin is repeated
// on the right.
void CCategoriesPropPage::OnSize(UINT, int cx, int cy) {
    // A size message can arrive while the dialog is being created, before the tree is attached.
    if (!m_tree.m_hWnd) return;
    HWND check = ::GetDlgItem(m_hWnd, IDC_FREE_ONLY);
    RECT tree, box;
    m_tree.GetWindowRect(&tree);
    ScreenToClient(&tree);
    ::GetWindowRect(check, &box);
    const int boxW = box.right - box.left, boxH = box.bottom - box.top;
    const int boxTop = cy - 6 - boxH;
    ::MoveWindow(check, tree.left, boxTop, boxW, boxH, TRUE);
    m_tree.MoveWindow(tree.left, tree.top, (cx - tree.left) - tree.left, (boxTop - 6 - tree.top), TRUE);
}
