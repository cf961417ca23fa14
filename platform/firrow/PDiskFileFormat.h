// The file formats the format library tells apart, one code each, and the
// machine file extension of each machine code.
#pragma once

enum PDiskFileFormat : int {
    PDFF_VRW = 0,  // Varrowe machine files, three generations
    PDFF_BAR = 1,  // Barudan machine files, three generations
    PDFF_EXP = 2,  // no header, 2-byte records with 0x80 escapes
    PDFF_ZSK = 3,  // ZSK machine files, two generations
    PDFF_Condensed = 5,
    PDFF_VRW2 = 6,
    PDFF_VRW3 = 15,
    PDFF_BAR2 = 16,
    PDFF_ZSK2 = 17,
    PDFF_Proel = 18,
    PDFF_Saurer = 19,
    PDFF_DST = 20,  // 512-byte text header, 3-byte ternary records
    PDFF_BAR3 = 21,
    PDFF_JEF = 23,              // 116-byte head, the threads, 2-byte records with y downward
    PDFF_StitchContainer = 31,  // TVS
    PDFF_TVX = 32,
    PDFF_TVO = 33,
    PDFF_TVO92 = 34,
    // The five generations of one pattern, told apart by the save dialog's
    // descriptions.
    PDFF_PES1 = 41,
    PDFF_PES2 = 42,
    PDFF_PES4 = 44,
    PDFF_PES5 = 45,
    PDFF_PES6 = 46,
    PDFF_MachineFile = 36,
    PDFF_OutlineA = 39,
    PDFF_OutlineB = 40,
    PDFF_OutlineC = 48,
    PDFF_None = 60,
};

// The machine file extension of a machine code (".VRW", ".BAR", ".EXP",
// ".ZSK", ".DST", ".TVS"); null for a code that has none.
const char* machineFileExtension(int diskFileFormat);
// Whether a design file of that code stores its machine format inside (the
// design containers and outline files), so that any machine format suits it.
bool holdsMachineFormat(int diskFileFormat);
// The family of a machine code: the first code of its extension (PDFF_VRW2
// belongs to PDFF_VRW); the code itself when it has no extension.
int machineFamily(int diskFileFormat);
