// The outside application library: the console application interface and the
// profile contexts, whose values come from one table (contexts.def).
#pragma once
#include "PString.h"
#include "windows.h"

class PProfile;

class PProfileContext {
public:
    virtual ~PProfileContext() = default;
    virtual int readProfile(PProfile* profile, const PString& prefix) = 0;
    virtual int writeProfile(PProfile* profile, const PString& prefix) = 0;
};

#define CORRITH_FIELD_FLAG(Name, dflt) int m_##Name = dflt;
#define CORRITH_FIELD_INT(Name, dflt) int m_##Name = dflt;
#define CORRITH_FIELD_TEXT(Name, dflt) PString m_##Name = PString(dflt);
#define CORRITH_ACCESS_FLAG(Name, dflt) \
    virtual int is##Name() { return m_##Name; } \
    virtual int get##Name() { return m_##Name; } \
    virtual void set##Name(int v) { m_##Name = v; }
#define CORRITH_ACCESS_INT(Name, dflt) \
    virtual int get##Name() { return m_##Name; } \
    virtual void set##Name(int v) { m_##Name = v; }
#define CORRITH_ACCESS_TEXT(Name, dflt) \
    virtual PString get##Name() { return m_##Name; } \
    virtual void set##Name(const PString& v) { m_##Name = v; }

#define X(ctx, kind, Name, key, dflt) CORRITH_SEL_##ctx(CORRITH_ACCESS_##kind(Name, dflt))
#define CORRITH_SEL_Workstation(x) x
#define CORRITH_SEL_Design(x)
#define CORRITH_SEL_User(x)
#define CORRITH_SEL_Machine(x)
#define CORRITH_SEL_Independent(x)

class PProfileWorkstationContext : public PProfileContext {
public:
    static constexpr const char* kSection = "Workstation Context";
    int readProfile(PProfile* profile, const PString& prefix) override;
    int writeProfile(PProfile* profile, const PString& prefix) override;
#include "contexts.def"
#undef X
#define X(ctx, kind, Name, key, dflt) CORRITH_SEL_##ctx(CORRITH_FIELD_##kind(Name, dflt))
protected:
#include "contexts.def"
#undef X
};

#undef CORRITH_SEL_Workstation
#undef CORRITH_SEL_Design
#undef CORRITH_SEL_User
#undef CORRITH_SEL_Machine
#undef CORRITH_SEL_Independent

class PProfileUserContext : public PProfileContext {
public:
    static constexpr const char* kSection = "User Context";
    int readProfile(PProfile*, const PString&) override { return 1; }
    int writeProfile(PProfile*, const PString&) override { return 1; }
};

// The application as the outside libraries see it.
class IConsoleApp {
public:
    virtual ~IConsoleApp() = default;
    virtual PString getApplicationName() = 0;
    virtual PProfileWorkstationContext* getWorkstationContext() = 0;
    virtual PProfileUserContext* getUserContext() { return nullptr; }
    // The answer of the stop-warning button of the given question (-1: none).
    virtual int getYesToAllAnswer(int question) { (void)question; return -1; }
    virtual PString getDataFolder() { return PString(); }
    virtual PString getHomeFolder() { return PString(); }
    virtual HINSTANCE getInstance() { return nullptr; }
};

// The application's console interface, or null.
IConsoleApp* getConsoleApp();
