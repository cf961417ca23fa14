#include "HotKeys.h"
#include "platform.h"

PHashTable<HotKeyData, HashedWord> gHotKeyTable;

namespace {
struct Init {
    Init() { platform::onReset([] { gHotKeyTable.clear(); }); }
};
Init initOnce;
} // namespace
