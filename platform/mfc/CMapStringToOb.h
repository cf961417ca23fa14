// The framework's map from texts to objects: keys compared exactly; the map
// does not own its objects.
#pragma once
#include "mfc/CString.h"
#include "mfc/CStringList.h"
#include "mfc/mfc.h"
#include <map>
#include <string>

class CMapStringToOb : public CObject {
public:
    // The hash block size is kept for the framework's signature only.
    explicit CMapStringToOb(int blockSize = 10) { (void)blockSize; }
    ~CMapStringToOb() override = default;
    CMapStringToOb(const CMapStringToOb&) = delete;
    CMapStringToOb& operator=(const CMapStringToOb&) = delete;

    int GetCount() const { return static_cast<int>(map_.size()); }
    BOOL IsEmpty() const { return map_.empty() ? TRUE : FALSE; }
    // TRUE and the object when the key is present.
    BOOL Lookup(const char* key, CObject*& value) const;
    // The slot of the key, made (null) when missing.
    CObject*& operator[](const char* key) { return map_[key ? key : ""]; }
    void SetAt(const char* key, CObject* value) { (*this)[key] = value; }
    // TRUE when the key was present and is removed (its object is not deleted).
    virtual BOOL RemoveKey(const char* key);
    virtual void RemoveAll() { map_.clear(); }
    // Walks the entries in key order: start with GetStartPosition; null ends.
    POSITION GetStartPosition() const;
    void GetNextAssoc(POSITION& pos, CString& key, CObject*& value) const;

private:
    std::map<std::string, CObject*> map_;
};
