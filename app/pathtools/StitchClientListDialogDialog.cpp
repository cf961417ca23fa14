/*
 * Runs a modal editor over the caller's list of stitch types. A click travels through
 * processNotificationEvent to the button with that id, which calls one member function of the
 * dialog. The operations that change the list do so at once, then rebuild the rows and select one,
 * because a row number doubles as a position in the list. Clients made during the run are owned by
 * fresh_. Settings edits take effect immediately and wait in remembered_; okEvent moves them into
 * the result, and the destructor undoes those still there before it decides who keeps the clients.
 */
#include "pathtools/StitchClientListDialogDialog.h"
#include "corvane/PMetaCmd.h"
#include "fosmere/PDesign.h"
#include "fosmere/PathSegGlobals.h"
#include "jorlane/StitchClient.h"
#include "outlinewin/DozWin.h"
#include "outlinewin/OutlineSeams.h"
#include "outlinewin/UnifiedWindow.h"
#include "pathtools/PathSegStitchClientFactoryDialog.h"
#include "tamsic/tamsic.h"
#include "win32/dialog.h"
#include "win32/resource.h"
#include <algorithm>

namespace {
using D = StitchClientListDialogDialog;
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// The last four numbers are x, y, width and height in dialog units. The list ends at 7 + 110 =
// 117, level with "Done" at 103 + 14, and the template's height of 124 leaves a margin of 7 below
// both.
const DialogItem kStitchClientListDialogDialogItems[] = {
    {WC_LISTBOX, D::kList, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 7, 7, 120, 110},
    {WC_BUTTON, D::kEarlier, "Move earlier", kPush, 134, 7, 70, 14},
    {WC_BUTTON, D::kLater, "Move later", kPush, 134, 25, 70, 14},
    {WC_BUTTON, D::kProperties, "Properties...", kPush, 134, 49, 70, 14},
    {WC_BUTTON, D::kAdd, "Add stitch type...", kPush, 134, 67, 70, 14},
    {WC_BUTTON, D::kDelete, "Delete", kPush, 134, 85, 70, 14},
    {WC_BUTTON, IDOK, "Done", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 134, 103, 70, 14},
};
const DialogTemplate kTemplate{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    "Edit Stitch Types",
    "MS Sans Serif",
    8,
    0,
    0,
    211,
    124,
    kStitchClientListDialogDialogItems,
    static_cast<int>(sizeof kStitchClientListDialogDialogItems / sizeof kStitchClientListDialogDialogItems[0])};

// The flag exists so that its initializer runs and registers the template by name during static
// initialization. It has to stay below kTemplate, which it uses.
const bool kStitchClientListDialogDialogResources = [] {
    platform::resources::addDialogTemplate(D::kTemplate, kTemplate);
    return true;
}();

// What each button runs.
struct ButtonRow {
    // Must be the id of a button in the template, since setupWindow attaches a button object to
    // it.
    int id;
    StitchClientListDialogButton::Operation operation;
};
const ButtonRow kButtons[] = {
    {D::kEarlier, &D::moveEarlier}, {D::kLater, &D::moveLater},           {D::kDelete, &D::deleteClient},
    {D::kAdd, &D::addClient},       {D::kProperties, &D::editProperties},
};
constexpr int kShown = 0, kGreyed = 1;
}  // namespace

StitchClientListDialogButton::StitchClientListDialogButton(StitchClientListDialogDialog* dialog, int id,
                                                           Operation operation)
    : PButton(dialog, id), dialog_(dialog), operation_(operation) {}

int StitchClientListDialogButton::notification(int code) {
    if (code != BN_CLICKED) return 0;
    (dialog_->*operation_)();
    return 1;
}

// Only stores the pointers. The chooser and the result slot may be null and are tested where they
// are used; the list and the two sets are used without a test, so runStitchClientListDialog
// rejects null ones first.
StitchClientListDialogDialog::StitchClientListDialogDialog(PWindowObject* parent, DozWin* window,
                                                           const StitchClientPath* path, int maxCount,
                                                           StitchClientFactoryDialog* chooser,
                                                           StitchClientHandleList* list, StitchClientHandleSet* added,
                                                           StitchClientHandleSet* deleted, PCommand** result)
    : PDialog(parent, kTemplate),
      window_(window),
      path_(path),
      maxCount_(maxCount),
      chooser_(chooser),
      list_(list),
      added_(added),
      deleted_(deleted),
      result_(result) {
    (void)kStitchClientListDialogDialogResources;
}

