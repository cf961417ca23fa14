// The modal tabbed dialog of a settings sheet. Its help button becomes
// "Paste", which brings the format clipboard into every page; a hot style
// the user calls up while it is open reaches every page the same way. Pages
// already shown take the values into their controls; pages never shown take
// them into their copies and the sheet's output list.
#pragma once
#include "kestrow/PPropertySheet.h"
#include "tamsic/tamsic.h"

class PStylePropertyDialog : public PPropertyDlg {
public:
    PStylePropertyDialog(PWindowObject* parent, const PString& caption);
    const char* getClassName() const override { return "PStylePropertyDialog"; }

    // Every page allows help (the Paste button); then the modal run: 1 OK, 2 Cancel.
    int create() override;
    // Lays the buttons out with Paste at the left, when OK stands left of it.
    void init() override;
    // Paste: the format clipboard into every page; nothing when it is empty.
    void showHelp() override;
    // A hot style (message 1284 carrying a style) reaches every page.
    int processEvent(PEvent& e) override;

private:
    void bringIn(const PList<PSetting*>& settings);
};
