// The element list of the sequence view's element commands: the design's
// elements to add the selection to ("Add to Element", with "New..." to name
// a new one), or the selection's elements to take it out of ("Remove from
// Element").
#pragma once
#include "fosmere/Element.h"
#include "mfc/CWnd.h"

class PSelection;
class UnifiedDesign;

class CListElementsDlg : public CDialog {
public:
    enum { IDD = 12022, kElementList = 1005, kNewButton = 1006 };
    enum Mode { kAdding = 0, kRemoving = 1 };
    // The selection and design are not owned (the selection may be null);
    // the result element is the caller's and takes the chosen name on OK.
    CListElementsDlg(CWnd* parent, PSelection* selection, UnifiedDesign* design, int mode, Element* result);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    void OnOK() override;

private:
    PSelection* selection_;
    UnifiedDesign* design_;
    Element* result_;
    int mode_;
};
