// The thread database: thread colours, brands and palettes kept in the
// thread-database folder. The folder is process-wide: set once at start-up,
// and the database is shut down once at exit.
#pragma once
#include "althrom/ThreadPalette.h"
#include "besko/PList.h"
#include "besko/PString.h"

class ThreadDB {
public:
    ThreadDB() = default;
    virtual ~ThreadDB();
    // The thread-database folder.
    virtual PString getDir() const;

    // Opens the database on the folder (again after a shut-down).
    static void setThreadDir(const PString& dir);
    // Releases the database; the folder stays known. Nonzero once shut down
    // until the folder is set again.
    static void shutdown();
    static int isShutDown();

    // The default threads: count of them (going round the list again when
    // more are asked for than it holds), or the whole list for 0 or less,
    // in place of what the palette held. Answers 0.
    static int readDefaultThreads(ThreadPalette& palette, int count);
    // Default thread i (round the list again past its end; a negative i
    // counts as 0).
    static ThreadProperty getDefaultThread(int i);

    // ---- brands and their charts ----
    // The brand's number (matched ignoring case), 0 for a name no chart has.
    static int stringToBrand(const PString& name);
    // The brand's name, "" for a number no chart has.
    static PString brandToString(int brand);
    // The names of the charts, brand 1 ("Custom") first.
    static PList<PString> getBrandsList();
    // The thread of the brand's chart with the code: 1 with it in thread, 0
    // (thread untouched) when the chart has no such code.
    static int readData(int brand, const PString& code, ThreadProperty& thread);
    // The brand's whole chart in place of the palette's threads; 0, or 1
    // for an unknown brand (the palette untouched).
    static int readData(int brand, ThreadPalette& palette);
    // Stores the thread in the custom chart at index (appended past its
    // end); 0, or 1 for a thread of another brand.
    static int writeData(const ThreadProperty& thread, int index);

    // ---- the defaults kept in the folder's "ThreadDefaults.ini" ----
    // The names of the stored palettes (section "Palettes"), in file order.
    static PList<PString> getPalettesList();
    // The chart used last and the palette new designs start from; "" when
    // none was stored (or without a folder).
    static PString getRecentUsedDB();
    static PString getDefaultPalette();
    // Store them (nothing without a folder); 1 when the file took the value.
    static int setRecentUsedDB(const PString& name);
    static int setDefaultPalette(const PString& name);
    static constexpr const char* kDefaultsFile = "ThreadDefaults.ini";
};
