/*
 * Collects search criteria on a dialog page, builds a filter from them and runs it when the search
 * button is pressed. The members filled by UpdateData decide which controls are enabled and serve
 * the unit conversion, while the filter takes its texts and ticks from the controls themselves.
 * Choosing a category only records its id, which counts while the tree is visible. OnInitDialog
 * finds the document, and through it the page reaches the database and has the result pages
 * refreshed.
 */
#include "pellory/CriteriaPropPage.h"
#include "mfc/CDataExchange.h"
#include "mfc/CStringList.h"
#include "pellory/CDesignDBInterface.h"
#include "pellory/CategoriesPropPage.h"
#include "pellory/PelloryDoc.h"
#include "pellory/Resources.h"
#include "pellory/WaitCursor.h"
#include "win32/libresource.h"
#include <algorithm>
#include <string>

namespace {
std::string trimmed(const std::string& s) {
    const char* blanks = " \t\r\n\v\f";
    size_t b = s.find_first_not_of(blanks);
    // Text made only of blanks must leave here, since substr throws when it is given npos as its
    // start.
    if (b == std::string::npos) return std::string();
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

std::string textOf(HWND page, int id) {
    HWND c = ::GetDlgItem(page, id);
    if (!c) return std::string();
    // GetWindowText counts the terminator in the size it is given, hence the extra character. The
    // resize after it cuts the string to what was really copied.
    std::string s(static_cast<size_t>(::GetWindowTextLength(c)) + 1, '\0');
    s.resize(static_cast<size_t>(::GetWindowText(c, s.data(), static_cast<int>(s.size()))));
    return s;
}

bool checked(HWND page, int id) { return ::IsDlgButtonChecked(page, id) == BST_CHECKED; }

// The rows of the page, bottom to top, and the controls of each.
constexpr int kRangeRows[3][5] = {
    {IDC_CHECK_HEIGHT, IDC_HEIGHT_FROM_LABEL, IDC_HEIGHT_FROM, IDC_HEIGHT_TO_LABEL, IDC_HEIGHT_TO},
    {IDC_CHECK_WIDTH, IDC_WIDTH_FROM_LABEL, IDC_WIDTH_FROM, IDC_WIDTH_TO_LABEL, IDC_WIDTH_TO},
    {IDC_CHECK_STITCHES, IDC_STITCHES_FROM_LABEL, IDC_STITCHES_FROM, IDC_STITCHES_TO_LABEL, IDC_STITCHES_TO},
};
}  // namespace

// The five condition boxes share one handler because it reads them all again. The free box has its
// own, as no other control depends on it.
BEGIN_MESSAGE_MAP(CCriteriaPropPage, CPropertyPage)
ON_WM_SIZE()
ON_BN_CLICKED(IDC_SEARCH_BUTTON, OnSearch)
ON_BN_CLICKED(IDC_SEARCH_ALL, OnAll)
ON_BN_CLICKED(IDC_SEARCH_SELECTED, OnSelectedCategories)
ON_BN_CLICKED(IDC_CHECK_HEIGHT, OnConditionBox)
ON_BN_CLICKED(IDC_CHECK_ID, OnConditionBox)
ON_BN_CLICKED(IDC_CHECK_WIDTH, OnConditionBox)
ON_BN_CLICKED(IDC_CHECK_STITCHES, OnConditionBox)
ON_BN_CLICKED(IDC_CHECK_KEYWORD, OnConditionBox)
ON_BN_CLICKED(IDC_CHECK_FREE, OnFreeBox)
END_MESSAGE_MAP()

CCriteriaPropPage::~CCriteriaPropPage() = default;

CCriteriaPropPage::CCriteriaPropPage() : CPropertyPage(IDD_CRITERIA_PAGE) {
    char caption[64] = "Criteria";
    LoadString(nullptr, IDS_CRITERIA, caption, sizeof caption);
    m_strCaption = caption;
}

// The controls are attached before any value moves. Each range check must directly follow the
// exchange of its field, because a refused value sends the focus back to the field exchanged last.
// A refusal also ends the exchange, so the members further down keep their old values and
// UpdateData returns FALSE.
void CCriteriaPropPage::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_CRITERIA_TREE, m_tree);
    DDX_Control(dx, IDC_KEYWORD, m_keywords);
    DDX_Control(dx, IDC_SEARCH_BUTTON, m_searchButton);
    DDX_Check(dx, IDC_CHECK_ID, m_bById);
    DDX_Check(dx, IDC_CHECK_STITCHES, m_bByStitches);
    DDX_Check(dx, IDC_CHECK_WIDTH, m_bByWidth);
    DDX_Check(dx, IDC_CHECK_HEIGHT, m_bByHeight);
    DDX_Check(dx, IDC_CHECK_KEYWORD, m_bByKeyword);
    DDX_Check(dx, IDC_CHECK_FREE, m_bFreeOnly);
    DDX_Text(dx, IDC_DESIGN_ID, m_strName);
    DDX_Text(dx, IDC_KEYWORD, m_strKeyword);
    DDX_Text(dx, IDC_STITCHES_FROM, m_nStitchesFrom);
    DDV_MinMaxUInt(dx, m_nStitchesFrom, 1, 4294967295u);
    DDX_Text(dx, IDC_STITCHES_TO, m_nStitchesTo);
    DDV_MinMaxUInt(dx, m_nStitchesTo, 1, 4294967295u);
    DDX_Text(dx, IDC_WIDTH_FROM, m_fWidthFrom);
    DDV_MinMaxFloat(dx, m_fWidthFrom, 0, 1000000000.0f);
    DDX_Text(dx, IDC_WIDTH_TO, m_fWidthTo);
    DDV_MinMaxFloat(dx, m_fWidthTo, 0, 1000000000.0f);
    DDX_Text(dx, IDC_HEIGHT_FROM, m_fHeightFrom);
    DDV_MinMaxFloat(dx, m_fHeightFrom, 0, 1000000000.0f);
    DDX_Text(dx, IDC_HEIGHT_TO, m_fHeightTo);
    DDV_MinMaxFloat(dx, m_fHeightTo, 0, 1000000000.0f);
}

