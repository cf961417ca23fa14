/*
 * Stores typed values under string keys, each wrapped in a CObject subclass. The public setters
 * and getters forward to the set and get templates, which check the stored object's class at run
 * time. The map holds plain pointers, so RemoveEntry and DeleteAll delete the objects themselves.
 */
#include "broskel/ObjectDictionary.h"
#include "broskel/DeviceKinds.h"
#include <new>

IMPLEMENT_SERIAL(CDWORDObject, CObject, 1)
IMPLEMENT_SERIAL(CFloatObject, CObject, 1)
IMPLEMENT_SERIAL(CGUIDObject, CObject, 1)
IMPLEMENT_SERIAL(CStringObject, CObject, 1)

template <class Obj, class V>
int CObjectDictionary::set(const CString& key, const V& value) {
    // An object of the same class is updated in place, so a pointer from an earlier Find stays
    // valid.
    CObject* found = Find(key);
    if (found && found->IsKindOf(Obj::GetThisClass())) {
        *static_cast<Obj*>(found) = value;
        return 0;
    }
    // An entry of another class must go first, since SetAt would replace its pointer without
    // deleting the object.
    if (found) RemoveEntry(key);
    Obj* made = new (std::nothrow) Obj(value);
    if (!made) return 14;
    return Insert(key, made);
}

// Answers 5 when the key has no object and 13 when its class differs; value is then left
// untouched.
template <class Obj, class V>
int CObjectDictionary::get(const CString& key, V& value) const {
    CObject* found = Find(key);
    if (!found) return 5;
    if (!found->IsKindOf(Obj::GetThisClass())) return 13;
    value = *static_cast<Obj*>(found)->GetValue();
    return 0;
}

int CObjectDictionary::SetDWORD(const CString& key, uint32_t value) { return set<CDWORDObject>(key, value); }
int CObjectDictionary::SetFloat(const CString& key, float value) { return set<CFloatObject>(key, value); }
int CObjectDictionary::SetGUID(const CString& key, const GUID& value) { return set<CGUIDObject>(key, value); }
int CObjectDictionary::SetString(const CString& key, const CString& value) {
    return set<CStringObject>(key, value.GetString());
}
int CObjectDictionary::GetDWORD(const CString& key, uint32_t& value) const { return get<CDWORDObject>(key, value); }
int CObjectDictionary::GetFloat(const CString& key, float& value) const { return get<CFloatObject>(key, value); }
int CObjectDictionary::GetGUID(const CString& key, GUID& value) const { return get<CGUIDObject>(key, value); }
int CObjectDictionary::GetString(const CString& key, CString& value) const { return get<CStringObject>(key, value); }

bool CObjectDictionary::HasKey(const CString& key) const { return !key.IsEmpty() && Find(key) != nullptr; }

CObject* CObjectDictionary::Find(const CString& key) const {
    CObject* value = nullptr;
    return Lookup(key, value) ? value : nullptr;
}

int CObjectDictionary::Insert(const CString& key, CObject* value) {
    if (!value || key.IsEmpty()) return 87;
    try {
        SetAt(key, value);
    } catch (const std::bad_alloc&) {
        // The map did not take the object, so it is freed here and the caller must not use it
        // again.
        delete value;
        return 14;
    }
    return 0;
}

int CObjectDictionary::RemoveEntry(const CString& key) {
    CObject* value = Find(key);
    // A missing key counts as removed, so removing twice is harmless.
    if (!value) return 0;
    if (!RemoveKey(key)) return 5;
    delete value;
    return 0;
}

int CObjectDictionary::DeleteAll() {
    for (POSITION p = GetStartPosition(); p;) {
        CString key;
        CObject* value = nullptr;
        GetNextAssoc(p, key, value);
        delete value;
    }
    // The map still holds the deleted pointers until this call, so nothing may look up entries in
    // between.
    RemoveAll();
    return 0;
}

CGUIDObject::CGUIDObject(const DeviceKindRow& kind) : value_(kind.kind) {}
