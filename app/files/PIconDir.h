// The design browser: the designs of one folder as a scrolling grid of
// 100 x 100 pictures, loaded a page at a time as the person scrolls, with a
// line of information above the grid. The person picks one design, or with
// Ctrl and Shift several; the names of the picked designs come back in the
// caller's list when the browser is confirmed (Enter or a double click).
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"
#include "imaging/Image.h"
#include "kestrow/PDialog.h"
#include <vector>

class PStatic;

class PIconDir : public PDialog {
public:
    static constexpr const char* kTemplate = "PICONDIR";
    enum : int { kInfoText = 4050 };
    // Cells lie this many pixels apart; a picture is kIcon pixels square.
    static constexpr int kCell = 120, kIcon = 100;
    // The most designs one folder lists: a folder holding more shows the
    // first ones in name order.
    static constexpr size_t kMaxDesigns = 100000;

    PIconDir(PWindowObject* parent, const PString& templateName, PAppInterface* app);
    ~PIconDir() override;
    const char* getClassName() const override { return "PIconDir"; }

    void setFolder(const PString& folder) { folder_ = folder; }
    // Extensions in lower case with their dot (".dst", ".u??").
    void setExtensions(const PList<PString>& extensions) { extensions_ = extensions; }
    // Names (without folder) to show first, selected; a first name holding
    // "*" before its first dot restricts the browser to names like it.
    void setSelectedNames(const PList<PString>& names) { selectedNames_ = names; }
    // Receives the picked names when the browser is confirmed (not owned).
    void setResultList(PList<PString>* result) { result_ = result; }
    void setMultiSelect(int on) { multiSelect_ = on ? 1 : 0; }

    // Lists the folder, lays the grid out for the window and loads the
    // first page, the named designs first.
    int setupWindow() override;
    // Appends the picked names to the result list: 0 without one.
    int canClose() override;
    int processEvent(PEvent& e) override;

    // ---- scrolling, by row ----
    void scrollToTop();
    void scrollToEnd();
    void pageUp();
    void pageDown();
    void lineUp();
    void lineDown();
    // A click (ctrl and shift as held) or a double click at a client point.
    void click(int x, int y, bool ctrl, bool shift);
    void doubleClick(int x, int y);
    // The grid laid out again for a client area of that size.
    void resize(int width, int height);

    // ---- what the browser holds ----
    struct Item {
        PString name;
        int selected = 0;
        int x = 0, y = 0;  // top-left of the cell, unscrolled
    };
    const std::vector<Item>& items() const { return items_; }
    const std::vector<PString>& designs() const { return designs_; }
    int getColumns() const { return columns_; }
    int getRows() const { return rows_; }
    int getTopRow() const { return topRow_; }
    int getScrollOffset() const { return scrollOffset_; }
    int getLoadedCount() const { return loadedCount_; }
    int getScrollPosition() const { return scrollPosition_; }
    int getSelectedCount() const { return selectedCount_; }
    PString getInfoText() const;
    // Whether item i's picture is the placeholder drawn for a design
    // without one.
    int isPlaceholder(int i) const;

private:
    int loadSelectedIcons();
    int loadMoreIcons(int n);
    int loadIcon(int design, imaging::Image& picture);
    void addItem(int design, int cell, int selected, imaging::Image&& picture);
    void showItemInfo(int item);
    void showSelectedCount();
    void setInfo(const PString& text);
    void layout(int width, int height);
    void updateScrollRange();
    void setScrollPosition(int position);
    void paint(HDC dc);
    int hit(int x, int y) const;

    PString folder_;
    PList<PString> extensions_, selectedNames_;
    PList<PString>* result_ = nullptr;
    int multiSelect_ = 0;
    PStatic* info_ = nullptr;
    PString infoText_;
    std::vector<PString> designs_;
    std::vector<Item> items_;
    std::vector<imaging::Image> pictures_;
    std::vector<int> placeholders_;
    std::vector<int> preselected_;
    std::vector<int> preselectedFlags_, loadedFlags_;
    int loadedCount_ = 0, columns_ = 1, rows_ = 1, rowCount_ = 0, topRow_ = 0, scrollOffset_ = 0;
    int scrollPosition_ = 0, scrollMax_ = 0;
    int selectedCount_ = 0, anchor_ = -1, rangeEnd_ = -1;
};
