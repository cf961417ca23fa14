// Tabbed property dialogs of the window library over the window system's
// property sheet (win32/propsheet.h). A PPropertySheet is one page: a dialog
// of its template, made when the user first opens its tab. A PPropertyDlg is
// the dialog that shows the pages added to it, in that order, with OK,
// Cancel and a help button when a page allows help; OK hands every page that
// was shown its transfer(1).
#pragma once
#include "kestrow/PDialog.h"

class PPropertyDlg;

class PPropertySheet : public PDialog {
public:
    // A page of the template resource of that name ("#87" for number 87);
    // its parent is the property dialog it is added to.
    PPropertySheet(PWindowObject* parent, const PString& templateName, PAppInterface* app = nullptr);
    const char* getClassName() const override { return "PPropertySheet"; }

    // Whether the page's window was ever made (the user opened the page).
    int isSetup() const { return everSetUp_ ? 1 : 0; }
    // The page lets its dialog show the help button.
    void allowHelp(int on = 1) { help_ = on != 0; }
    int isHelpAllowed() const { return help_ ? 1 : 0; }
    // The tab's text (the template's caption when empty).
    void setTitle(const PString& title) { tabTitle_ = title; }
    const PString& getPageTitle() const { return tabTitle_; }

    // A slider of the page moved (its window given): the page takes its value.
    virtual void transferSliders(HWND slider) { (void)slider; }
    // Redraws the page's pictures; answers 1.
    virtual int refreshBitmaps() { return 1; }

    // A page fills its controls in its own set-up: no transfer here.
    int setupWindow() override { return 1; }
    // Sliders report through transferSliders.
    int scrollEvent(PEvent& e) override;
    // OK (the sheet's apply) gives the page transfer(1).
    int notifyEvent(PEvent& e) override;
    // IDOK and IDCANCEL belong to the sheet, not to the page.
    int processCommandEvent(PEvent& e) override {
        (void)e;
        return 0;
    }

    // The dialog procedure of every page.
    static INT_PTR pageProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

private:
    bool everSetUp_ = false;
    bool help_ = false;
    PString tabTitle_;
};

class PPropertyDlg : public PDialog {
public:
    // A property dialog owned by the parent window, with its caption.
    PPropertyDlg(PWindowObject* parent, const PString& caption, PAppInterface* app = nullptr);
    ~PPropertyDlg() override;
    const char* getClassName() const override { return "PPropertyDlg"; }

    // Adds a page: tab order is add order. The page is a child of this
    // dialog (made with it as parent) and goes with it.
    void addPage(PPropertySheet* page);
    int getNumPages() const { return pages_.length(); }
    PPropertySheet* getPage(int index) const;
    // Takes the page out of the dialog: the caller owns it from then on.
    void removePage(PPropertySheet* page);

    // Runs the dialog modally: 1 OK, 2 Cancel, -1 when it cannot be made.
    virtual int create();
    // The dialog's window exists, its buttons too, before the first page shows.
    virtual void init() {}
    // The help button was pressed.
    virtual void showHelp() {}
    // Deletes the pages and the dialog's window (the object stays).
    void closeWindow();

    // The help button reaches showHelp; OK and Cancel are the sheet's.
    int processCommandEvent(PEvent& e) override;

protected:
    LRESULT defProc(PEvent& e) override;

private:
    static int sheetCallback(HWND hwnd, UINT msg, LPARAM lp);
    PList<PPropertySheet*> pages_;  // children of this dialog
    WNDPROC original_ = nullptr;
};
