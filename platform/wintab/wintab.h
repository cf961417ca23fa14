// Digitizing tablets through the tablet library "wintab32", loaded by name
// (win32/module.h). A workstation without a tablet has no such library. Tests
// install a scripted tablet: its contexts take queued packets, and each
// packet is announced to the window of the context on top of the overlap
// order with WT_PACKET (serial number, context).
//
// A running program has the library when PLATFORM_TABLET names a source of
// packets: a named pipe (mkfifo) another program writes to, or a file. The
// source holds packets one after another, each 12 bytes little-endian as
// TabletPacket: buttons (bit n pressed: button n), X, Y (thousandths of an
// inch from the tablet's lower-left corner). A packet is taken from the
// source only while some context is enabled, and goes to the one on top, as
// a queued packet does; a pipe is read for as long as the program runs,
// whoever writes to it, a file to its end.
#pragma once
#include "win32/wintypes.h"
#include <cstdint>
#include <string>
#include <vector>

typedef struct TabletContext* HCTX;
typedef DWORD WTPKT;
typedef LONG FIX32;

// A tablet context as the library describes and opens it: 172 bytes, the
// fields in this order, no padding.
struct LOGCONTEXTA {
    char lcName[40];
    UINT lcOptions;
    UINT lcStatus;
    UINT lcLocks;
    UINT lcMsgBase;
    UINT lcDevice;
    UINT lcPktRate;
    WTPKT lcPktData;
    WTPKT lcPktMode;
    WTPKT lcMoveMask;
    DWORD lcBtnDnMask;
    DWORD lcBtnUpMask;
    LONG lcInOrgX;
    LONG lcInOrgY;
    LONG lcInOrgZ;
    LONG lcInExtX;
    LONG lcInExtY;
    LONG lcInExtZ;
    LONG lcOutOrgX;
    LONG lcOutOrgY;
    LONG lcOutOrgZ;
    LONG lcOutExtX;
    LONG lcOutExtY;
    LONG lcOutExtZ;
    FIX32 lcSensX;
    FIX32 lcSensY;
    FIX32 lcSensZ;
    BOOL lcSysMode;
    int lcSysOrgX;
    int lcSysOrgY;
    int lcSysExtX;
    int lcSysExtY;
    FIX32 lcSysSensX;
    FIX32 lcSysSensY;
};
static_assert(sizeof(LOGCONTEXTA) == 172, "a tablet context is 172 bytes");

// One packet of a context whose packet data is buttons, X and Y, all
// absolute: 12 bytes.
struct TabletPacket {
    DWORD pkButtons;
    LONG pkX;
    LONG pkY;
};
static_assert(sizeof(TabletPacket) == 12, "a tablet packet is 12 bytes");

enum : UINT { WTI_DEFCONTEXT = 3 };
enum : UINT { CXO_SYSTEM = 0x1, CXO_PEN = 0x2, CXO_MESSAGES = 0x4 };
enum : WTPKT { PK_BUTTONS = 0x40, PK_X = 0x80, PK_Y = 0x100 };
// The default message base; a packet is announced with the base itself.
enum : UINT { WT_DEFBASE = 0x7FF0, WT_PACKET = WT_DEFBASE };

// The entry points, looked up by these names.
typedef UINT (*WTINFOA)(UINT category, UINT index, LPVOID out);
typedef HCTX (*WTOPENA)(HWND window, LOGCONTEXTA* context, BOOL enable);
typedef BOOL (*WTENABLE)(HCTX context, BOOL enable);
typedef BOOL (*WTOVERLAP)(HCTX context, BOOL toTop);
typedef BOOL (*WTCLOSE)(HCTX context);
typedef BOOL (*WTPACKET)(HCTX context, UINT serial, LPVOID packet);

namespace platform::wintab {
// The tablet the scripted library reports (its default context).
struct Tablet {
    LONG extentX = 12000;  // thousandths of an inch
    LONG extentY = 9000;
    UINT buttonsDown = 0xFF;  // lcBtnDnMask of the default context
    // The size WTInfoA gives for the default context (a library may report
    // a shorter or a longer record than the one above).
    UINT defaultContextSize = sizeof(LOGCONTEXTA);
    // Entry points the library lacks.
    std::vector<const char*> missing;
    // WTOpenA fails.
    bool refuseOpen = false;
};
// Makes "wintab32" a scripted tablet (until the test reset).
void install(const Tablet& tablet = Tablet());

// An open context as the library keeps it.
struct OpenContext {
    HCTX handle;
    HWND window;
    LOGCONTEXTA context;
    bool enabled;
};
// The open contexts, the one on top of the overlap order first.
std::vector<OpenContext> openContexts();
// Queues a packet for the context on top among the enabled ones and posts
// WT_PACKET (serial, context) to its window; answers the serial number, 0
// when no context is enabled. Any thread may queue.
UINT queuePacket(DWORD buttons, LONG x, LONG y);

// Installs the tablet (as install does) fed from the source of packets at
// that path, read on a thread of its own until the test reset or the
// process ends. False, and nothing installed, when it cannot be opened.
bool installPacketSource(const std::string& path, const Tablet& tablet = Tablet());
// The program's tablet: installPacketSource on the path PLATFORM_TABLET
// names; nothing when it names none. A source that cannot be opened is said
// on standard error, and the program then has no tablet.
void installFromEnvironment();
}  // namespace platform::wintab
