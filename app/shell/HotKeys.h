// The program's system-wide hot keys: one table for the whole program, keyed
// by the hot key's 16-bit identifier.
#pragma once
#include "besko/HashedWord.h"
#include "besko/PHashTable.h"
#include "kestrow/PEvent.h"

struct HotKeyData {
    // The event to deliver when the key is pressed; it names the window that
    // registered the key.
    PEvent event;
    // That window's handle at registration, to tell whether it still exists.
    HWND window = nullptr;
};

// 211 buckets; an identifier present already keeps its entry. Emptied
// between tests.
extern PHashTable<HotKeyData, HashedWord>& gHotKeyTable;
