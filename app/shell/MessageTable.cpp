/*
 * Builds a constant array from the rows of messagetable.def, checks it at compile time and copies
 * it into a hash table on first use. The installed callback looks numbers up in that one shared
 * table, so installing it does not yet fill anything.
 */
#include "shell/MessageTable.h"
#include "kestrow/PStringResManager.h"

namespace {
constexpr MessageTable::Row kRows[] = {
#define BRIND_MESSAGE(generic, id, text) {generic, id, text},
#include "shell/resources/messagetable.def"
#undef BRIND_MESSAGE
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == MessageTable::kEntries, "one row per generic number");

// Fails the build on a gap, duplicate or swapped row, since each row's number must equal its
// index.
constexpr bool rowsAreNumbered() {
    for (int i = 0; i < MessageTable::kEntries; ++i)
        if (kRows[i].generic != i || kRows[i].stringId < 0) return false;
    return true;
}
static_assert(rowsAreNumbered(), "rows 0..258 in order, each with a string id");
}  // namespace

const MessageTable::Row* MessageTable::rows() { return kRows; }
int MessageTable::rowCount() { return kEntries; }

void MessageTable::fill() {
    for (const Row& r : kRows) table_.insert(static_cast<unsigned>(r.stringId), PHashInt(r.generic));
}

int MessageTable::getMessageStringId(int generic) const {
    // 259 passes this test but has no row, so the lookup below answers -1 for it.
    if (generic < 0 || generic >= kLimit) return -1;
    unsigned id = 0;
    if (!table_.find(PHashInt(generic), id)) return -1;
    return static_cast<int>(id);
}

const MessageTable& programMessageTable() {
    static const MessageTable t = [] {
        MessageTable m;
        m.fill();
        return m;
    }();
    return t;
}

void installMessageTable() {
    getStringResManager()->setMessageTable(
        [](int generic) { return programMessageTable().getMessageStringId(generic); });
}
