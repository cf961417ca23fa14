#include "corrith.h"
#include "PProfile.h"
#include "PWindowObject.h"

IConsoleApp* getConsoleApp() { return dynamic_cast<IConsoleApp*>(getApplication()); }

namespace {
inline void readOne(PProfile* p, const PString& s, const char* key, int& v) { v = p->getIntVal(s, key, v); }
inline void readOne(PProfile* p, const PString& s, const char* key, PString& v) { v = p->getString(s, key, v, 1024); }
inline void writeOne(PProfile* p, const PString& s, const char* key, int v) { p->setIntVal(s, key, v); }
inline void writeOne(PProfile* p, const PString& s, const char* key, const PString& v) { p->setString(s, key, v); }
} // namespace

#define CORRITH_SEL_Workstation(x) x
#define CORRITH_SEL_Design(x)
#define CORRITH_SEL_User(x)
#define CORRITH_SEL_Machine(x)
#define CORRITH_SEL_Independent(x)

int PProfileWorkstationContext::readProfile(PProfile* profile, const PString& prefix) {
    if (!profile) return 0;
    PString s = prefix + kSection;
#define X(ctx, kind, Name, key, dflt) CORRITH_SEL_##ctx(readOne(profile, s, key, m_##Name);)
#include "contexts.def"
#undef X
    return 1;
}

int PProfileWorkstationContext::writeProfile(PProfile* profile, const PString& prefix) {
    if (!profile) return 0;
    PString s = prefix + kSection;
#define X(ctx, kind, Name, key, dflt) CORRITH_SEL_##ctx(writeOne(profile, s, key, m_##Name);)
#include "contexts.def"
#undef X
    return 1;
}
