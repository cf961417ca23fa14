// Views that scroll over a total size, and form views: a view made from a
// dialog template (with WS_CHILD), whose controls are the dialog's.
#pragma once
#include "mfc/CFrameWnd.h"

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    // The size of what the view shows, in the map mode's units (MM_TEXT:
    // pixels); the view scrolls when its client area is smaller.
    void SetScrollSizes(int mapMode, SIZE total, SIZE page = SIZE{0, 0}, SIZE line = SIZE{0, 0});
    SIZE GetTotalSize() const { return m_totalLog; }
    int GetMapMode() const { return m_nMapMode; }

protected:
    int m_nMapMode = 0;
    SIZE m_totalLog{0, 0};
    SIZE m_pageLog{0, 0};
    SIZE m_lineLog{0, 0};
};

class CFormView : public CScrollView {
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT templateId);
    explicit CFormView(LPCTSTR templateName);
    // Creates the view's window from its template as a child of the parent
    // with that id and rectangle; its total size is the template's size.
    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    // Fills the controls from the members.
    void OnInitialUpdate() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

    LPCTSTR m_lpszTemplateName;

private:
    static INT_PTR formProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
};
