// Temporary files of the program: names in a private folder of the process
// (made on first use, removed when the process ends).
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"

class PTemporaryFileManager {
public:
    // prefix: the start of every name; removeFiles: nonzero to delete the
    // files this manager named when it is destroyed.
    PTemporaryFileManager(const PString& prefix, int removeFiles);
    ~PTemporaryFileManager();
    PTemporaryFileManager(const PTemporaryFileManager&) = delete;
    PTemporaryFileManager& operator=(const PTemporaryFileManager&) = delete;

    // A path no other has: the prefix, a number and the extension (".doz").
    // reserve: nonzero creates the empty file at once. Empty when no name can
    // be made.
    PString getFilePathWithExtension(const PString& extension, int reserve);

    // The private folder, ending in '/'; empty when it cannot be made.
    static PString getTempFolder();

private:
    PString prefix_;
    int removeFiles_;
    PList<PString> files_;
};

// The program's side of the temporary-file service: the product whose
// temporary files these are. Its name begins the name of the private folder
// when it is given before the folder is first used.
class PTemporaryFileServices {
public:
    static void setProductName(const PString& name);
    static PString getProductName();
    // Fills the buffer with the product's temporary folder, ending in '/':
    // a folder of the user's own under the system's temporary folder
    // ($TMPDIR or /tmp), made private on first use, that outlives a run (a
    // failure report waits there for the next attempt). Answers the length,
    // 0 when it cannot be had or does not fit.
    static int _getProductTempPath(int size, char* buffer);
    // A new empty file in the program's private temporary folder whose name
    // starts with the prefix; empty when none can be made.
    static PString _getTemporaryFileName(const PString& prefix);
    // A new empty file of the program's own, reserved for the caller; empty
    // when none can be made.
    static PString reserveTempFile();
    // Removes this user's private folders of the product whose process no
    // longer runs (one that failed and could not clean up), with everything
    // in them; a folder of a running process, another user's, a link, or one
    // that does not name its process is left. Answers how many went.
    static int removeStaleFolders();
};
