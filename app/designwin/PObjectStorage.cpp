/*
 * Keeps one temporary compound file for embedded objects and hands out its sub-storages by 16-bit
 * number. create must succeed before any element can be made, opened or moved; until then those
 * calls answer E_FAIL and hasElement answers false. The root pointer, the counter and the file
 * name are the shared state: the counter picks new numbers, and the name outlives release so that
 * a later create uses the same path.
 */
#include "designwin/PObjectStorage.h"
#include "hestor/PTemporaryFileManager.h"
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>

PObjectStorage::~PObjectStorage() {
    release();
    fileName_ = PString();
}

// The longest name is "ffff" for 65535, so eight characters leave room for the terminator; 255
// gives "ff".
std::wstring PObjectStorage::elementName(uint16_t id) {
    wchar_t name[8];
    std::swprintf(name, 8, L"%x", static_cast<unsigned>(id));
    return name;
}

HRESULT PObjectStorage::create() {
    release();
    if (fileName_.isEmpty()) {
        fileName_ = PTemporaryFileServices::reserveTempFile();
        if (fileName_.isEmpty()) return E_FAIL;
    }
    std::wstring path(fileName_.str().begin(), fileName_.str().end());
    IStorage* root = nullptr;
    HRESULT hr = StgCreateDocfile(
        path.c_str(), STGM_DELETEONRELEASE | STGM_TRANSACTED | STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0,
        &root);
    if (FAILED(hr)) {
        // The reserved file is nobody's now.
        std::remove(fileName_.c_str());
        fileName_ = PString();
        return hr;
    }
    root_ = root;
    released_ = false;
    return hr;
}

// released_ starts out true, so this does nothing on a storage that was never created or was
// already let go.
void PObjectStorage::release() {
    if (released_) return;
    if (root_) root_->Release();
    root_ = nullptr;
    released_ = true;
}

HRESULT PObjectStorage::newElement(IStorage** out, uint16_t& id) {
    if (!root_) return E_FAIL;
    // With counter_ at 4 and an element "5" present, 5 is refused and 6 becomes the id. Stepping
    // past 65535 wraps to 0, which is never given out as an identifier.
    for (;;) {
        ++counter_;
        if (counter_ == 0) return E_FAIL;  // every number is taken
        HRESULT hr = root_->CreateStorage(elementName(counter_).c_str(), kElementMode, 0, 0, out);
        if (hr == STG_E_FILEALREADYEXISTS) continue;
        if (SUCCEEDED(hr)) id = counter_;
        return hr;
    }
}

HRESULT PObjectStorage::openElement(uint16_t id, IStorage** out) {
    if (!root_) return E_FAIL;
    return root_->OpenStorage(elementName(id).c_str(), nullptr, kElementMode, nullptr, 0, out);
}

HRESULT PObjectStorage::openOrCreateElement(uint16_t id, IStorage** out) {
    if (!root_) return E_FAIL;
    std::wstring name = elementName(id);
    HRESULT hr = root_->CreateStorage(name.c_str(), kElementMode, 0, 0, out);
    // The second try adds STGM_CREATE, which replaces the old element and its contents.
    if (hr == STG_E_FILEALREADYEXISTS) hr = root_->CreateStorage(name.c_str(), kElementMode | STGM_CREATE, 0, 0, out);
    if (SUCCEEDED(hr)) counter_ = std::max(counter_, id);
    return hr;
}

bool PObjectStorage::hasElement(uint16_t id) const {
    if (!root_) return false;
    IStorage* element = nullptr;
    if (FAILED(root_->OpenStorage(elementName(id).c_str(), nullptr, kElementMode, nullptr, 0, &element))) return false;
    // Elements open exclusively, so the probe must be let go before anyone else can open the same
    // one.
    element->Release();
    return true;
}

HRESULT PObjectStorage::moveElement(uint16_t id, PObjectStorage& to) {
    if (!root_ || !to.root_) return E_FAIL;
    if (to.hasElement(id)) return STG_E_FILEALREADYEXISTS;
    std::wstring name = elementName(id);
    return root_->MoveElementTo(name.c_str(), to.root_, name.c_str(), STGMOVE_MOVE);
}

HRESULT PObjectStorage::destroyElement(uint16_t id) {
    if (!root_) return E_FAIL;
    return root_->DestroyElement(elementName(id).c_str());
}
