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
    // The name with the extension of its last component (from its last '.')
    // replaced by the given one (written with its '.'), or the extension
    // added when the last component has none. A '.' in a folder's name or a
    // leading '.' of a hidden file is not an extension.
    static PString fixname(const PString& name, const PString& extension);
};
