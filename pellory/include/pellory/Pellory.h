// The catalog viewer's call protocol: the record host and viewer exchange, the
// operation and result codes, and the library's three exports.
#pragma once
#include "pellory/PelloryApi.h"
#include "win32/wintypes.h"
#include <cstddef>
#include <cstdint>

// The operations one side asks of the other, passed by value as 32 bits.
enum BrowseCDOperations : int32_t {
    BrowseCDShowViewer = 1,  // host to viewer: show the viewer window
    BrowseCDOpenDesign = 2,  // viewer to host: open the design whose file path is passed
};

// Results across the boundary besides 0 (success) and -1 (failure).
enum : long {
    PELLORY_NO_HOST_CALLBACK = 20001,     // no host callback has been registered
    PELLORY_NOT_SUPPORTED = 20002,        // the receiver does not support the operation
    PELLORY_CATALOG_UNAVAILABLE = 20003,  // the catalog cannot be reached: the viewer said why and closed
};

// One catalog design as it crosses the boundary: 2640 bytes, little-endian,
// byte-packed, zero-filled by whoever creates it; every byte not named is
// reserved and stays zero. Texts are zero-terminated within their 256 bytes.
#pragma pack(push, 1)
struct _BrowseCDDesignInfo {
    char szText[256];         // returned re-terminated by PerformPelloryOperation
    char szDesignName[256];   // the design's file name stem as the catalog stores it
    char szDescription[256];  // the design's description
    uint8_t reserved1[1792];
    int32_t lStitchCount;  // the stitch count as the catalog stores it
    uint8_t reserved2[12];
    int32_t lHeight;  // height in tenths of a millimetre, truncated toward zero
    int32_t lWidth;   // width in tenths of a millimetre, truncated toward zero
    uint8_t reserved3[12];
    uint32_t dwStatus;  // the catalog's status value with its low 16 bits cleared
    uint8_t reserved4[40];
};
#pragma pack(pop)
static_assert(sizeof(_BrowseCDDesignInfo) == 2640);
static_assert(offsetof(_BrowseCDDesignInfo, szText) == 0);
static_assert(offsetof(_BrowseCDDesignInfo, szDesignName) == 256);
static_assert(offsetof(_BrowseCDDesignInfo, szDescription) == 512);
static_assert(offsetof(_BrowseCDDesignInfo, reserved1) == 768);
static_assert(offsetof(_BrowseCDDesignInfo, lStitchCount) == 2560);
static_assert(offsetof(_BrowseCDDesignInfo, reserved2) == 2564);
static_assert(offsetof(_BrowseCDDesignInfo, lHeight) == 2576);
static_assert(offsetof(_BrowseCDDesignInfo, lWidth) == 2580);
static_assert(offsetof(_BrowseCDDesignInfo, reserved3) == 2584);
static_assert(offsetof(_BrowseCDDesignInfo, dwStatus) == 2596);
static_assert(offsetof(_BrowseCDDesignInfo, reserved4) == 2600);

// The host's callback: (operation, record, path, result). For operation 2 the
// path is a 256-byte zero-filled buffer holding the design file's full path.
// It answers -1 when the record or the result is missing, else 0 with the
// outcome in *result (20002 for an operation it does not support).
typedef long (*PelloryHostCallback)(BrowseCDOperations operation, _BrowseCDDesignInfo* record, char* path, int* result);

extern "C" {
// Attaches the host's main window to the viewer's application (detaching one
// attached before); always 0.
PELLORY_API long SetPelloryParentHWND(HWND parent);
// Registers the host's callback, replacing the previous one; a null callback
// restores the default, which opens nothing and answers 20001; always 0.
PELLORY_API long SetPelloryInterface(PelloryHostCallback callback);
// Performs an operation the host asks for. A non-empty design name in the
// record is trimmed, upper-cased and written back (at most 254 characters);
// the record's text field comes back zero-terminated within 255 bytes.
// Operation 1 shows the viewer (0, or -1 with *result -1 when its window
// cannot be made; result must then be valid); any other answers 20002 with
// *result untouched. record and text may be null.
PELLORY_API long PerformPelloryOperation(BrowseCDOperations operation, _BrowseCDDesignInfo* record, char* text,
                                         int* result);
}
