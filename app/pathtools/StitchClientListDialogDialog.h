// "Edit Stitch Types": the stitch types of one path segment in sewing order,
// which the person reorders, deletes, adds to and whose settings they edit.
// The list is the caller's working copy, edited in place; the caller builds
// the command that installs it. Settings edits show at once and are
// remembered: "Done" hands them back, undone, in one composite for the log
// to apply again; any other way of closing rolls them back.
#pragma once
#include "besko/PHashTable.h"
#include "besko/PList.h"
#include "kestrow/PControl.h"
#include "kestrow/PDialog.h"
#include "kestrow/PListBox.h"
#include <memory>
#include <set>
#include <vector>

class DozWin;
class PCommand;
class StitchClientBase;
class StitchClientFactoryDialog;
class StitchClientPath;
class StitchClientListDialogDialog;

typedef PList<PHashablePointer<StitchClientBase>> StitchClientHandleList;
typedef std::set<PHashablePointer<StitchClientBase>> StitchClientHandleSet;

// The list of the dialog; it leaves every notification to the dialog's
// default handling.
class StitchClientListDialogList : public PListBox {
public:
    StitchClientListDialogList(PWindowObject* parent, int id) : PListBox(parent, id) {}
    ~StitchClientListDialogList() override = default;
    // Answers 1: a click only selects a row.
    int notification(int code) {
        (void)code;
        return 1;
    }
};

// A button of the dialog that runs one of the dialog's operations on a
// click.
class StitchClientListDialogButton : public PButton {
public:
    typedef void (StitchClientListDialogDialog::*Operation)();
    StitchClientListDialogButton(StitchClientListDialogDialog* dialog, int id, Operation operation);
    const char* getClassName() const override { return "StitchClientListDialogButton"; }
    // 1 after running the operation for a click; 0 for another notification.
    int notification(int code);

private:
    StitchClientListDialogDialog* dialog_;
    Operation operation_;
};

class StitchClientListDialogDialog : public PDialog {
public:
    // Templates name this dialog by it.
    static constexpr const char* kTemplate = "SCLISTDLG";
    enum : int { kList = 29601, kEarlier = 29602, kLater = 29603, kDelete = 29604, kAdd = 29605, kProperties = 29606 };

    // Nothing is owned but the remembered settings commands and the clients
    // the run made; the working list and the two sets are the caller's and
    // outlive the dialog.
    StitchClientListDialogDialog(PWindowObject* parent, DozWin* window, const StitchClientPath* path, int maxCount,
                                 StitchClientFactoryDialog* chooser, StitchClientHandleList* list,
                                 StitchClientHandleSet* added, StitchClientHandleSet* deleted, PCommand** result);
    // Rolls back the settings edits still remembered (the dialog closed
    // without "Done"); frees the clients the run made and dropped again,
    // and leaves those the list keeps to the window's design.
    ~StitchClientListDialogDialog() override;
    const char* getClassName() const override { return "StitchClientListDialogDialog"; }

    int setupWindow() override;
    // "Done": the remembered edits, undone, in one composite written to the
    // result slot (also when empty), then closes. Stays open when the
    // composite cannot be made.
    void okEvent() override;
    // The list's and the buttons' notifications go to their handlers.
    int processNotificationEvent(PEvent& e) override;

    // The buttons' operations, on the selected row.
    void moveEarlier();
    void moveLater();
    // A segment keeps at least one stitch type.
    void deleteClient();
    void addClient();
    void editProperties();
    // Shows the working list's type names and greys what cannot be done.
    void refillList();

    int selectedRow() const;
    void selectRow(int row);

private:
    DozWin* window_;
    const StitchClientPath* path_;
    int maxCount_;
    StitchClientFactoryDialog* chooser_;
    StitchClientHandleList* list_;
    StitchClientHandleSet* added_;
    StitchClientHandleSet* deleted_;
    PCommand** result_;
    std::vector<std::unique_ptr<PCommand>> remembered_;
    // Clients the chooser made in this run, and those whose settings an
    // edit refers to.
    std::vector<std::unique_ptr<StitchClientBase>> fresh_;
    std::set<const StitchClientBase*> edited_;
    StitchClientListDialogList* listBox_ = nullptr;
    std::vector<StitchClientListDialogButton*> buttons_;
};

// Runs the dialog modally over parent: 0 when it ran, 1 when it cannot be
// made (no outline window with its design, no path or no list).
int runStitchClientListDialog(PWindowObject* parent, DozWin* window, const StitchClientPath* path, int maxCount,
                              StitchClientFactoryDialog* chooser, StitchClientHandleList* list,
                              StitchClientHandleSet* added, StitchClientHandleSet* deleted, PCommand** result);
