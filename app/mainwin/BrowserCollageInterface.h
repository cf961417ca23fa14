// The main program's side of the catalog viewer: the viewer library is
// loaded from the program's folder at start-up and reached through its three
// exports; before the viewer shows, the catalog database is found (asking
// for the catalog's drive when needed and remembering it); a design the user
// opens in the viewer comes back through the callback and opens in a new
// design window that saves only under a new name.
#pragma once
#include "besko/PString.h"
#include "mfc/mfc.h"
#include "pellory/Pellory.h"
#include <string>

class CBrowserCollageInterface {
public:
    CBrowserCollageInterface();
    virtual ~CBrowserCollageInterface();

    // Gives the viewer the parent window and the callback, keeping the
    // program's module state for the callback; always 0.
    int connect(HWND parent);
    // Shows the viewer when the catalog database is found: 0 when not found,
    // shown or already open; the viewer's error answer otherwise.
    int showViewer();
    // The callback the viewer calls: -1 without a record or answer; else 0
    // with the outcome in *result (20002 for any operation but 2; for 2 the
    // error number of opening the design file, 0 when opened).
    static long onViewerOperation(BrowseCDOperations op, _BrowseCDDesignInfo* info, char* text, int* result);
    // 1 when the catalog database file exists at the path the registry, the
    // default "C:\DB\TDL.DBC" or the user's chosen drive gives; writes the
    // three values when the registry had no readable path or a drive was
    // chosen.
    static int locateCatalogDatabase();
    // Asks for another catalog's folder (after one could not be reached)
    // and remembers it; whether its database file exists. Cancel changes
    // nothing.
    static bool pickCatalog();
    // The path a catalog design is shown under: the temporary file's folder
    // and the chosen file's name with ".tvx" (unified) or ".tvo".
    static PString makeCatalogDesignPath(const PString& chosen, const PString& temporary, int unified);
    // Reads the chosen catalog design: null with its bytes and whether it
    // is a unified design (else an outline one), or why it cannot be opened
    // ("is not a regular file", ...). Only a regular design file inside the
    // designs folder (links resolved) is read, without blocking on what is
    // no regular file and no larger than a design file can be.
    static const char* readCatalogDesign(const std::string& chosen, const std::string& designsFolder,
                                         std::string& bytes, int& unified);

    // Loads the viewer library from the folder (once per process; a missing
    // library is said once on standard error). Whether it is available.
    static bool loadViewer(const std::string& programFolder);
    static bool viewerAvailable();
};
