#include "corvane/PCommandLog.h"
#include "corrith/corrith.h"
#include "corvane/PToolWin.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include <memory>
#include <vector>

namespace {
// Generic string numbers of the log's questions.
constexpr int kWarningCaption = 1;
constexpr int kCannotUndoText = 117;
constexpr int kStitchLossText = 118;

// The caption of the log's questions: the application's name when there is
// a console application, else the generic "Warning!".
PString questionCaption() {
    if (IConsoleApp* console = getConsoleApp()) return console->getApplicationName();
    return getStringResManager()->getGeneric(kWarningCaption);
}
}  // namespace

PCommandLog::PCommandLog(PToolWin* window) : window_(window) {}

PCommandLog::~PCommandLog() {
    for (PCommand* c : commands_) delete c;
    commands_.clear();
}

// No state ever has this identity: a save point that can never come back.
constexpr uint64_t kUnreachable = UINT64_MAX;

uint64_t PCommandLog::stateId() const {
    if (length() == 0 || allUndone_) return baseState_;
    return serials_[cursor_];
}

void PCommandLog::markSaved() { saved_ = stateId(); }
void PCommandLog::markFullSaved() { fullSaved_ = stateId(); }
void PCommandLog::markUnsaved() { saved_ = fullSaved_ = kUnreachable; }
int PCommandLog::isModifiedSinceSave() const { return currentOrPendingState() != saved_ ? 1 : 0; }
int PCommandLog::isModifiedSinceFullSave() const { return currentOrPendingState() != fullSaved_ ? 1 : 0; }

// ---- cursor helpers ----
int PCommandLog::first() {
    cursor_ = 0;
    return length() > 0 ? 1 : 0;
}

int PCommandLog::next() {
    if (length() == 0) return 0;
    cursor_ = (cursor_ + 1) % length();
    return cursor_ != 0 ? 1 : 0;
}

int PCommandLog::prev() {
    if (length() == 0) return 0;
    cursor_ = cursor_ == 0 ? length() - 1 : cursor_ - 1;
    return cursor_ != 0 ? 1 : 0;
}

// The list keeps a finger on the entry last reached, so the cursor's entry is
// found in constant time while the cursor walks one step at a time.
PCommand* PCommandLog::curElement() const { return commands_[cursor_]; }

void PCommandLog::remove() {
    commands_.remove(cursor_);
    serials_.remove(cursor_);
    cursor_ = length() == 0 ? 0 : cursor_ % length();
}

void PCommandLog::remove(int index) {
    cursor_ = index;
    remove();
}

int PCommandLog::find(PCommand* c) const { return commands_.find(c); }

void PCommandLog::deleteAfterCursor() {
    // Collected first and unlinked from the end, so that each step is
    // constant time; deleted in log order, the one after the cursor first.
    std::vector<PCommand*> tail;
    for (int i = cursor_ + 1; i < length(); ++i) tail.push_back(commands_[i]);
    for (size_t k = 0; k < tail.size(); ++k) commands_.remove(length() - 1);
    while (serials_.length() > length()) serials_.remove(serials_.length() - 1);
    for (PCommand* c : tail) delete c;
}

// ---- questions ----
int PCommandLog::confirm(PCommand* c) {
    if (c->canUndo()) {
        if (c->canPreserveStcEdits()) return 1;
        PAppInterface* app = getApplication();
        IConsoleApp* console = dynamic_cast<IConsoleApp*>(app);
        PProfileWorkstationContext* ctx = console ? console->getWorkstationContext() : nullptr;
        int type = c->getStcEditWarningType();
        bool applies = !ctx || (type == 0 && ctx->getPreserveStcEditsOnOutlineEdit()) ||
                       (type == 1 && ctx->getPreserveStcEditsOnSTO()) ||
                       (type == 2 && ctx->getPreserveStcEditsOnFileOpen());
        if (!applies) return 1;

        PString caption = questionCaption();
        PString text = getStringResManager()->getGeneric(kStitchLossText);
        int answer;
        IToolApp* toolApp = app && app->isToolApp() ? dynamic_cast<IToolApp*>(app) : nullptr;
        if (toolApp)
            answer = toolApp->showStitchLossWarning(caption, text);
        else
            answer = ::MessageBox(window_ ? window_->getHWND() : nullptr, text.c_str(), caption.c_str(),
                                  MB_ICONWARNING | MB_YESNO);
        if (answer == IDNO || answer == IDCANCEL) return 0;

        int yesToAll = console ? console->getYesToAllAnswer(0) : -1;
        if (answer == yesToAll && ctx) {
            // Stop asking: the setting that caused the question is switched off.
            if (type == 0)
                ctx->setPreserveStcEditsOnOutlineEdit(0);
            else if (type == 1)
                ctx->setPreserveStcEditsOnSTO(0);
            else
                ctx->setPreserveStcEditsOnFileOpen(0);
        }
        return 1;
    }

    PMBYesNo box(window_, 0, 1);
    if (box.execute(questionCaption(), getStringResManager()->getGeneric(kCannotUndoText)) == PMessageBox::No) return 0;
    return 1;
}

