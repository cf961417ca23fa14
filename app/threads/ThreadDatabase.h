// The program's thread database: the thread library's database, which also
// names the thread material types for the user. Windows and dialogs make
// one on the stack when they need thread data.
#pragma once
#include "althrom/ThreadDB.h"

class GThreadDB : public ThreadDB {
public:
    GThreadDB() = default;
    ~GThreadDB() override;

    // The name of a material type (1 metallic, 2 rayon, 3 cotton, 4 nylon,
    // 5 polyester; any other "Unknown"), read from the string table at each
    // call.
    static PString typeToString(const int& type);
    // The first type 1 to 5 whose name equals the text exactly; 0 when none.
    static int stringToType(const PString& text);
    // How many types there are to list (0 to 5).
    static int getNumTypes() { return 6; }
};

// Set to 1 when the thread chart dialog added threads to or cleared the
// custom chart; the needle bar clears it before it opens the dialog and
// reads it afterwards.
int& gThreadDBChanged();
