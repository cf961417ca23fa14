// The contour-tree conversion library: an outside program's tree of outline
// records becomes a contour tree for automatic digitizing. Its one export is
// marked with FENNICK_API; everything else stays inside the library.
//
// The records come as one image of bytes in little-endian order, laid out as
// in a 32-bit process; each pointer field holds the offset of what it points
// to within the image, 0 for none.
//   outline record, 60 bytes:  0 kind (int32; 1 marks a frame), 4 first child
//     link, 32 record value (int32), 48 colour value (uint32: byte 48 blue,
//     49 green, 50 red), 52 point count (int32), 56 point array
//   child link, 8 bytes:       0 child record (0 skips the link), 4 next link
//   point, 16 bytes:           0 x, 8 y (IEEE doubles)
// A record's outline is a closed chain of cubic segments over 3n + 1 points,
// neighbours sharing an end point.
#pragma once
#include <cstdint>

#define FENNICK_API __attribute__((visibility("default")))

class PADCTree;

extern "C" {
// The tree of the record at offset root within the image (length bytes),
// each record an element placed under its holder, children in link order: a
// new tree that the caller destroys, or null for a null root and for an image
// that is no tree of records (a part outside the image, a record or link
// reached twice, more records, links or points than the image has room for).
// Reads nothing outside the image and keeps nothing.
FENNICK_API PADCTree* fennick_cnvPwCtreeToPAD(const uint8_t* image, uint32_t length, uint32_t root);
}
