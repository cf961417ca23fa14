/*
 * Forwards clipboard operations to the system or the platform layer and turns their success into 1
 * or 0. The object has no fields, so whether the clipboard is open is known only below it. To
 * replace the contents, callers open, empty, set data and close, in that order.
 */
#include "kestrow/PClipboard.h"
#include "core/platform.h"
#include "kestrow/PWindowObject.h"
#include "win32/clipboard.h"
#include <utility>

PClipboard* PClipboard::getClipboard() { return &platform::processState<PClipboard>(); }

UINT PClipboard::registerFormat(const PString& name) {
    if (name.isEmpty()) return 0;
    return RegisterClipboardFormatA(name.c_str());
}

int PClipboard::open(PWindowObject* owner) { return OpenClipboard(owner ? owner->getHWND() : nullptr) ? 1 : 0; }

int PClipboard::close() { return CloseClipboard() ? 1 : 0; }

int PClipboard::isOpen() const { return platform::clipboard::isOpen() ? 1 : 0; }

int PClipboard::empty() { return EmptyClipboard() ? 1 : 0; }

int PClipboard::setData(UINT format, const void* data, size_t length) {
    return platform::clipboard::setData(format, data, length) ? 1 : 0;
}

int PClipboard::setData(UINT format, std::string&& bytes) {
    return platform::clipboard::setData(format, std::move(bytes)) ? 1 : 0;
}

// render may run long after this call returns, so whatever it captures must stay valid until then.
int PClipboard::setDataLater(UINT format, std::function<std::string()> render) {
    return platform::clipboard::setDataLater(format, std::move(render)) ? 1 : 0;
}

std::string PClipboard::getData(UINT format, bool* found) const {
    std::string bytes;
    const bool got = platform::clipboard::getData(format, bytes);
    // found tells a missing format from one that holds zero bytes, since both can give an empty
    // string.
    if (found) *found = got;
    return bytes;
}

int PClipboard::isFormatAvailable(UINT format) const { return IsClipboardFormatAvailable(format) ? 1 : 0; }

std::string PClipboard::contents(UINT format) { return platform::clipboard::contents(format); }

void PClipboard::failNextOpen() { platform::clipboard::failNextOpen(); }

void PClipboard::failNextEmpty() { platform::clipboard::failNextEmpty(); }
