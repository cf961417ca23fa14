/*
 * Turns each profile operation into a platform::ini call on path_ and keeps no values of its own.
 * Numbers travel as text: the number setters format and pass through setString, the number getters
 * parse what the lookup gives. A failed lookup gives the caller's default, and a write's result
 * becomes 1 or 0.
 */
#include "hestor/PProfile.h"
#include "win32/ini.h"
#include <cstdio>
#include <cstdlib>

int PProfile::getIntVal(const PString& section, const PString& key, int dflt) const {
    std::string v;
    if (!platform::ini::getString(path_.str(), section.str(), key.str(), v)) return dflt;
    // The default is used a second time here, for text that holds no number: "12abc" gives 12,
    // "abc" gives dflt.
    return PString(v).toInt(dflt);
}

double PProfile::getDoubleVal(const PString& section, const PString& key, double dflt) const {
    std::string v;
    if (!platform::ini::getString(path_.str(), section.str(), key.str(), v)) return dflt;
    return PString(v).toDouble(dflt);
}

PString PProfile::getString(const PString& section, const PString& key, const PString& dflt, int length) const {
    std::string v;
    if (!platform::ini::getString(path_.str(), section.str(), key.str(), v)) v = dflt.str();
    // Leaves room for a terminator as a C buffer would: length 4 cuts "abcdef" to "abc", and 1, 0
    // or a negative length gives an empty string. The default is cut too.
    size_t max = length > 1 ? static_cast<size_t>(length - 1) : 0;
    if (v.size() > max) v.resize(max);
    return PString(v);
}

int PProfile::setIntVal(const PString& section, const PString& key, int value) {
    return setString(section, key, PString::fromInt(value));
}

int PProfile::setDoubleVal(const PString& section, const PString& key, double value) {
    // The shortest text that reads back as the same number.
    return setString(section, key, PString::fromDouble(value));
}

int PProfile::setString(const PString& section, const PString& key, const PString& value) {
    std::string k = key.str(), v = value.str();
    return platform::ini::write(path_.str(), section.str(), &k, &v) ? 1 : 0;
}

int PProfile::hasKey(const PString& section, const PString& key) const {
    std::string v;
    return platform::ini::getString(path_.str(), section.str(), key.str(), v) ? 1 : 0;
}

PList<PString> PProfile::getSectionNames() const {
    PList<PString> r;
    for (auto& s : platform::ini::sectionNames(path_.str())) r.add(PString(s));
    return r;
}

int PProfile::deleteSection(const PString& section) {
    // A null key asks for the whole section to go, including later sections of the same name.
    return platform::ini::write(path_.str(), section.str(), nullptr, nullptr) ? 1 : 0;
}

int PProfile::deleteKey(const PString& section, const PString& key) {
    std::string k = key.str();
    return platform::ini::write(path_.str(), section.str(), &k, nullptr) ? 1 : 0;
}
