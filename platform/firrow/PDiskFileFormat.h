// The file formats the format library tells apart, one code each.
#pragma once

enum PDiskFileFormat : int {
    PDFF_DST = 1,  // 512-byte text header, 3-byte ternary records
    PDFF_EXP = 2,  // no header, 2-byte records with 0x80 escapes
    PDFF_Condensed = 5,
    PDFF_Proel = 18,
    PDFF_Saurer = 19,
    PDFF_StitchContainer = 31,  // TVS
    PDFF_TVX = 32,
    PDFF_TVO = 33,
    PDFF_MachineFile = 36,
    PDFF_OutlineA = 39,
    PDFF_OutlineB = 40,
    PDFF_OutlineC = 48,
    PDFF_None = 60,
};
