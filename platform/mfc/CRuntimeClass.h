// Run-time class information of the framework's objects: a class that
// declares it can be told by IsKindOf (bases included) and, when dynamically
// creatable, made by its information's CreateObject.
#pragma once
#include "win32/wintypes.h"
#include <cstddef>

class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                     // 0xFFFF: not serialisable
    CObject* (*m_pfnCreateObject)();    // null: not dynamically creatable
    const CRuntimeClass* m_pBaseClass;  // null for CObject

    // A new object of the class; null when it cannot be made dynamically.
    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    // Whether the class is base or derives from it.
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

// Registration of a serialisable class, so that an archive that loads finds
// it by name (IMPLEMENT_SERIAL makes one). The list is built while the
// program starts and never changes after.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(const CRuntimeClass* c);
    const CRuntimeClass* cls;
    const AFX_CLASSINIT* next;
};
// The registered serialisable class of that name; null when none.
const CRuntimeClass* AfxFindSerialClass(const char* name, size_t length);

#define RUNTIME_CLASS(theClass) (&theClass::class##theClass)

#define DECLARE_DYNAMIC(theClass)                                           \
public:                                                                     \
    static const CRuntimeClass class##theClass;                             \
    static const CRuntimeClass* GetThisClass() { return &class##theClass; } \
    const CRuntimeClass* GetRuntimeClass() const override { return &class##theClass; }
#define DECLARE_DYNCREATE(theClass) \
    DECLARE_DYNAMIC(theClass)       \
    static CObject* CreateObject();
#define DECLARE_SERIAL(theClass) DECLARE_DYNCREATE(theClass)

#define BRIND_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, schema, create)                                           \
    const CRuntimeClass theClass::class##theClass = {#theClass, static_cast<int>(sizeof(theClass)), schema, create, \
                                                     RUNTIME_CLASS(baseClass)};
#define IMPLEMENT_DYNAMIC(theClass, baseClass) BRIND_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, 0xFFFF, nullptr)
#define IMPLEMENT_DYNCREATE(theClass, baseClass)               \
    CObject* theClass::CreateObject() { return new theClass; } \
    BRIND_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, 0xFFFF, theClass::CreateObject)
#define IMPLEMENT_SERIAL(theClass, baseClass, schema)                                 \
    CObject* theClass::CreateObject() { return new theClass; }                        \
    BRIND_IMPLEMENT_RUNTIMECLASS(theClass, baseClass, schema, theClass::CreateObject) \
    static const AFX_CLASSINIT brindClassInit##theClass(RUNTIME_CLASS(theClass));
