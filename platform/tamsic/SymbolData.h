// The program's symbol list: the names of the symbol files (".sym") of the
// symbol folder, which the symbol settings offer.
#pragma once
#include "besko/PString.h"
#include <vector>

class PSymbolData {
public:
    // Reads the folder's list again: the base names of its ".sym" files
    // (extension in any case), sorted; an unreadable folder gives none.
    // Answers the number of symbols.
    int init(const PString& folder) const;
    // The names of the last init, in order.
    std::vector<PString> getNames() const;
    // The folder of the last init.
    PString getFolder() const;
};
// The one list (process state: empty at every test reset).
extern const PSymbolData gSymbolData;
