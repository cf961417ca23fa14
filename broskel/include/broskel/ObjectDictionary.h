// The add-device wizard's answers: a map from key texts to typed values that
// it owns. Results are system error numbers: 0 success, 5 no such key, 13
// the entry holds another kind of value, 14 out of memory, 87 bad argument.
#pragma once
#include "mfc/CMapStringToOb.h"
#include "ole/ole.h"

struct DeviceKindRow;

class CDWORDObject : public CObject {
    DECLARE_SERIAL(CDWORDObject)
public:
    CDWORDObject() = default;
    explicit CDWORDObject(uint32_t v) : value_(v) {}
    CDWORDObject(const CDWORDObject&) = default;
    ~CDWORDObject() override { value_ = 0; }
    CDWORDObject& operator=(uint32_t v) {
        value_ = v;
        return *this;
    }
    CDWORDObject& operator=(const CDWORDObject&) = default;
    uint32_t* GetValue() { return &value_; }

private:
    uint32_t value_ = 0;
};

class CFloatObject : public CObject {
    DECLARE_SERIAL(CFloatObject)
public:
    CFloatObject() = default;
    explicit CFloatObject(float v) : value_(v) {}
    CFloatObject(const CFloatObject&) = default;
    ~CFloatObject() override { value_ = 0; }
    CFloatObject& operator=(float v) {
        value_ = v;
        return *this;
    }
    CFloatObject& operator=(const CFloatObject&) = default;
    float* GetValue() { return &value_; }

private:
    float value_ = 0;
};

class CGUIDObject : public CObject {
    DECLARE_SERIAL(CGUIDObject)
public:
    CGUIDObject() = default;
    explicit CGUIDObject(const GUID& v) : value_(v) {}
    // The GUID of a device kind.
    explicit CGUIDObject(const DeviceKindRow& kind);
    CGUIDObject(const CGUIDObject&) = default;
    ~CGUIDObject() override { value_ = GUID{}; }
    CGUIDObject& operator=(const GUID& v) {
        value_ = v;
        return *this;
    }
    CGUIDObject& operator=(const CGUIDObject&) = default;
    GUID* GetValue() { return &value_; }
    // True when all 16 bytes are equal.
    bool IsEqual(const GUID& g) const { return IsEqualIID(value_, g); }

private:
    GUID value_{};
};

class CStringObject : public CObject {
    DECLARE_SERIAL(CStringObject)
public:
    CStringObject() = default;
    explicit CStringObject(const char* v) : value_(v) {}
    CStringObject(const CStringObject&) = default;
    ~CStringObject() override { value_.Empty(); }
    CStringObject& operator=(const char* v) {
        value_ = v;
        return *this;
    }
    CStringObject& operator=(const CStringObject&) = default;
    CString* GetValue() { return &value_; }

private:
    CString value_;
};

class CObjectDictionary : public CMapStringToOb {
public:
    CObjectDictionary() : CMapStringToOb(10) { DeleteAll(); }
    ~CObjectDictionary() override { DeleteAll(); }

    int SetDWORD(const CString& key, uint32_t value);
    int SetFloat(const CString& key, float value);
    int SetGUID(const CString& key, const GUID& value);
    int SetString(const CString& key, const CString& value);
    int GetDWORD(const CString& key, uint32_t& value) const;
    int GetFloat(const CString& key, float& value) const;
    int GetGUID(const CString& key, GUID& value) const;
    int GetString(const CString& key, CString& value) const;
    // True when the key is not empty and has an entry of any kind.
    bool HasKey(const CString& key) const;
    // The entry's value object; null when none.
    CObject* Find(const CString& key) const;
    // Stores the object under a new key; the dictionary owns it from then on
    // (not when the answer is 87: a null object or an empty key).
    int Insert(const CString& key, CObject* value);
    // Removes and deletes the entry: 0 (also when absent).
    int RemoveEntry(const CString& key);
    // Deletes every entry: 0.
    int DeleteAll();

private:
    template <class Obj, class V>
    int set(const CString& key, const V& value);
    template <class Obj, class V>
    int get(const CString& key, V& value) const;
};
