/*
 * Offers a laser cut's work area by name while storing it as a number. The names sit in one
 * mutex-guarded process state, which the program fills and the settings read afresh, so an
 * existing setting follows a change of design. A text is turned into an index and stored through
 * setSelectedInd; reading goes back from the value to an index and then to a name.
 */
#include "tamsic/WorkAreas.h"
#include "core/platform.h"
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>
#include <strings.h>

namespace {
// A whole number or a real number, the whole text; false for anything else.
bool parseWorkAreaNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}
}  // namespace

namespace {
struct WorkAreaNames {
    PList<PString> names;
};
auto& workAreaNames() { return platform::processState<platform::Guarded<WorkAreaNames>>(); }
constexpr const char* kDefaultWorkArea = "Default";
}  // namespace

void setSEITWorkAreaNames(const PList<PString>& names) {
    auto& a = workAreaNames();
    std::lock_guard<std::mutex> g(a.m);
    a.names = names;
}

PList<PString> getSEITWorkAreaNames() {
    auto& a = workAreaNames();
    std::lock_guard<std::mutex> g(a.m);
    return a.names;
}

PList<PString> WorkAreaSetting::getPossibleStrings() const {
    PList<PString> r;
    r.add(kDefaultWorkArea);
    for (const PString& name : getSEITWorkAreaNames()) r.add(name);
    return r;
}

int WorkAreaSetting::getSelectedInd() const {
    double v = -1;
    if (auto* i = std::get_if<int>(&getValue())) v = *i;
    if (auto* d = std::get_if<double>(&getValue())) v = *d;
    // A real counts when it is whole: 2.0 gives 2, while 2.5 or a text value gives -1. The upper
    // bound is tested before the cast, which is undefined beyond an int.
    return std::isfinite(v) && v >= 0 && v <= 2147483647.0 && v == std::floor(v) ? static_cast<int>(v) : -1;
}

int WorkAreaSetting::setSelectedInd(int index) {
    if (index < 0) return 1;
    if (std::holds_alternative<double>(getValue()))
        setRaw(static_cast<double>(index));
    else
        setRaw(index);
    return 0;
}

PString WorkAreaSetting::getString() const {
    const int index = getSelectedInd();
    PList<PString> choices = getPossibleStrings();
    return index >= 0 && index < choices.length() ? choices[index] : PSetting::getString();
}

int WorkAreaSetting::setString(const PString& text) {
    PList<PString> choices = getPossibleStrings();
    // Names are tried before numbers, so with the areas Left and 3 the text 3 picks choice 2, not
    // value 3.
    for (int i = 0; i < choices.length(); ++i)
        if (strcasecmp(choices[i].c_str(), text.c_str()) == 0) return setSelectedInd(i);
    double d = 0;
    if (!parseWorkAreaNumber(text.str(), d) || d != std::floor(d) || d < 0 || d > 2147483647.0) return 1;
    return setSelectedInd(static_cast<int>(d));
}
