// The status bar kit of the online services window: panes with ids, texts,
// styles and widths, an icon and a progress bar in a pane. Panes are a model
// that tests read; the bar paints them left to right, each sunken, a
// stretching pane taking the width the others leave.
#pragma once
#include "mfc/CWnd.h"
#include <string>
#include <vector>

enum : UINT { SBPS_NORMAL = 0, SBPS_STRETCH = 0x08000000, SBPS_PERCENT = 0x02000000 };

class COXStatusBar : public CWnd {
public:
    struct Pane {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        std::string text;
        COLORREF textColor = 0;
        HICON icon = nullptr;
        bool hasBar = false;
        bool barPercent = false;
        int barMax = 0, barPos = 0;
    };

    // A child bar along the parent's bottom; FALSE when the window fails.
    BOOL Create(CWnd* parent, DWORD style, UINT id);
    // One pane per id, texts from the given texts (empty when fewer).
    BOOL SetIndicators(const UINT* ids, int count, const std::vector<std::string>& texts = {});
    // The index of the pane with the id; -1 when none.
    int CommandToIndex(UINT id) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    BOOL SetPaneText(int index, LPCTSTR text, COLORREF color = 1, BOOL update = TRUE);
    void SetPaneStyle(int index, UINT style);
    // Puts a progress bar into the pane (with or without its percentage).
    BOOL SetUpBar(int index, BOOL percent);
    // The pane's bar shows pos of 0..max.
    BOOL SetBarProgress(int index, int max, int pos);
    BOOL SetPaneIcon(int index, HICON icon);
    const std::vector<Pane>& Panes() const { return panes_; }
    // Where the pane lies in the bar's client area; empty for no pane.
    RECT PaneRect(int index) const;
    // The bar's height on its frame.
    static constexpr int kHeight = 20;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    // The pane's own width: its set width, else what its text needs; a
    // progress pane without a width gets a standard one.
    int naturalWidth(const Pane& pane) const;
    // Repaints the pane when the bar is on the screen.
    void redraw(int index);
    std::vector<Pane> panes_;
};
