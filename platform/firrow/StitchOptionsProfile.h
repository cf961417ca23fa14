// A machine format's file: one section "Machine Format" holding every field
// of StitchOptions, in the order of StitchOptions.def, through the platform's
// profile code.
#pragma once
#include "besko/PString.h"
#include "firrow/StitchOptions.h"

class StitchOptionsProfile {
public:
    static constexpr const char* kSection = "Machine Format";
    // The largest format file read; a larger one is refused.
    static constexpr long kMaxFileBytes = 64 * 1024;

    explicit StitchOptionsProfile(const PString& path) : path_(path) {}

    // Reads the file into options: 0; 2 when it does not exist, 13 when it is
    // not a regular file of at most kMaxFileBytes or has no format section.
    // Fields the file lacks or cannot read keep their defaults; options is
    // only written on success.
    int loadOptions(StitchOptions& options) const;
    // Writes every field to a new file beside the old one, then moves it into
    // place, so the old file stays whole when writing fails: 0, or the
    // system's error number (never 0 on failure).
    int saveOptions(const StitchOptions& options) const;

private:
    PString path_;
};
