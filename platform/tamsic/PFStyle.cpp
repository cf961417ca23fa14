#include "tamsic/PFStyle.h"
#include "core/platform.h"
#include <map>
#include <mutex>

namespace {
struct Styles {
    std::map<std::string, PFStyle> byId;
};
platform::Guarded<Styles>& styles() { return platform::processState<platform::Guarded<Styles>>(); }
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
    auto& s = styles();
    std::lock_guard<std::mutex> g(s.m);
    auto it = s.byId.find(text.str());
    if (it == s.byId.end()) {
        for (it = s.byId.begin(); it != s.byId.end(); ++it)
            if (it->second.getName().equalsNoCase(text.str())) break;
        if (it == s.byId.end()) return -1;
    }
    style = it->second;
    return 0;
}

void PFStyle::storeStyle(const PFStyle& style) {
    auto& s = styles();
    std::lock_guard<std::mutex> g(s.m);
    PFStyle copy(style);
    if (copy.id_.isEmpty()) copy.id_ = copy.name_;
    s.byId[copy.id_.str()] = copy;
}

void PFStyle::clearStyles() {
    auto& s = styles();
    std::lock_guard<std::mutex> g(s.m);
    s.byId.clear();
}
