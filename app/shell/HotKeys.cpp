#include "shell/HotKeys.h"
#include "core/platform.h"

PHashTable<HotKeyData, HashedWord> gHotKeyTable;

namespace {
struct Init {
    Init() {
        platform::onReset([] { gHotKeyTable.clear(); });
    }
};
Init initOnce;
}  // namespace
