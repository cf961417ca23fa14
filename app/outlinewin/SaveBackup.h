// Copies of the files a save changes besides the file it writes. The file a
// save writes is replaced safely, whole or not at all, and needs no copy; a
// save that writes several files that must change together (a design file
// and the picture files it names) keeps a copy of each other file it
// replaces, so that a failure puts them back and the files still agree.
// The copies live in the temporary folder for the save only; those a killed
// save left are removed at the next start.
#pragma once
#include <memory>
#include <string>
#include <vector>

class SaveBackup {
public:
    SaveBackup() = default;
    ~SaveBackup();
    SaveBackup(const SaveBackup&) = delete;
    SaveBackup& operator=(const SaveBackup&) = delete;

    // Notes the file at path (a host path) before the save replaces it: a
    // copy of it when it exists; when nothing is there, a failure removes
    // what the save made. False when the file exists and no copy could be
    // made (the temporary folder full or unusable): a failure then leaves
    // the new file and says so.
    bool keep(const std::string& path);
    // A failed save: every kept file is put back and every file the save
    // made where there was none is removed. Answers one line for each file
    // that could not be put back, saying where its old content is kept.
    std::vector<std::string> restore();
    // The save succeeded: the copies go.
    void drop();

    // Removes the copies that saves of this user left when their process
    // was killed before this one started; answers how many went.
    static int removeStale();

private:
    struct Kept {
        std::string path, copy;  // copy empty: there was no file
        bool existed = false;
    };
    std::vector<Kept> kept_;
};
