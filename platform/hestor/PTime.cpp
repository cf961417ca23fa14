/*
 * Takes the clock in whole seconds and formats it in the process's time zone.
 */
#include "hestor/PTime.h"
#include <ctime>

PTime::PTime() : seconds_(static_cast<int64_t>(std::time(nullptr))) {}

PString PTime::asString() const {
    std::time_t t = static_cast<std::time_t>(seconds_);
    std::tm local{};
    char buf[64];
    // Either step failing gives an empty string.
    if (!localtime_r(&t, &local) || std::strftime(buf, sizeof buf, "%a %b %d %H:%M:%S %Y", &local) == 0)
        return PString();
    return PString(buf);
}
