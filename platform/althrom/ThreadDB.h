// The thread database: thread colours, brands and palettes kept in the
// thread-database folder. The folder is process-wide: set once at start-up,
// and the database is shut down once at exit.
#pragma once
#include "althrom/ThreadPalette.h"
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
};
