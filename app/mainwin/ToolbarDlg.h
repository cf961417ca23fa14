// "Toolbars": which of the main window's dockable tool bars show. One
// checked item per bar that exists, sorted by name; OK shows the checked
// bars and hides the others, Cancel changes nothing. The bars' places and
// visibility live in the main window's dock state.
#pragma once
#include "mfc/CControls.h"
#include "mfc/CWnd.h"
#include <map>
#include <string>

class MainWindow;
class PDockable;

class ToolbarDlg : public CDialog {
public:
    enum { IDD = 7029, kBarList = 1000, kCheckAll = 1001, kUncheckAll = 1002 };
    explicit ToolbarDlg(MainWindow* main);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

    // Floating: its frame is shown; docked: it is not hidden in its port. A
    // bar without a parent is not shown.
    static bool isBarShown(PDockable* bar);
    // Shows or hides the bar: floating, its frame; docked, in its port,
    // which lays its bars out again and gives the room back or takes it.
    static void showBar(PDockable* bar, bool show);

private:
    CCheckListBox list_;
    MainWindow* main_;  // not owned
    std::map<std::string, PDockable*> names_;
};
