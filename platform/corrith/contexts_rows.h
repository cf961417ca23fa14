// Expands the rows of contexts.def for the owners whose CORRITH_ROW_<owner>
// macro the includer defined (as a macro of kind, Name, key, default); rows of
// every other owner expand to nothing. Undefines the row macros afterwards, so
// it can be included again for another owner.
// No include guard: included once per use.
#ifndef CORRITH_ROW_Machine
#define CORRITH_ROW_Machine(kind, Name, key, dflt)
#endif
#ifndef CORRITH_ROW_Design
#define CORRITH_ROW_Design(kind, Name, key, dflt)
#endif
#ifndef CORRITH_ROW_Workstation
#define CORRITH_ROW_Workstation(kind, Name, key, dflt)
#endif
#ifndef CORRITH_ROW_StitchPointSize
#define CORRITH_ROW_StitchPointSize(kind, Name, key, dflt)
#endif
#ifndef CORRITH_ROW_ButtonSize
#define CORRITH_ROW_ButtonSize(kind, Name, key, dflt)
#endif
#ifndef CORRITH_ROW_User
#define CORRITH_ROW_User(kind, Name, key, dflt)
#endif
#ifndef CORRITH_ROW_UnitPreferences
#define CORRITH_ROW_UnitPreferences(kind, Name, key, dflt)
#endif
#ifndef CORRITH_ROW_MelcoCondensed
#define CORRITH_ROW_MelcoCondensed(kind, Name, key, dflt)
#endif
#ifndef CORRITH_ROW_DrawingSpeed
#define CORRITH_ROW_DrawingSpeed(kind, Name, key, dflt)
#endif
#ifndef CORRITH_ROW_Language
#define CORRITH_ROW_Language(kind, Name, key, dflt)
#endif
#ifndef CORRITH_ROW_DrawMode
#define CORRITH_ROW_DrawMode(kind, Name, key, dflt)
#endif
#ifndef CORRITH_ROW_Company
#define CORRITH_ROW_Company(kind, Name, key, dflt)
#endif
#ifndef CORRITH_ROW_StitchException
#define CORRITH_ROW_StitchException(kind, Name, key, dflt)
#endif
#ifndef CORRITH_ROW_Mordrel
#define CORRITH_ROW_Mordrel(kind, Name, key, dflt)
#endif
#ifndef CORRITH_ROW_Independent
#define CORRITH_ROW_Independent(kind, Name, key, dflt)
#endif
#ifndef CORRITH_ROW_MoveCopy
#define CORRITH_ROW_MoveCopy(kind, Name, key, dflt)
#endif
#ifndef CORRITH_ROW_Template
#define CORRITH_ROW_Template(kind, Name, key, dflt)
#endif
#ifndef CORRITH_ROW_Database
#define CORRITH_ROW_Database(kind, Name, key, dflt)
#endif
#define X(owner, kind, Name, key, dflt) CORRITH_ROW_##owner(kind, Name, key, dflt)
#include "corrith/contexts.def"
#undef X
#undef CORRITH_ROW_Machine
#undef CORRITH_ROW_Design
#undef CORRITH_ROW_Workstation
#undef CORRITH_ROW_StitchPointSize
#undef CORRITH_ROW_ButtonSize
#undef CORRITH_ROW_User
#undef CORRITH_ROW_UnitPreferences
#undef CORRITH_ROW_MelcoCondensed
#undef CORRITH_ROW_DrawingSpeed
#undef CORRITH_ROW_Language
#undef CORRITH_ROW_DrawMode
#undef CORRITH_ROW_Company
#undef CORRITH_ROW_StitchException
#undef CORRITH_ROW_Mordrel
#undef CORRITH_ROW_Independent
#undef CORRITH_ROW_MoveCopy
#undef CORRITH_ROW_Template
#undef CORRITH_ROW_Database
