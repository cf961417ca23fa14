// A profile: one INI file read and written with the Windows semantics.
#pragma once
#include "besko/PList.h"
#include "besko/PString.h"

// Holds only the path, so making a profile neither opens nor creates a file. Names of sections and
// keys ignore case, and the first section of a name is the one read. The int results of the
// setters and deletions are 1 for done and 0 for failed.
class PProfile {
public:
    explicit PProfile(const PString& path = PString()) : path_(path) {}
    const PString& getPath() const { return path_; }
    // Touches no file; later calls simply work on the new path.
    void setPath(const PString& p) { path_ = p; }

    int getIntVal(const PString& section, const PString& key, int dflt) const;
    double getDoubleVal(const PString& section, const PString& key, double dflt) const;
    // At most length-1 characters.
    PString getString(const PString& section, const PString& key, const PString& dflt, int length = 256) const;
    int setIntVal(const PString& section, const PString& key, int value);
    int setDoubleVal(const PString& section, const PString& key, double value);
    int setString(const PString& section, const PString& key, const PString& value);
    int hasKey(const PString& section, const PString& key) const;
    PList<PString> getSectionNames() const;
    int deleteSection(const PString& section);
    int deleteKey(const PString& section, const PString& key);

private:
    PString path_;
};