// The base call attaches the controls, so it comes before anything that uses them.
// UpdateData(FALSE) comes last to bring the keyword that fillKeywords picked to the screen.
BOOL CCriteriaPropPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_pDoc = SearchPageDocument(this);
    if (m_pDoc) m_bInchUnits = m_pDoc->IsInchUnits();
    RECT place;
    ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_TREE_PLACE), &place);
    ScreenToClient(&place);
    // The tree takes its place from a placeholder control, and SWP_NOZORDER leaves its place in
    // the tab order alone.
    m_tree.SetWindowPos(nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                        SWP_NOZORDER);
    if (m_pDoc && m_pDoc->GetDBInterface() && m_pDoc->GetDBInterface()->GetGroups()) {
        if (m_treeImages.GetSafeHandle() || MakeCategoryImages(m_treeImages))
            m_tree.SetImageList(&m_treeImages, TVSIL_NORMAL);
        FillCategoryTree(m_tree, m_pDoc);
    }
    // The search button is the viewer's bitmap button over the page's face.
    m_searchButton.Setup(IDB_SEARCH, nullptr, ::LoadCursor(nullptr, MAKEINTRESOURCE(static_cast<int>(IDC_HOVER))),
                         RGB(255, 0, 255));
    fillKeywords();
    m_keywords.SetCurSel(0);
    ::CheckRadioButton(m_hWnd, IDC_SEARCH_ALL, IDC_SEARCH_SELECTED, IDC_SEARCH_ALL);
    // CheckRadioButton sends no click, so the handler is called directly to hide the tree and set
    // the document's scope to match the button.
    OnAll();
    enableByBoxes();
    UpdateData(FALSE);
    return TRUE;
}

