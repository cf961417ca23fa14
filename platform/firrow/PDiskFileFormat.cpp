/*
 * Answers questions about a disk file format code from one table, searched from the top; a code
 * without a row has no extension, holds no format and is its own family.
 */
#include "firrow/PDiskFileFormat.h"
#include <cstring>

namespace {

struct Row {
    int code;
    const char* extension;  // the machine file's; null for a design file
    bool holdsFormat;
};

// One row per code that the library treats specially, in code order.
constexpr Row kRows[] = {
    {PDFF_VRW, ".VRW", false},         {PDFF_BAR, ".BAR", false},       {PDFF_EXP, ".EXP", false},
    {PDFF_ZSK, ".ZSK", false},         {PDFF_Condensed, nullptr, true}, {PDFF_VRW2, ".VRW", false},
    {PDFF_VRW3, ".VRW", false},        {PDFF_BAR2, ".BAR", false},      {PDFF_ZSK2, ".ZSK", false},
    {PDFF_DST, ".DST", false},         {PDFF_BAR3, ".BAR", false},      {PDFF_StitchContainer, ".TVS", true},
    {PDFF_TVX, nullptr, true},         {PDFF_TVO, nullptr, true},       {PDFF_TVO92, nullptr, true},
    {PDFF_MachineFile, nullptr, true}, {PDFF_OutlineA, nullptr, true},  {PDFF_OutlineB, nullptr, true},
    {PDFF_OutlineC, nullptr, true},
};

const Row* find(int code) {
    for (const Row& r : kRows)
        if (r.code == code) return &r;
    return nullptr;
}

}  // namespace

const char* machineFileExtension(int diskFileFormat) {
    const Row* r = find(diskFileFormat);
    return r ? r->extension : nullptr;
}

bool holdsMachineFormat(int diskFileFormat) {
    const Row* r = find(diskFileFormat);
    return r && r->holdsFormat;
}

int machineFamily(int diskFileFormat) {
    const Row* r = find(diskFileFormat);
    // PDFF_StitchContainer has an extension but holds its format inside, so it leaves here as its
    // own family.
    if (!r || !r->extension || r->holdsFormat) return diskFileFormat;
    // Relies on the order of the rows: for PDFF_BAR3 the first row with ".BAR" is PDFF_BAR, which
    // is returned. A row put above it with the same extension would change the family of all
    // three.
    for (const Row& first : kRows)
        if (first.extension && !first.holdsFormat && std::strcmp(first.extension, r->extension) == 0) return first.code;
    return diskFileFormat;
}
