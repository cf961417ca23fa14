/*
 * Keeps one current locale name and gives names numbers, so a locale can travel as an LCID and be
 * turned back into its name later. The name and the number table share one process-wide state
 * behind one mutex. The separator lookups take a name, not a number, and ask the C library without
 * touching that state.
 */
#include "win32/locale.h"
#include "core/platform.h"
#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <map>
#include <mutex>
#include <vector>

namespace {
std::string fromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MONETARY", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s = v;
        // Drops the encoding and modifier: "de_DE.UTF-8" becomes "de_DE". Without either mark the
        // search finds nothing and the whole name stays.
        s = s.substr(0, s.find_first_of(".@"));
        // The first variable that is set and not empty decides alone: LC_ALL=C gives "en_US" even
        // when LANG names another locale.
        if (s == "C" || s == "POSIX" || s.size() < 2) return "en_US";
        return s;
    }
    return "en_US";
}

struct Locales {
    std::mutex m;
    std::string user = fromEnvironment();
    std::vector<std::string> numbered;  // LOCALE_USER_DEFAULT + 1 + index
    // The number table is left alone, so an LCID handed out before a reset still leads to its
    // name.
    void resetState() {
        std::lock_guard<std::mutex> g(m);
        user = fromEnvironment();
    }
};
Locales& locales() { return platform::processState<Locales>(); }

// The C library's value of one item in the locale (UTF-8 data first).
std::string langinfo(const std::string& name, nl_item item, const char* fallback) {
    for (const std::string& n : {name + ".UTF-8", name + ".utf8", name}) {
        locale_t l = newlocale(LC_NUMERIC_MASK, n.c_str(), static_cast<locale_t>(nullptr));
        if (!l) continue;
        // The text belongs to the locale object, so it is copied before freelocale. An installed
        // locale may answer an empty string; the fallback serves only when no spelling of the name
        // opens.
        std::string v = nl_langinfo_l(item, l);
        freelocale(l);
        return v;
    }
    return fallback;
}
}  // namespace

LCID GetUserDefaultLCID() {
    auto& l = locales();
    std::lock_guard<std::mutex> g(l.m);
    for (size_t i = 0; i < l.numbered.size(); ++i)
        if (l.numbered[i] == l.user) return LOCALE_USER_DEFAULT + 1 + static_cast<LCID>(i);
    l.numbered.push_back(l.user);
    // The size is taken after the push: the first name gets 0x0401, which nameOf maps back to
    // index 0.
    return LOCALE_USER_DEFAULT + static_cast<LCID>(l.numbered.size());
}

namespace platform::locale {
void setUserLocale(const std::string& name) {
    std::lock_guard<std::mutex> g(locales().m);
    locales().user = name;
}
std::string userLocale() {
    std::lock_guard<std::mutex> g(locales().m);
    return locales().user;
}
std::string nameOf(LCID lcid) {
    auto& l = locales();
    std::lock_guard<std::mutex> g(l.m);
    if (lcid > LOCALE_USER_DEFAULT && lcid - LOCALE_USER_DEFAULT - 1 < l.numbered.size())
        return l.numbered[lcid - LOCALE_USER_DEFAULT - 1];
    // LOCALE_USER_DEFAULT itself and numbers never handed out both end here.
    return l.user;
}
std::string decimalSeparator(const std::string& name) { return langinfo(name, RADIXCHAR, "."); }
std::string groupSeparator(const std::string& name) {
    std::string s = langinfo(name, THOUSEP, ",");
    return s;
}
}  // namespace platform::locale
