// Whole-file operations of the file library.
#pragma once
#include "besko/PString.h"

class PFile {
public:
    // 1 when a file or folder is at the path.
    static int fileExists(const PString& path);
    // Copies the file (through a temporary beside the target, moved into
    // place when complete); overwrite 0 refuses an existing target. 1 done,
    // 0 failed.
    static int copy(const PString& from, const PString& to, int overwrite);
};