void PCommandLog::refuse(PCommand* c) {
    // The refused command leaves no trace: the cursor and the all-undone flag
    // stay as they were, so commands undone before stay redoable.
    delete c;
    if (window_) window_->repaint(0);
}

// ---- the log's operations ----
void PCommandLog::add(PCommand*& command) {
    PCommand* c = command;
    if (!c) return;
    // Owned from here on; released into the list once it is appended.
    std::unique_ptr<PCommand> owner(c);

    if (!c->canLog()) {
        PWaitCursor wait(window_);
        // A change no undo can take back: no save point comes back either.
        if (c->modifiesWindow()) markUnsaved();
        c->execute();
        if (window_) window_->commandExecuted(c);
        return;
    }

    if (!confirm(c)) {
        refuse(owner.release());
        return;
    }

    // A command that cannot be undone ends the history.
    if (allUndone_ || !c->canUndo()) clearLog();
    if (length() > 0) deleteAfterCursor();

    commands_.add(owner.release());
    serials_.add(++lastSerial_);
    cursor_ = length() - 1;
    allUndone_ = 0;

    PWaitCursor wait(window_);
    if (!c->execute()) {
        remove(length() - 1);
        delete c;
        cursor_ = length() == 0 ? 0 : length() - 1;
        allUndone_ = length() == 0 ? 1 : 0;
        return;
    }
    if (window_) window_->commandExecuted(c);
    if (!c->canUndo()) {
        // It turned out not to be undoable once done: nothing before it can be
        // undone either, so the whole history ends here.
        clearLog();
        return;
    }
    if (limit_ != -1 && length() > limit_) {
        // Undoing everything now stops at the state after the oldest.
        PCommand* oldest = commands_[0];
        commands_.remove(0);
        baseState_ = serials_[0];
        serials_.remove(0);
        delete oldest;
    }
    cursor_ = length() == 0 ? 0 : length() - 1;
    if (length() == 0) allUndone_ = 1;
}

int PCommandLog::undo() {
    if (length() == 0 || allUndone_) return 0;
    PWaitCursor wait(window_);
    PCommand* c = curElement();
    bool firstEntry = cursor_ == 0;
    // The window is told before the revert and already sees the state that a
    // successful undo leaves: no more undos once the first entry goes.
    if (firstEntry) allUndone_ = 1;
    pending_ = true;
    pendingState_ = firstEntry ? baseState_ : serials_[cursor_ - 1];
    if (window_) window_->commandUndone();
    pending_ = false;
    if (!c->undo()) {
        if (firstEntry) {
            // The command is still in effect: it does not count as undone,
            // and a window that took it for undone hears that it is not.
            allUndone_ = 0;
            if (window_) window_->commandExecuted(c);
        }
        return 0;
    }
    return prev();
}

int PCommandLog::execute() {
    if (length() == 0) return 0;
    if (cursor_ == length() - 1 && !allUndone_) return 0;
    PWaitCursor wait(window_);
    int oldCursor = cursor_;
    int oldAllUndone = allUndone_;
    allUndone_ = 0;
    next();
    PCommand* c = curElement();
    int result = c->execute();
    if (result) {
        if (window_) window_->commandExecuted(c);
        return result;
    }
    // The command did not take effect: it stays the next one to redo.
    cursor_ = oldCursor;
    allUndone_ = oldAllUndone;
    return result;
}

int PCommandLog::moreUndos() const { return length() > 0 && !allUndone_ ? 1 : 0; }

int PCommandLog::moreRedos() const { return length() > 0 && (cursor_ != length() - 1 || allUndone_) ? 1 : 0; }

void PCommandLog::clearLog() {
    // The state in effect stays; it is now the one with nothing to undo.
    baseState_ = stateId();
    for (PCommand* c : commands_) delete c;
    commands_.clear();
    serials_.clear();
    cursor_ = 0;
    allUndone_ = 1;
}
