// One temporary compound file of a design window's embedded objects: a root
// storage on a reserved temporary file (deleted when released) holding one
// sub-storage per object, named by the object's number in lower-case hex.
#pragma once
#include "besko/PString.h"
#include "ole/ole.h"
#include <cstdint>

class PObjectStorage {
public:
    PObjectStorage() = default;
    ~PObjectStorage();
    PObjectStorage(const PObjectStorage&) = delete;
    PObjectStorage& operator=(const PObjectStorage&) = delete;

    // Makes the root storage on a temporary file (reserved on first use):
    // S_OK, or the failure (E_FAIL when no file can be reserved).
    HRESULT create();
    // Lets the root storage go (its file with it).
    void release();
    IStorage* getRoot() const { return root_; }
    int isReleased() const { return released_ ? 1 : 0; }
    const PString& getFileName() const { return fileName_; }

    // A new sub-storage under the next free number, which becomes the
    // object's identifier.
    HRESULT newElement(IStorage** out, uint16_t& id);
    HRESULT openElement(uint16_t id, IStorage** out);
    // The element of that number, made afresh when it exists; the counter
    // then never hands that number out again.
    HRESULT openOrCreateElement(uint16_t id, IStorage** out);
    // Moves the element into the other storage; STG_E_FILEALREADYEXISTS when
    // that one has an element of the name already.
    HRESULT moveElement(uint16_t id, PObjectStorage& to);
    HRESULT destroyElement(uint16_t id);
    // Whether the storage has an element of that number.
    bool hasElement(uint16_t id) const;

    // The element name of an identifier: "%x" in wide characters.
    static std::wstring elementName(uint16_t id);

private:
    static constexpr DWORD kElementMode = STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
    IStorage* root_ = nullptr;  // one reference held
    uint16_t counter_ = 0;
    bool released_ = true;
    PString fileName_;
};
