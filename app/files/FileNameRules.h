// The rules by which the file dialogs match names to their filters: which
// filter an extension belongs to, the extension a saved name is given, and
// the quoted names of a multiple selection.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"

// The 1-based index of the first filter whose pattern (positions 1, 3, 5 ...
// of the description/pattern list) has the path's extension, compared
// without regard to case; -1 when the path has no extension or no filter
// has it.
int findFilterIndexByExtension(const PString& path, const PList<PString>& filters);

// Gives the name the selected filter's extension (".DST", ".Z??"): 0 done
// or left as it is because its own extension belongs to a filter of the
// list; -2 for an all-files filter and -1 for a name too long to take it,
// the name unchanged in both.
int applyFilterExtension(PString& name, const PString& extension, const PList<PString>& filters);

// Nonzero when the text holds a "*" or "?".
int hasWildcard(const PString& text);

// The next double-quoted name of the text ("a.dst" "b.dst"): a text starts
// a walk, null continues it; null when no name is left. The answer is a new
// array the caller releases with delete[].
char* nextQuotedName(const char* text);
