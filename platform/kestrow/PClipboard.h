// The clipboard as the window library offers it: the system's clipboard
// (win32/clipboard.h) seen through one object: formats registered by name
// (one number per name, from 0xC000; 1 is plain 8-bit text, 14 an enhanced
// metafile), data kept as bytes per format, and an open/close protocol: data
// is set and read only while the clipboard is open, and only one owner has
// it open at a time. Tests read the store and can make the next open or
// empty fail.
#pragma once
#include "besko/PString.h"
#include "win32/wintypes.h"
#include <cstddef>
#include <functional>
#include <string>

class PWindowObject;

class PClipboard {
public:
    static constexpr UINT kTextFormat = 1;          // CF_TEXT
    static constexpr UINT kEnhMetafileFormat = 14;  // CF_ENHMETAFILE

    // The process's clipboard.
    static PClipboard* getClipboard();

    // The number of the format name (the same name always gives the same
    // number); 0 for an empty name.
    UINT registerFormat(const PString& name);
    // Opens the clipboard for the owner (may be null): 1, or 0 when it is
    // open already or opening fails.
    int open(PWindowObject* owner);
    // 1 when it was open.
    int close();
    int isOpen() const;
    // Removes the data of every format: 1, or 0 when not open or it fails.
    int empty();
    // Keeps a copy of the bytes for the format: 1, or 0 when not open.
    int setData(UINT format, const void* data, size_t length);
    // The same, keeping the bytes given without a copy.
    int setData(UINT format, std::string&& bytes);
    // Offers the format's bytes without making them: render makes them once,
    // when they are first asked for, here or by another program (then on
    // another thread: it must use only what it holds). 1, or 0 when not
    // open.
    int setDataLater(UINT format, std::function<std::string()> render);
    // The bytes of the format (empty when none); *found tells whether there
    // were any. Only while open.
    std::string getData(UINT format, bool* found = nullptr) const;
    int isFormatAvailable(UINT format) const;

    // ---- for tests ----
    // The bytes held for the format, open or not.
    static std::string contents(UINT format);
    // The next open (or empty) fails once.
    static void failNextOpen();
    static void failNextEmpty();
};