void CCriteriaPropPage::fillKeywords() {
    CDesignDBInterface* db = m_pDoc ? m_pDoc->GetDBInterface() : nullptr;
    if (!db) return;
    CStringList list;
    db->GetKeywords(list);
    bool first = true;
    for (POSITION p = list.GetHeadPosition(); p;) {
        std::string keyword = trimmed(list.GetNext(p).GetString());
        // The first keyword becomes the field's value even if it is blank, while blank keywords
        // are left out of the drop-down list.
        if (first) m_strKeyword = keyword.c_str();
        first = false;
        if (!keyword.empty()) m_keywords.AddString(keyword.c_str());
    }
}

// Works from the members, so they must have been exchanged first. boxes has to keep the row order
// of kRangeRows: height, width, stitches. k starts at 1 because entry 0 is the check box, which
// must stay usable to switch its row on again.
void CCriteriaPropPage::enableByBoxes() {
    auto enable = [&](int id, bool on) { ::EnableWindow(::GetDlgItem(m_hWnd, id), on); };
    enable(IDC_DESIGN_ID, m_bById != 0);
    const int boxes[3] = {m_bByHeight, m_bByWidth, m_bByStitches};
    for (int row = 0; row < 3; ++row)
        for (int k = 1; k < 5; ++k) enable(kRangeRows[row][k], boxes[row] != 0);
    enable(IDC_KEYWORD, m_bByKeyword != 0);
}

// The boxes are exchanged before the numbers, so their new state is known here even if UpdateData
// then stops at a refused number.
void CCriteriaPropPage::OnConditionBox() {
    UpdateData(TRUE);
    enableByBoxes();
}

void CCriteriaPropPage::OnFreeBox() { UpdateData(TRUE); }

// Hiding the tree is what switches the category off, since CurrentFields asks whether it is
// visible. m_nCategory is kept, so showing the tree again brings the earlier choice back.
void CCriteriaPropPage::OnAll() {
    m_nCategoryChoice = 1;
    m_tree.ShowWindow(SW_HIDE);
    if (m_pDoc) m_pDoc->m_nCriteriaScope = 0;
}

void CCriteriaPropPage::OnSelectedCategories() {
    m_nCategoryChoice = 2;
    m_tree.ShowWindow(SW_SHOW);
    if (m_pDoc) m_pDoc->m_nCriteriaScope = 1;
}

BOOL CCriteriaPropPage::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (msg == WM_NOTIFY && lp) {
        const auto* nm = reinterpret_cast<const NMTREEVIEW*>(lp);
        if (nm->hdr.idFrom == IDC_CRITERIA_TREE && static_cast<int>(nm->hdr.code) == TVN_SELCHANGED) {
            // The item data is the group pointer stored by FillCategoryTree. The root has none,
            // and choosing it sets the category to 0, which adds no term to the filter. No search
            // starts here; the id waits for the search button.
            const auto* group = reinterpret_cast<const CBABCGroup*>(nm->itemNew.lParam);
            if (!nm->itemNew.hItem || nm->itemNew.hItem == m_tree.GetRootItem() || !group)
                m_nCategory = 0;
            else if (m_pDoc)
                m_nCategory = group->m_nId;
            if (result) *result = 0;
            return TRUE;
        }
    }
    return CPropertyPage::OnWndMsg(msg, wp, lp, result);
}

