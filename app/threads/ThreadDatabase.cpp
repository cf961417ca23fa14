/*
 * Translates between material type numbers and their names in the string table, and holds the flag
 * for a changed custom chart.
 */
#include "threads/ThreadDatabase.h"
#include "core/platform.h"
#include "kestrow/PStringResManager.h"

namespace {
constexpr int kUnknown = 1401;
// The name's string id per type 1 to 5.
constexpr int kTypeNames[] = {1397, 1398, 1399, 1400, 2577};
}  // namespace

GThreadDB::~GThreadDB() = default;

namespace {
struct ChangedFlag {
    int changed = 0;
};
}  // namespace

int& gThreadDBChanged() { return platform::processState<ChangedFlag>().changed; }

PString GThreadDB::typeToString(const int& type) {
    // Types count from 1 and the table from 0, so type 5 reads entry 4.
    int id = type >= 1 && type <= 5 ? kTypeNames[type - 1] : kUnknown;
    return getStringResManager()->get(id);
}

int GThreadDB::stringToType(const PString& text) {
    // Compares with the current string table's names, so text from another language may give 0.
    for (int type = 1; type <= 5; ++type)
        if (typeToString(type) == text) return type;
    return 0;
}
