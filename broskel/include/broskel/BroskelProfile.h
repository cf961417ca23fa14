// The library's window onto the host application's profile: the language
// code, the default format's name, the formats path and the send-to-machine
// auto-close switch. Each operation answers its empty value when there is no
// application or the context is missing.
#pragma once
#include "besko/PString.h"

class BroskelProfile {
public:
    virtual ~BroskelProfile() = default;

    // The user's language code from the table of 18 ("ENG", "DEU", ...):
    // settings 8, 10 and 11 read as 0; outside 0..17 the empty code.
    PString getLanguageCode() const;
    void setDefaultFormatName(const PString& name) const;
    PString getFormatsPath() const;
    int getAutoClose() const;
    void setAutoClose(int on) const;

    // The shared instance (it carries no state).
    static BroskelProfile& getSharedProfile();
};