// Reads the texts as typed, so sizes reach the filter without passing through the numeric members.
// millimetresPerUnit is the inverse of the document's unit factor, which the result page uses the
// other way round, to turn millimetres into the shown unit.
CriteriaFields CCriteriaPropPage::CurrentFields() {
    CriteriaFields f;
    f.byName = checked(m_hWnd, IDC_CHECK_ID);
    f.name = textOf(m_hWnd, IDC_DESIGN_ID);
    f.byStitches = checked(m_hWnd, IDC_CHECK_STITCHES);
    f.stitchesFrom = textOf(m_hWnd, IDC_STITCHES_FROM);
    f.stitchesTo = textOf(m_hWnd, IDC_STITCHES_TO);
    f.byWidth = checked(m_hWnd, IDC_CHECK_WIDTH);
    f.widthFrom = textOf(m_hWnd, IDC_WIDTH_FROM);
    f.widthTo = textOf(m_hWnd, IDC_WIDTH_TO);
    f.byHeight = checked(m_hWnd, IDC_CHECK_HEIGHT);
    f.heightFrom = textOf(m_hWnd, IDC_HEIGHT_FROM);
    f.heightTo = textOf(m_hWnd, IDC_HEIGHT_TO);
    f.freeOnly = checked(m_hWnd, IDC_CHECK_FREE);
    f.byKeyword = checked(m_hWnd, IDC_CHECK_KEYWORD);
    if (f.byKeyword) {
        // The field keeps the keyword as it is searched.
        m_strKeyword = trimmed(textOf(m_hWnd, IDC_KEYWORD)).c_str();
        f.keyword = m_strKeyword.GetString();
    }
    // IsWindowVisible is also false while a parent window is hidden, so the category counts only
    // while the page itself is on screen.
    if (m_tree.m_hWnd && m_tree.IsWindowVisible()) f.category = m_nCategory;
    // Sizes are typed in the document's unit; without one they stand as typed.
    f.millimetresPerUnit = m_pDoc ? 1.0 / m_pDoc->GetUnitFactor() : 1.0;
    return f;
}

DesignFilter CCriteriaPropPage::BuildFilter() { return BuildCriteriaFilter(CurrentFields()); }

// UpdateData does the checking: one refused range field, even in a row that is not ticked, stops
// the search and leaves the previous result in place.
void CCriteriaPropPage::OnSearch() {
    if (!UpdateData(TRUE)) return;
    DesignFilter filter = BuildFilter();
    if (!m_pDoc) return;
    WaitCursor wait;
    if (CDesignDBInterface* db = m_pDoc->GetDBInterface()) {
        int count = 0;
        db->Query(0, filter, count);
    }
    m_pDoc->RefreshResultPages();
}

// Changes the search mode but runs no query. The rows of the last query stay, whichever page ran
// it, until the search button is pressed.
BOOL CCriteriaPropPage::OnSetActive() {
    if (m_pDoc) {
        m_pDoc->m_nSearchMode = 1;
        m_pDoc->RefreshResultPages();
    }
    return CPropertyPage::OnSetActive();
}

void CCriteriaPropPage::OnViewActivated() { SyncUnits(); }

// m_bInchUnits tells which unit the size members are in, so activating the view again without a
// change of unit does not scale them twice. On a change to inches 50.8 becomes 50.8 / 25.4 = 2,
// and on the way back 2 * 25.4 = 50.8.
void CCriteriaPropPage::SyncUnits() {
    if (!m_pDoc || m_pDoc->IsInchUnits() == m_bInchUnits) return;
    const float factor = m_pDoc->IsInchUnits() ? static_cast<float>(1 / 25.4) : 25.4f;
    m_bInchUnits = m_pDoc->IsInchUnits();
    // Reads the fields first, so that sizes typed since the last exchange are converted and not
    // overwritten.
    UpdateData(TRUE);
    m_fWidthFrom *= factor;
    m_fWidthTo *= factor;
    m_fHeightFrom *= factor;
    m_fHeightTo *= factor;
    UpdateData(FALSE);
}

