// "Choose Stitch Type": a list of stitch types by name from which the person
// picks one. The dialog neither sorts nor filters what it is given; row i
// shows entry i, and the row's position, not its text, decides the type.
#pragma once
#include "besko/PString.h"
#include "fosmere/PathSegGlobals.h"
#include "kestrow/PDialog.h"
#include <utility>
#include <vector>

class PListBox;

class StitchClientTypeSelectorDialogDialog : public PDialog {
public:
    typedef std::vector<std::pair<StitchClientType, PString>> Entries;
    // Templates name this dialog by it.
    static constexpr const char* kTemplate = "SCTYPESDLG";
    enum : int { kList = 29621 };

    // Copies the entries and writes 0 to the chosen flag; makes no window.
    // Both references are the caller's and must outlive the run.
    StitchClientTypeSelectorDialogDialog(PWindowObject* parent, Entries entries, int& chosen, StitchClientType& type);
    ~StitchClientTypeSelectorDialogDialog() override;
    const char* getClassName() const override { return "StitchClientTypeSelectorDialogDialog"; }

    // Fills the list with the names, in the entries' order; selects none.
    int setupWindow() override;
    // The chosen flag becomes 1 and the type that of the selected row when a
    // row is selected; with none, the flag stays 0 and the type untouched.
    // Then closes as confirmed.
    void okEvent() override;

private:
    Entries entries_;
    int* chosen_;
    StitchClientType* type_;
    PListBox* list_ = nullptr;
};
