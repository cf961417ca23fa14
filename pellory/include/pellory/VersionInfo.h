// The version block of the running program (the host): seven named fields
// that give the viewer's window and About box the host product's name.
#pragma once
#include <memory>
#include <string>
#include <vector>

class CVersionInfo {
public:
    enum Field {
        CompanyName,
        FileVersion,
        FileDescription,
        InternalName,
        LegalCopyright,
        ProductName,
        ProductVersion,
        FieldCount
    };
    // Reads the running program's block at once and becomes the current
    // version information (until it is destroyed).
    CVersionInfo();
    ~CVersionInfo();
    CVersionInfo(const CVersionInfo&) = delete;
    CVersionInfo& operator=(const CVersionInfo&) = delete;
    // The field 0 to 6; empty for any other index or a field the block lacks.
    std::string GetField(int index) const;

private:
    std::string fields_[FieldCount];
    std::vector<char> block_;  // empty when the program has no block
};

// The field of the current version information; empty when there is none.
std::string GetVersionField(int index);
