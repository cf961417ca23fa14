/*
 * Binds the global hot key table to per-process state that resetState can empty.
 */
#include "shell/HotKeys.h"
#include "core/platform.h"

namespace {
struct HotKeys {
    PHashTable<HotKeyData, HashedWord> table;
    void resetState() { table.clear(); }
};
}  // namespace

PHashTable<HotKeyData, HashedWord>& gHotKeyTable = platform::processState<HotKeys>().table;
