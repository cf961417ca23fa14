// Reading a condensed stitch file back into outlines: the records a
// condensed export writes become the segments they stand for.
#pragma once
#include <cstddef>
#include <cstdint>

class UnifiedDesign;

namespace halvane {

// What one conversion made of a file.
struct CondensedImportReport {
    int segments = 0;
    // Records no rule knows (a partial record at the end among them): left
    // out, and said in the import's message.
    int unknownRecords = 0;
};

// The records as segments added to the design, in file order: runs of
// points become runs; a fill of rungs (87 1A) or a column (87 07 04) a
// satin fill between its two rails; a complex-fill block a complex fill of
// its boundaries; trims (87 0D) end the segment with a trim; colour changes
// (87 2D) move to the next needle; density and stitch-length records
// become the following segments' settings. Points are taken in design
// units of unit factor 1, tenths of a millimetre (a file unit is 1/6 of
// one).
CondensedImportReport readCondensedRecords(const uint8_t* bytes, size_t size, UnifiedDesign& design);

// The report of the last cndtokwk conversion.
CondensedImportReport lastCondensedImport();

}  // namespace halvane