// The edits are undone before any client is freed, because the commands refer to settings that
// belong to the clients. After "Done" remembered_ is empty and nothing is rolled back.
StitchClientListDialogDialog::~StitchClientListDialogDialog() {
    // Last edit first, so that each setting gets back the value it had.
    while (!remembered_.empty()) {
        remembered_.back()->undo();
        remembered_.pop_back();
    }
    auto* unified = dynamic_cast<UnifiedWindow*>(window_);
    UnifiedDesign* design = unified ? unified->getUnifiedDesign() : nullptr;
    for (auto& client : fresh_) {
        // One the list keeps, or one a handed-back edit refers to, lives
        // with the design that its segment and the commands refer to.
        const bool kept =
            added_->count(PHashablePointer<StitchClientBase>(client.get())) != 0 || edited_.count(client.get()) != 0;
        if (kept && design) design->adoptStitchClient(std::move(client));
    }
    fresh_.clear();
    // These are plain pointers to the control objects; they are dropped here, not deleted.
    listBox_ = nullptr;
    buttons_.clear();
}

// When the base setup fails no controls are made, and listBox_ stays null, which the row functions
// allow for. The buttons have to exist before refillList runs, as it also sets which of them are
// greyed.
int StitchClientListDialogDialog::setupWindow() {
    const int ok = PDialog::setupWindow();
    if (isError()) return ok;
    listBox_ = new StitchClientListDialogList(this, kList);
    for (const ButtonRow& row : kButtons)
        buttons_.push_back(new StitchClientListDialogButton(this, row.id, row.operation));
    refillList();
    selectRow(0);
    return ok;
}

int StitchClientListDialogDialog::selectedRow() const { return listBox_ ? listBox_->getSelIndex() : -1; }

void StitchClientListDialogDialog::selectRow(int row) {
    if (listBox_) listBox_->setSelIndex(row);
}

// Every caller selects a row again afterwards, since the rows are built anew. An empty handle
// still gets a blank row, so that row numbers keep matching list positions.
void StitchClientListDialogDialog::refillList() {
    if (!listBox_) return;
    listBox_->clearList();
    for (const auto& handle : *list_)
        listBox_->addString(handle ? PathSegStitchClientTypes::getClientName(StitchClientType(handle->getClientType()))
                                   : PString());
    const int rows = list_->length();
    for (StitchClientListDialogButton* button : buttons_) {
        const int id = button->getId();
        int mode = kShown;
        // With a single type there is nothing to reorder, and deleting it would leave the segment
        // without one.
        if (id == kEarlier || id == kLater || id == kDelete) mode = rows < 2 ? kGreyed : kShown;
        // With maxCount_ 3, the button is shown at two rows and greyed at three; addClient tests
        // the same limit itself.
        if (id == kAdd) mode = rows < maxCount_ ? kShown : kGreyed;
        button->setDisplayMode(mode);
    }
}

void StitchClientListDialogDialog::moveEarlier() {
    const int s = selectedRow();
    // Row 0 gives 0 again, so the first type stays where it is and nothing is refilled.
    const int t = std::max(s - 1, 0);
    if (t == s) return;
    if (s < list_->length()) {
        // The handle is copied before its entry is removed. Moving row 2 of A B C removes C,
        // leaving A B, and inserts it at 1: A C B.
        const PHashablePointer<StitchClientBase> handle = (*list_)[s];
        list_->remove(s);
        list_->insert(handle, t);
    }
    refillList();
    selectRow(t);
}

void StitchClientListDialogDialog::moveLater() {
    const int s = selectedRow();
    // The last row gives itself again and ends the move here, as does -1 for no selection.
    const int t = std::min(s + 1, list_->length() - 1);
    if (t == s || s < 0) return;
    if (s < list_->length()) {
        const PHashablePointer<StitchClientBase> handle = (*list_)[s];
        list_->remove(s);
        // The target counts positions after the removal. Moving row 1 of A B C leaves A C, and
        // inserting B at 2 puts it at the end.
        list_->insert(handle, t);
    }
    refillList();
    selectRow(t);
}

void StitchClientListDialogDialog::deleteClient() {
    if (list_->length() < 2) return;
    const int s = selectedRow();
    if (s < 0 || s >= list_->length()) {
        refillList();
        selectRow(s);
        return;
    }
    const PHashablePointer<StitchClientBase> handle = (*list_)[s];
    // A type added in this run just leaves the added set, so deleted_ receives only types that
    // were not added here. The object itself stays in fresh_ until the destructor.
    if (added_->erase(handle) == 0) deleted_->insert(handle);
    list_->remove(s);
    refillList();
    // The selection stays at the same position, or moves up when the last row went: deleting row 1
    // of two selects row 0.
    selectRow(std::min(s, list_->length() - 1));
}

