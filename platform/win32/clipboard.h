// The clipboard: one store for every program of the session, holding bytes
// per format. Formats registered by name get one number per name (from
// 0xC000, from the table the window messages' names share, as the system
// keeps one for both); 1 is plain 8-bit text, kept as given (no terminator
// is added), 14 an enhanced metafile's bytes. Data is set and read only
// while the clipboard is open, and one owner has it open at a time.
//
// A second running program is a second client of the same store: what it
// puts there the first one finds, but each client has its own process-wide
// counters (what a program remembers about its own last copy), so a test
// can play "another instance" within one process.
//
// With a display open (display.h) the clipboard is the desktop's: text set
// here is offered to the desktop's other programs (the X clipboard
// selection) as text, and every registered format under the name it was
// registered by (in lower case: "image/png" and "image/svg+xml" as other
// programs know them, this program's own formats for another running
// instance of it), the metafile as "image/x-emf". While another program
// holds the desktop clipboard, only what it offers is there: the text read
// here is its text (none when it holds none), another format its data under
// that name, and this program's own data from before is stale and not read.
#pragma once
#include "win32/wintypes.h"
#include <cstddef>
#include <functional>
#include <string>

enum : UINT { CF_TEXT = 1, CF_ENHMETAFILE = 14 };
// The clipboard's messages to an edit control: cut or copy its selection to
// the clipboard's text, paste that text over the selection, or clear the
// selection.
enum : UINT { WM_CUT = 0x0300, WM_COPY = 0x0301, WM_PASTE = 0x0302, WM_CLEAR = 0x0303 };

UINT RegisterClipboardFormatA(LPCSTR name);
// Opens the clipboard for the owner (may be null); FALSE when it is open
// already.
BOOL OpenClipboard(HWND owner);
// FALSE when it was not open.
BOOL CloseClipboard();
// Removes the data of every format; only while open.
BOOL EmptyClipboard();
// Whether the store holds data of the format (open or not).
BOOL IsClipboardFormatAvailable(UINT format);

namespace platform::clipboard {

// Keeps a copy of the bytes under the format: false when the clipboard is
// not open, the format is 0, or bytes are missing.
bool setData(UINT format, const void* data, size_t length);
// The same, keeping the bytes given without a copy.
bool setData(UINT format, std::string&& bytes);
// Offers the format without its bytes yet: render makes them the first time
// they are asked for, here or by another program on the desktop (then on the
// display's own thread), and never again for this offer; an offer emptied or
// replaced before anyone asks is never made. render must use only what it
// holds itself. False when the clipboard is not open, the format is 0 or
// render is empty.
bool setDataLater(UINT format, std::function<std::string()> render);
// The bytes under the format into out: false (out empty) when not open or
// there are none.
bool getData(UINT format, std::string& out);

// Whether some owner has the clipboard open.
bool isOpen();

// The primary selection, the desktop's second clipboard: the text a person
// last selected (CP1252, lines ended by CR LF), which a middle click pastes.
// It needs no opening. With a display open it is offered to the desktop's
// other programs, and while another program holds the desktop's selection
// its text is the one read.
void offerSelection(const std::string& text);
// The primary selection's text; false (out empty) when there is none.
bool selectionText(std::string& out);

// The calling client's own counter of that name (0 until set): a program's
// memory of what it last put on the clipboard.
long getCounter(const std::string& name);
void setCounter(const std::string& name, long value);

// ---- for tests ----
// The client that the calls come from: 0 this program (the default), 1 a
// second running instance.
void setClient(int client);
int getClient();
// The bytes held for the format, open or not (an offer made later is made
// now).
std::string contents(UINT format);
// The next open (or empty) fails once.
void failNextOpen();
void failNextEmpty();

}  // namespace platform::clipboard
