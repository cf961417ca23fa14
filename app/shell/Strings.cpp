#include "shell/Strings.h"
#include <algorithm>
#include <vector>

namespace shellstrings {
namespace {

struct Entry {
    int id;
    const char* text;
};

// Both tables, sorted by id; an id listed twice keeps its first text (the
// tables agree, which a test checks).
const std::vector<Entry>& stringsTable() {
    static const std::vector<Entry> t = [] {
        std::vector<Entry> v = {
#define BRIND_STRING(id, text) Entry{id, text},
#include "artwork/resources/strings.def"
#include "mainwin/resources/outbar.def"
#include "shell/resources/strings.def"
#undef BRIND_STRING
#define BRIND_MESSAGE(generic, id, text) Entry{id, text},
#include "shell/resources/messagetable.def"
#undef BRIND_MESSAGE
// The main menu's command prompts (the four empty ones have no string).
#define BRIND_PROMPT(command, id, text) Entry{id, text},
#include "mainwin/resources/prompts.def"
#undef BRIND_PROMPT
        };
        // The empty prompts name no string.
        v.erase(std::remove_if(v.begin(), v.end(), [](const Entry& e) { return e.id == 0; }), v.end());
        std::stable_sort(v.begin(), v.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
        v.erase(std::unique(v.begin(), v.end(), [](const Entry& a, const Entry& b) { return a.id == b.id; }), v.end());
        return v;
    }();
    return t;
}

}  // namespace

const char* findProgramString(int id) {
    const auto& t = stringsTable();
    auto it = std::lower_bound(t.begin(), t.end(), id, [](const Entry& e, int v) { return e.id < v; });
    return it != t.end() && it->id == id ? it->text : nullptr;
}

bool getProgramString(int id, PString& out) {
    const char* s = findProgramString(id);
    if (!s) return false;
    out = PString(s);
    return true;
}

int programStringCount() { return static_cast<int>(stringsTable().size()); }

}  // namespace shellstrings