// Builds the page from the bottom upwards, with y as the top of the row being placed. Most
// controls keep their size; the name field, the group box and the tree take up the space that is
// left.
void CCriteriaPropPage::OnSize(UINT, int, int) {
    if (!m_tree.m_hWnd) return;
    auto item = [&](int id) { return ::GetDlgItem(m_hWnd, id); };
    auto sizeOf = [&](int id) {
        RECT r;
        ::GetWindowRect(item(id), &r);
        return SIZE{r.right - r.left, r.bottom - r.top};
    };
    auto place = [&](int id, int x, int y) {
        SIZE s = sizeOf(id);
        ::MoveWindow(item(id), x, y, s.cx, s.cy, TRUE);
    };
    // The distance between rows is 1.2 times the height, cut to a whole number: 22 gives 26.
    auto step = [](int h) { return static_cast<int>(1.2 * h); };
    RECT page;
    GetClientRect(&page);
    // The search button, then each row upwards.
    int y = page.bottom - 6 - sizeOf(IDC_SEARCH_BUTTON).cy;
    place(IDC_SEARCH_BUTTON, 10, y);
    y -= step(sizeOf(IDC_CHECK_FREE).cy);
    place(IDC_CHECK_FREE, 10, y);
    const int keywordH = std::max<int>({sizeOf(IDC_CHECK_FREE).cy, sizeOf(IDC_CHECK_KEYWORD).cy, 22});
    y -= step(keywordH);
    place(IDC_CHECK_KEYWORD, 10, y);
    place(IDC_KEYWORD, 10 + sizeOf(IDC_CHECK_KEYWORD).cx + 6, y);
    int rowH = 0;
    // The height row stands for all three range rows: its tallest control sets their common step.
    for (int id : kRangeRows[0]) rowH = std::max<int>(rowH, sizeOf(id).cy);
    int columns[5];
    for (int row = 0; row < 3; ++row) {
        y -= step(rowH);
        int x = 10;
        for (int k = 0; k < 5; ++k) {
            const int id = kRangeRows[row][k];
            // The first row placed fixes the columns, so the other two line up with it whatever
            // the length of their labels. With a check box 60 wide and a label 30 wide, the
            // columns start at 10, 76 and 112.
            if (row == 0) columns[k] = x;
            place(id, columns[k], y);
            x += sizeOf(id).cx + 6;
        }
    }
    const int toRight = columns[4] + sizeOf(IDC_HEIGHT_TO).cx;
    // The keyword list ends where the "to" fields end.
    RECT combo;
    ::GetWindowRect(item(IDC_KEYWORD), &combo);
    ScreenToClient(&combo);
    ::MoveWindow(item(IDC_KEYWORD), toRight - (combo.right - combo.left), combo.top, combo.right - combo.left,
                 combo.bottom - combo.top, TRUE);
    y -= step(rowH);
    // The name field starts at columns[2], where the "from" fields start, and reaches to the right
    // end of the "to" fields.
    place(IDC_CHECK_ID, 10, y);
    ::MoveWindow(item(IDC_DESIGN_ID), columns[2], y, toRight - columns[2], sizeOf(IDC_DESIGN_ID).cy, TRUE);
    // The category choice fills what is left above.
    RECT group{6, 6, page.right - 6, y - 10};
    ::MoveWindow(item(IDC_SEARCH_IN), group.left, group.top, group.right - group.left,
                 std::max<LONG>(0, group.bottom - group.top), TRUE);
    const int radioY = group.top + 20;
    place(IDC_SEARCH_ALL, group.left + 10, radioY);
    place(IDC_SEARCH_SELECTED, group.left + 10 + sizeOf(IDC_SEARCH_ALL).cx + 10 + sizeOf(IDC_HEIGHT_FROM).cx + 10,
          radioY);
    const int treeTop = radioY + sizeOf(IDC_SEARCH_ALL).cy + 10;
    // On a page too low for the tree, the bottom is held at treeTop, which gives a height of 0 and
    // not a negative one.
    const RECT tree{group.left + 6, treeTop, group.right - 6, std::max<LONG>(treeTop, group.bottom - 6)};
    ::MoveWindow(item(IDC_TREE_PLACE), tree.left, tree.top, tree.right - tree.left, tree.bottom - tree.top, TRUE);
    m_tree.MoveWindow(tree.left, tree.top, tree.right - tree.left, tree.bottom - tree.top, TRUE);
}
