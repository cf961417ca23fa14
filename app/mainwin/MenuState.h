// The main menu kept in step with the active design window: the kinds of its
// pop-ups, the prompt of each command on the status line, and what the
// pop-up update reads of the world outside the main window.
#pragma once
#include "besko/PHashTable.h"
#include "besko/PString.h"

class PMenu;

// The kinds of the main menu's pop-ups, -1 for none of them.
enum MainMenuPopupKind {
    kNoPopup = -1,
    kFilePopup = 0,
    kEditPopup,
    kSegmentPopup,
    kViewPopup,
    kToolsPopup,
    kImagePopup,
    kCatalogPopup,
    kWindowPopup,
    kHelpPopup
};

// The kind of a pop-up, told by the first of its own items that belongs to
// one kind, else by the items of its nested pop-ups.
int getMainMenuPopupKind(const PMenu& popup);

// A command id as a key of the maker's hash table: its hash is its value.
class PHashedInt {
public:
    PHashedInt(unsigned v = 0) : v_(v) {}
    long hash() const { return static_cast<long>(v_); }
    unsigned value() const { return v_; }
    bool operator==(const PHashedInt& o) const { return v_ == o.v_; }

private:
    unsigned v_;
};

// The program-wide prompt table: a command id's status-line prompt. Empty
// until the main window's set-up fills it; the texts are copies.
using CommandPromptTable = PHashTable<PString, PHashedInt>;
CommandPromptTable& commandPrompts();

// The string id of each command's prompt (0 for the commands whose prompt
// is empty), in the table's order, for whoever supplies the texts.
struct CommandPrompt {
    unsigned short command;
    int stringId;
    const char* text;
};
const CommandPrompt* commandPromptList(int& count);
