// The message table: the window library and the other in-house libraries name
// many of their texts by a generic string number (0 to 258) of their own; the
// program owns those texts and maps each number to one of its string ids, so
// the texts follow the language resource file.
#pragma once
#include "besko/PHashTable.h"

class MessageTable {
public:
    // One row of the table: generic number, the program's string id, and the
    // English text of that id in the program's own strings.
    struct Row {
        int generic;
        int stringId;
        const char* english;
    };
    static constexpr int kEntries = 259;
    // Numbers from 0 up to (not including) this one are looked up.
    static constexpr int kLimit = 260;

    // The rows in ascending generic number.
    static const Row* rows();
    static int rowCount();

    // Inserts every row; inserting again changes nothing.
    void fill();
    // The string id of a generic number; -1 below 0, at kLimit or above, or
    // without an entry.
    int getMessageStringId(int generic) const;
    int length() const { return table_.length(); }

private:
    PHashTable<unsigned, PHashInt> table_;
};

// The filled table of the process (made on first use, read-only afterwards,
// so any thread may ask it).
const MessageTable& programMessageTable();

// Makes the window library's string-resource manager answer generic numbers
// through the program's message table.
void installMessageTable();
