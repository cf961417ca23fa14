// The program's own string table: the English texts that the program carries
// itself and that a language resource file replaces. Built once from
// resources/strings.def and resources/messagetable.def.
#pragma once
#include "besko/PString.h"

namespace shellstrings {

// The program's text of a string id; false (and `out` untouched) when the
// program has no such string.
bool getProgramString(int id, PString& out);
// The text, or null when there is none. The pointer lives for the process.
const char* findProgramString(int id);
// How many distinct string ids the program carries.
int programStringCount();

}  // namespace shellstrings
