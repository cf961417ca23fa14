// "Add Commands": commands picked from the tool categories for the open
// folder of the workspace bar. A category shows only while one of its
// commands is offered; a command is listed once however often it is added;
// Delete takes the selected ones out again.
#pragma once
#include "mainwin/POutlookDockBar.h"
#include "mfc/CListCtrl.h"
#include "mfc/CWnd.h"
#include <vector>

class CAddCommandsDlg : public CDialog {
public:
    enum { IDD = 32450, kCategoryBox = 1000, kAddButton = 1003, kCommandList = 1004, kAddedList = 1005 };
    // The longest command text taken from a list.
    static constexpr int kMaxText = 255;

    // The categories and the image list are the host's (not owned).
    CAddCommandsDlg(const std::vector<COutbarToolsCategory*>& categoryList, PImageList* images, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    // The added list, in its order.
    void OnOK() override;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

    // Fills the command list from the chosen category's offered commands.
    void onCategoryChange();
    // Appends each selected command not yet added.
    void onAdd();
    // Deletes the selected added commands.
    void deleteSelectedAdded();

    std::vector<COutbarToolsCategory*> categories;
    PImageList* imageList;
    std::vector<COutbarCommand> addedCommands;

private:
    CListCtrl commandList_, addedList_;
};
