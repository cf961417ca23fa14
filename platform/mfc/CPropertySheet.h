// The framework's property sheets and pages over the window system's sheet
// (win32/propsheet.h): a sheet of tabbed pages, a wizard, or a Wizard97
// wizard with a header band and a watermark. Pages are members of the
// caller; the sheet keeps pointers to them (not owned).
#pragma once
#include "mfc/CWnd.h"
#include "win32/propsheet.h"
#include <vector>

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    // A page of the dialog template. Its title is m_strCaption when set, else
    // the template's caption; a Wizard97 page shows m_strHeaderTitle and
    // m_strHeaderSubTitle in the header band.
    explicit CPropertyPage(UINT templateId);
    explicit CPropertyPage(LPCTSTR templateName);

    // Becoming the shown page: TRUE to show it, FALSE to have the sheet skip
    // it. The first time the controls were just filled by OnInitDialog; later
    // times they are filled again.
    virtual BOOL OnSetActive();
    // Being left: FALSE keeps the page (its data did not pass the checks).
    virtual BOOL OnKillActive();
    // OK or Apply: TRUE when the page took its values (calls OnOK).
    virtual BOOL OnApply();
    // Cancel: calls OnCancel.
    virtual void OnReset();
    void OnOK() override {}
    void OnCancel() override {}
    // Cancel was pressed: FALSE keeps the sheet open.
    virtual BOOL OnQueryCancel();
    // Wizard steps: 0 to move to the neighbouring page, -1 to stay, else the
    // template id of the page to go to.
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    // Finish: FALSE keeps the wizard open.
    virtual BOOL OnWizardFinish();
    // Marks the sheet's Apply usable (or not).
    void SetModified(BOOL changed = TRUE);

    BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;

    PROPSHEETPAGE m_psp;
    CString m_strCaption, m_strHeaderTitle, m_strHeaderSubTitle;

private:
    friend class CPropertySheet;
    static INT_PTR pageProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    BOOL firstSetActive_ = TRUE;
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet() = default;
    explicit CPropertySheet(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
    // A Wizard97 sheet: the watermark beside its outer pages and the header
    // picture in the band above its inner pages (not owned).
    CPropertySheet(LPCTSTR caption, CWnd* parent, UINT selectPage, HBITMAP watermark, HPALETTE palette = nullptr,
                   HBITMAP header = nullptr);
    ~CPropertySheet() override;

    // Adds a page (also to a running sheet); not owned.
    void AddPage(CPropertyPage* page);
    void RemovePage(CPropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const;
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;
    // The shown page; before the sheet runs, the page it will start with.
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);
    void SetTitle(LPCTSTR text, UINT style = 0);

    // Makes the sheet a wizard (Back, Next, Finish) before it runs.
    void SetWizardMode();
    void SetWizardButtons(DWORD flags);
    void SetFinishText(LPCTSTR text);
    BOOL PressButton(int button);

    // Runs the sheet modally (a dialog script, named by the class's run-time
    // name, the caption or "PropertySheet", works it): IDOK, ID_WIZFINISH for a
    // finished wizard, IDCANCEL; -1 when it cannot be made.
    virtual INT_PTR DoModal();
    // A modeless sheet; with a style (WS_CHILD | WS_VISIBLE for one inside
    // its parent) made with that style instead of a dialog's.
    BOOL Create(CWnd* parent = nullptr, DWORD style = static_cast<DWORD>(-1), DWORD exStyle = 0);
    // The sheet is being made: the base makes the start page.
    virtual BOOL OnInitDialog();
    void EndDialog(int result);

    PROPSHEETHEADER m_psh;

protected:
    CString m_strCaption;
    CWnd* m_pParentWnd = nullptr;

private:
    static int sheetCallback(HWND hwnd, UINT msg, LPARAM lp);
    HWND make();
    std::vector<CPropertyPage*> pages_;  // not owned
    bool inInit_ = false;
    DWORD createStyle_ = static_cast<DWORD>(-1);  // -1: the dialog style
};
