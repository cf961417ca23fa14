// The thread database: thread colours, brands and palettes kept in the
// thread-database folder. The folder is process-wide: set once at start-up,
// and the database is shut down once at exit. The shipped charts are
// read-only chart files (althrom/ThreadChartFile.h) in the chart folder, one
// per brand, named "<brand name>.tdb"; the custom chart (brand 1) is the file
// "Custom.tdb" in the thread-database folder, read when first needed and
// rewritten whole, by a safe write, at every change.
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

    // The folder of the shipped charts' files.
    static void setChartDir(const PString& dir);
    static PString getChartDir();

    // What the operations that change the custom chart answer.
    enum : int {
        kSaved = 0,     // the chart and its file hold the change
        kRefused = 1,   // not a custom thread, or no such thread: nothing changed
        kNotSaved = 2,  // the file could not be written: chart and file as they were
    };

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
    // for an unknown brand (the palette untouched), or 2 when the chart's
    // file cannot be read whole (the palette then empty; getChartError says
    // why). A chart whose file is missing is empty.
    static int readData(int brand, ThreadPalette& palette);
    // Why the last chart that could not be read was refused: its file and
    // the reason; empty when every chart read so far was whole.
    static PString getChartError();
    // Stores the thread in the custom chart at index (appended past its
    // end): kSaved, kRefused for a thread of another brand, kNotSaved.
    static int writeData(const ThreadProperty& thread, int index);
    // Appends the custom thread to the custom chart: kSaved, kRefused for a
    // thread of another brand, kNotSaved.
    static int addThread(const ThreadProperty& thread);
    // Deletes the custom thread at index, whose code it must be; the last
    // thread takes its place: kSaved, kRefused, kNotSaved.
    static int deleteData(const PString& code, int index);
    // Empties the custom chart: kSaved or kNotSaved.
    static int clearDataBase();
    static constexpr const char* kCustomFile = "Custom.tdb";
    static constexpr const char* kChartExtension = ".tdb";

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
