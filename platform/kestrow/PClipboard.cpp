#include "kestrow/PClipboard.h"
#include "core/platform.h"
#include <map>
#include <mutex>

namespace {
struct ClipboardStore {
    std::map<std::string, UINT> formats;
    UINT nextFormat = 0xC000;
    std::map<UINT, std::string> data;
    bool open = false;
    bool failOpen = false;
    bool failEmpty = false;
};
using Store = platform::Guarded<ClipboardStore>;
Store& store() { return platform::processState<Store>(); }
}  // namespace

PClipboard* PClipboard::getClipboard() { return &platform::processState<PClipboard>(); }

UINT PClipboard::registerFormat(const PString& name) {
    if (name.isEmpty()) return 0;
    Store& s = store();
    std::lock_guard<std::mutex> g(s.m);
    auto [it, added] = s.formats.emplace(name.str(), s.nextFormat);
    if (added) ++s.nextFormat;
    return it->second;
}

int PClipboard::open(PWindowObject* owner) {
    (void)owner;
    Store& s = store();
    std::lock_guard<std::mutex> g(s.m);
    if (s.failOpen) {
        s.failOpen = false;
        return 0;
    }
    if (s.open) return 0;
    s.open = true;
    return 1;
}

int PClipboard::close() {
    Store& s = store();
    std::lock_guard<std::mutex> g(s.m);
    bool was = s.open;
    s.open = false;
    return was ? 1 : 0;
}

int PClipboard::isOpen() const {
    Store& s = store();
    std::lock_guard<std::mutex> g(s.m);
    return s.open ? 1 : 0;
}

int PClipboard::empty() {
    Store& s = store();
    std::lock_guard<std::mutex> g(s.m);
    if (!s.open) return 0;
    if (s.failEmpty) {
        s.failEmpty = false;
        return 0;
    }
    s.data.clear();
    return 1;
}

int PClipboard::setData(UINT format, const void* data, size_t length) {
    Store& s = store();
    std::lock_guard<std::mutex> g(s.m);
    if (!s.open || format == 0 || (!data && length)) return 0;
    s.data[format] = length ? std::string(static_cast<const char*>(data), length) : std::string();
    return 1;
}

std::string PClipboard::getData(UINT format, bool* found) const {
    Store& s = store();
    std::lock_guard<std::mutex> g(s.m);
    auto it = s.open ? s.data.find(format) : s.data.end();
    if (found) *found = it != s.data.end();
    return it != s.data.end() ? it->second : std::string();
}

int PClipboard::isFormatAvailable(UINT format) const {
    Store& s = store();
    std::lock_guard<std::mutex> g(s.m);
    return s.data.count(format) ? 1 : 0;
}

std::string PClipboard::contents(UINT format) {
    Store& s = store();
    std::lock_guard<std::mutex> g(s.m);
    auto it = s.data.find(format);
    return it != s.data.end() ? it->second : std::string();
}

void PClipboard::failNextOpen() {
    Store& s = store();
    std::lock_guard<std::mutex> g(s.m);
    s.failOpen = true;
}

void PClipboard::failNextEmpty() {
    Store& s = store();
    std::lock_guard<std::mutex> g(s.m);
    s.failEmpty = true;
}
