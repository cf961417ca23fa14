#include "tamsic/PFStyle.h"
#include "core/platform.h"
#include <map>
#include <mutex>

namespace {
std::mutex& stylesLock() {
    static std::mutex& m = *new std::mutex;
    return m;
}
// By identifier.
std::map<std::string, PFStyle>& styles() {
    static std::map<std::string, PFStyle>& s = *new std::map<std::string, PFStyle>;
    return s;
}
struct Init {
    Init() {
        platform::onReset([] { PFStyle::clearStyles(); });
    }
};
Init initOnce;
}  // namespace

namespace {
// The letter case fold of the code page's letters, on code points.
wchar_t foldWide(wchar_t c) {
    if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<wchar_t>(c + 32);
    switch (c) {
    case 0x160: return 0x161;
    case 0x152: return 0x153;
    case 0x17D: return 0x17E;
    case 0x178: return 0xFF;
    default: return c;
    }
}
}  // namespace

int PFStyle::matchName(const PWideString& name) const {
    PWideString own = strToWide(name_);
    if (own.size() != name.size()) return 0;
    for (size_t i = 0; i < own.size(); ++i)
        if (foldWide(own[i]) != foldWide(name[i])) return 0;
    return 1;
}

int PFStyle::loadStyle(const PString& text, PFStyle& style) {
    std::lock_guard<std::mutex> g(stylesLock());
    auto it = styles().find(text.str());
    if (it == styles().end()) {
        for (it = styles().begin(); it != styles().end(); ++it)
            if (it->second.getName().equalsNoCase(text.str())) break;
        if (it == styles().end()) return -1;
    }
    style = it->second;
    return 0;
}

void PFStyle::storeStyle(const PFStyle& style) {
    std::lock_guard<std::mutex> g(stylesLock());
    PFStyle copy(style);
    if (copy.id_.isEmpty()) copy.id_ = copy.name_;
    styles()[copy.id_.str()] = copy;
}

void PFStyle::clearStyles() {
    std::lock_guard<std::mutex> g(stylesLock());
    styles().clear();
}
