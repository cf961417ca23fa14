/*
 * Defines the root of the run-time class chain and the walk along base pointers that answers
 * derivation questions.
 */
#include "mfc/CRuntimeClass.h"
#include "mfc/mfc.h"

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base) return TRUE;
    return FALSE;
}
