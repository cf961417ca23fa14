// The product's temporary folder, which outlives a run (a failure report
// waits there for the next attempt), and temporary file names.
#pragma once
#include "besko/PString.h"

class PTemporaryFileServices {
public:
    // Fills the buffer with the product's temporary folder, ending in '/':
    // a folder of the user's own under the system's temporary folder
    // ($TMPDIR or /tmp), made private on first use. Answers the length, 0
    // when it cannot be had or does not fit.
    static int _getProductTempPath(int size, char* buffer);
    // A new empty file in the program's private temporary folder whose name
    // starts with the prefix; empty when none can be made.
    static PString _getTemporaryFileName(const PString& prefix);
};