void StitchClientListDialogDialog::addClient() {
    if (!chooser_ || !path_ || list_->length() >= maxCount_) return;
    // The selector opens over this dialog, which gets the keyboard back
    // when it closes.
    if (auto* own = dynamic_cast<PathSegStitchClientFactoryDialog*>(chooser_)) own->setParent(this);
    StitchClientBase* client = nullptr;
    chooser_->chooseClient(*path_, client);
    if (!client) return;
    // From here the dialog owns the client; the list and the added set receive handles to it.
    fresh_.emplace_back(client);
    const PHashablePointer<StitchClientBase> handle(client);
    added_->insert(handle);
    list_->add(handle);
    refillList();
    // The new type is the one the person goes on with.
    selectRow(list_->length() - 1);
}

void StitchClientListDialogDialog::editProperties() {
    const int s = selectedRow();
    if (!window_ || s < 0 || s >= list_->length()) return;
    StitchClientBase* client = (*list_)[s].get();
    if (!client) return;
    PDesign* design = window_->currentDesign();
    // Passing through short means the sheet gets a whole number from -32768 to 32767, or 0 without
    // a design.
    const double density = design ? static_cast<double>(static_cast<short>(design->getMasterDensity())) : 0.0;
    const int plotter = design ? design->isSEITPlotterOn() : 0;
    PList<PSetting*> own;
    client->getSettingList(own);
    PList<PSetting*> changed;
    const OutlineSeams& seams = outlineSeams();
    // Without a settings sheet the changed list stays empty, so no command is made and the edit
    // ends without effect.
    if (seams.showSegmentSettingsSheet) seams.showSegmentSettingsSheet(this, own, changed, density, 0, plotter);
    PCommand* command = nullptr;
    if (!changed.isEmpty() && seams.makeSettingChangeCmd) command = seams.makeSettingChangeCmd(window_, changed, own);
    // The changed settings are freed whether or not a command came of them. Those in own come from
    // the client and are left alone.
    freeSettingList(changed);
    if (!command) return;
    // The segment shows the change while the dialog stays open.
    command->execute();
    remembered_.emplace_back(command);
    // Keeps the client alive for the command. One that is added, edited and then deleted is no
    // longer in added_, but this entry still makes the destructor hand it to the design.
    edited_.insert(client);
}

void StitchClientListDialogDialog::okEvent() {
    auto composite = std::make_unique<PMetaCmd>(window_);
    // Undone last first, so that every setting is back at its first value;
    // the composite holds them in the order they were made, for the log to
    // apply again.
    for (auto it = remembered_.rbegin(); it != remembered_.rend(); ++it) (*it)->undo();
    for (auto& command : remembered_) composite->addCommand(PHandle<PCommand>(command.release()));
    // The releases above left null pointers in the vector; without this the destructor would call
    // undo through them.
    remembered_.clear();
    // Without a result slot the composite is destroyed on return, together with its hold on the
    // commands.
    if (result_) *result_ = composite.release();
    PDialog::okEvent();
}

// A button's answer is returned even when it is 0, so its other notifications do not reach the
// base class. "Done" is not among buttons_ and is left to PDialog.
int StitchClientListDialogDialog::processNotificationEvent(PEvent& e) {
    if (e.getMessage() == WM_COMMAND) {
        const int id = e.getCommandId();
        if (id == kList && listBox_) return listBox_->notification(e.getNotifyCode());
        for (StitchClientListDialogButton* button : buttons_)
            if (button->getId() == id) return button->notification(e.getNotifyCode());
    }
    return PDialog::processNotificationEvent(e);
}

int runStitchClientListDialog(PWindowObject* parent, DozWin* window, const StitchClientPath* path, int maxCount,
                              StitchClientFactoryDialog* chooser, StitchClientHandleList* list,
                              StitchClientHandleSet* added, StitchClientHandleSet* deleted, PCommand** result) {
    // Kept clients are handed to this design when the dialog ends, so the run is refused without
    // it. On a refusal the result slot is not written.
    auto* unified = dynamic_cast<UnifiedWindow*>(window);
    if (!unified || !unified->getUnifiedDesign() || !path || !list || !added || !deleted) return 1;
    StitchClientListDialogDialog dialog(parent, window, path, maxCount, chooser, list, added, deleted, result);
    // The dialog is destroyed before the caller gets control back, so any rollback is already
    // complete by then.
    return dialog.execute() < 0 ? 1 : 0;
}
