// The head of the design container every design format of the library is
// written in: magic "BRDZ", the container version and the disk file format
// of the design inside, as 32-bit little-endian integers. The design model
// writes and reads the rest.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr char kDesignContainerMagic[4] = {'B', 'R', 'D', 'Z'};
constexpr int32_t kDesignContainerVersion = 18;
// Older versions still read: 2 kept lettering without its text, 2 and 3
// kept no backdrop, 2 to 4 no user style, setting levels, effects or laser
// work areas, 2 to 5 no frames, 2 to 6 no backdrop picture inside the file
// and no folder the hoop was chosen from, 2 to 7 no thread types, 2 to 8
// no settings of the segments' stitch clients, 2 to 9 none of the clients'
// hand edits, 2 to 10 only three options of the machine format, 2 to 11 no
// split laser patterns, 2 to 12 of lettering's settings only its texts and
// height, 2 to 13 no lettering font, 2 to 14 no laser chart (a design
// whose chart holds only the defaults is still written as 14), 2 to 15 no
// elements (a design without elements is still written as 15 or 14), 2 to
// 16 no sequin proportional flag or angle of the stitches (a design whose
// stitches carry neither is still written as 16 or before), 2 to 17 none of
// the header fields a save adds (segment count, first and last stitch,
// orientation, kind, sizes, base density: a header without them is still
// written as 17 or before).
constexpr int32_t kDesignContainerOldestVersion = 2;
constexpr size_t kDesignContainerHeadSize = 12;
// The largest design file the readers take; a larger one is refused unread.
// A stitch takes 40 bytes in the file, so this holds designs of some one and
// a half million stitches, as large as the machine files it is made from.
constexpr size_t kDesignContainerMaxFileSize = 64 * 1024 * 1024;

// The disk file format named by a container's head; -1 when the bytes do
// not begin with a container head of a version this library reads.
int readDesignContainerFormat(const uint8_t* bytes, size_t size);
