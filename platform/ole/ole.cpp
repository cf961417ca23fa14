/*
 * Plays the part of OLE inside one process: storages are trees in memory, data objects serve fixed
 * bytes, and embedded objects are fakes that note what is asked of them. An object is made from a
 * data object, writes its traits into a storage on OleSave, and is made again from those bytes by
 * OleLoad. One shared OleState holds the registered classes, drop targets, clipboard, start counts
 * and queued failures. A failure queued with failNext makes a later call of that name return
 * early, and many calls are also recorded under "ole". Counted references decide lifetimes
 * throughout, so a pointer handed out carries a reference unless its function says otherwise.
 */
#include "ole/ole.h"
#include "besko/PString.h"
#include "core/platform.h"
#include "ole/activation.h"
#include "win32/windows.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

// The block holds the length, the text and its terminator, and the caller gets a pointer to the
// second unit. For "abc" that is 5 units with 3 in the first; the length counts characters, not
// bytes.
BSTR SysAllocString(const OLECHAR* text) {
    if (!text) return nullptr;
    size_t n = std::wcslen(text);
    auto* block = new OLECHAR[n + 2];
    block[0] = static_cast<OLECHAR>(n);
    std::wmemcpy(block + 1, text, n + 1);
    return block + 1;
}

// Steps back to the length unit, the address that new[] returned, so the text must come from
// SysAllocString. A pointer into the middle of the text would corrupt the heap.
void SysFreeString(BSTR text) {
    if (text) delete[](text - 1);
}

UINT SysStringLen(BSTR text) { return text ? static_cast<UINT>(text[-1]) : 0; }

// Overwrites the fields without releasing anything, so it suits fresh variants; one that already
// holds a string or object needs VariantClear.
void VariantInit(VARIANT* v) {
    if (!v) return;
    v->vt = VT_EMPTY;
    v->dblVal = 0;
}

HRESULT VariantClear(VARIANT* v) {
    if (!v) return E_POINTER;
    // The type tag decides what is owned: a string is freed and an object gives back one
    // reference. VariantInit then empties the tag, so a second clear finds nothing to release.
    if (v->vt == VT_BSTR) SysFreeString(v->bstrVal);
    if (v->vt == VT_DISPATCH && v->pdispVal) v->pdispVal->Release();
    if (v->vt == VT_UNKNOWN && v->punkVal) v->punkVal->Release();
    VariantInit(v);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* dst, const VARIANT* src) {
    if (!dst || !src) return E_POINTER;
    // Copying onto itself must stop here, because clearing the destination would free the very
    // value about to be copied.
    if (dst == src) return S_OK;
    VariantClear(dst);
    *dst = *src;
    // The plain assignment made both variants share one pointer. A string gets its own block and
    // an object one more reference, so that each variant can be cleared on its own.
    if (src->vt == VT_BSTR && src->bstrVal) dst->bstrVal = SysAllocString(src->bstrVal);
    if (src->vt == VT_DISPATCH && src->pdispVal) src->pdispVal->AddRef();
    if (src->vt == VT_UNKNOWN && src->punkVal) src->punkVal->AddRef();
    return S_OK;
}

// The system's well-known interface identifiers.
const IID IID_IStorage = {0x0000000B, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IPersistStorage = {0x0000010A, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDataObject = {0x0000010E, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IOleObject = {0x00000112, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDropTarget = {0x00000122, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IAdviseSink = {0x0000010F, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IOleClientSite = {0x00000118, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IViewObject = {0x0000010D, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IViewObject2 = {0x00000127, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace {

struct OleState {
    // Failures waiting per operation name, oldest first.
    std::map<std::string, std::deque<HRESULT>> failures;
    int started = 0;
    int comStarted = 0;
    // Each entry owns one reference to its target, given back by RevokeDragDrop.
    std::map<HWND, IDropTarget*> dropTargets;
    // Owns one reference while set; null means an empty clipboard.
    IDataObject* clipboard = nullptr;
    // Objects now alive, counted up and down by the constructors and destructors of Counted and
    // FakeOleObject.
    int live = 0;
    std::map<std::string, platform::ole::ClassMaker> classes;  // by the class id's bytes
    // The pointer serves as a key and is not followed, so no reference is held for it.
    std::map<IUnknown*, int> disconnections;
};
OleState& state() { return platform::processState<OleState>(); }

// Takes the oldest queued code, or answers S_OK when none waits. Callers return early on a nonzero
// code, so a queued S_FALSE also cuts the call short, while a queued S_OK is used up and lets it
// go on. With one E_FAIL queued for "OleRun", the next run that gets this far fails and the one
// after succeeds.
HRESULT takeFailure(const char* op) {
    auto it = state().failures.find(op);
    if (it == state().failures.end() || it->second.empty()) return S_OK;
    HRESULT h = it->second.front();
    it->second.pop_front();
    platform::record("ole", "injectedFailure", [&] { return std::string(op); });
    return h;
}

// Keeps ASCII and turns each other unit into a question mark; null gives an empty string.
std::string narrow(LPCOLESTR s) {
    std::string out;
    for (; s && *s; ++s) out += *s < 0x80 ? static_cast<char>(*s) : '?';
    return out;
}

// One reference count per object; the last release deletes it.
template <class Base>
class Counted : public Base {
public:
    Counted() { ++state().live; }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        // The count is copied first because refs_ may not be read once the object has deleted
        // itself.
        ULONG r = --refs_;
        if (r == 0) delete this;
        return r;
    }

protected:
    // Virtual, so that the delete in Release runs the derived destructor; protected, so that
    // outside code has to go through Release.
    virtual ~Counted() { --state().live; }
    // Starts at one: that reference belongs to whoever made the object, which is why a new object
    // can be returned without AddRef.
    ULONG refs_ = 1;
};

// A storage owns one reference to each of its children. When a child is removed, replaced or loses
// its parent it is marked reverted: holders outside keep valid memory, but its storage operations
// then answer STG_E_REVERTED.
class MemStorage : public Counted<IStorage> {
public:
    MemStorage() = default;
    MemStorage(std::string file, bool deleteOnRelease) : file_(std::move(file)), deleteOnRelease_(deleteOnRelease) {}

    HRESULT QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IStorage)) {
            *out = static_cast<IStorage*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT CreateStorage(LPCOLESTR name, DWORD mode, DWORD, DWORD, IStorage** out) override {
        if (!out || !name) return E_POINTER;
        *out = nullptr;
        if (HRESULT h = takeFailure("CreateStorage")) return h;
        if (reverted_) return STG_E_REVERTED;
        auto it = find(name);
        if (it != children_.end()) {
            // Without STGM_CREATE a taken name is refused and the existing child stays untouched.
            if (!(mode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
            // The mark has to come before Release, which may delete the child. If a caller still
            // holds it, the child lives on as a reverted storage outside the tree.
            it->second->reverted_ = true;
            it->second->Release();
            children_.erase(it);
        }
        auto* child = new MemStorage;
        children_.emplace_back(name, child);  // the parent's reference
        // The child now counts two: one for this parent from its construction, one for the caller.
        // Releasing the caller's pointer therefore leaves the element in the tree.
        child->AddRef();
        *out = child;
        return S_OK;
    }
    HRESULT OpenStorage(LPCOLESTR name, IStorage*, DWORD, void*, DWORD, IStorage** out) override {
        if (!out || !name) return E_POINTER;
        *out = nullptr;
        if (HRESULT h = takeFailure("OpenStorage")) return h;
        if (reverted_) return STG_E_REVERTED;
        auto it = find(name);
        if (it == children_.end()) return STG_E_FILENOTFOUND;
        // Hands out the child itself, not a copy, so everyone who opens the same name sees the
        // same contents. The mode is not looked at.
        it->second->AddRef();
        *out = it->second;
        return S_OK;
    }
    HRESULT DestroyElement(LPCOLESTR name) override {
        if (reverted_) return STG_E_REVERTED;
        auto it = find(name);
        if (it == children_.end()) return STG_E_FILENOTFOUND;
        it->second->reverted_ = true;
        it->second->Release();
        children_.erase(it);
        return S_OK;
    }
    HRESULT MoveElementTo(LPCOLESTR name, IStorage* dest, LPCOLESTR newName, DWORD flags) override {
        if (HRESULT h = takeFailure("MoveElementTo")) return h;
        // Elements can move only between storages of this kind, since the child list of the
        // destination is reached directly.
        auto* to = dynamic_cast<MemStorage*>(dest);
        if (!to || !newName) return E_INVALIDARG;
        if (reverted_ || to->reverted_) return STG_E_REVERTED;
        auto it = find(name);
        if (it == children_.end()) return STG_E_FILENOTFOUND;
        // Checked before anything changes, so a refused move leaves both storages as they were.
        // Moving an element onto its own name in the same storage is refused here too.
        if (to->find(newName) != to->children_.end()) return STG_E_FILEALREADYEXISTS;
        MemStorage* child = it->second;
        // A move passes the parent's reference along with the pointer, so the count stays the same
        // and the child is not marked reverted. The child was read before the erase, which
        // invalidates the iterator.
        if (flags == STGMOVE_MOVE) {
            children_.erase(it);
            to->children_.emplace_back(newName, child);
        } else {
            // Any other flag copies the whole subtree; the first reference of the clone becomes
            // the destination's.
            to->children_.emplace_back(newName, child->clone());
        }
        return S_OK;
    }
    // Changes take effect at once, so there is nothing to write out and a commit only reports
    // whether the storage is still usable.
    HRESULT Commit(DWORD) override { return reverted_ ? STG_E_REVERTED : S_OK; }

    std::vector<std::wstring> names() const {
        std::vector<std::wstring> out;
        for (const auto& c : children_) out.push_back(c.first);
        return out;
    }
    // What an object saved into this storage (empty: nothing saved).
    std::string contents;

private:
    ~MemStorage() override {
        // Direct children are marked here; deeper ones follow when their own parent is destroyed.
        // A child still held elsewhere survives, marked reverted, with its own children intact.
        for (auto& c : children_) {
            c.second->reverted_ = true;
            c.second->Release();
        }
        if (deleteOnRelease_ && !file_.empty()) {
            // The error code form keeps a failed removal from throwing out of a destructor.
            std::error_code ec;
            std::filesystem::remove(file_, ec);
        }
    }
    using Children = std::vector<std::pair<std::wstring, MemStorage*>>;
    // Compares names exactly, case included, in the order the elements were added.
    Children::iterator find(LPCOLESTR name) {
        return std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.first == name; });
    }
    // Copies contents and children, each with a fresh count of one. The file and its delete flag
    // stay behind, so destroying a copy does not remove the original's file.
    MemStorage* clone() const {
        auto* c = new MemStorage;
        c->contents = contents;
        for (const auto& k : children_) c->children_.emplace_back(k.first, k.second->clone());
        return c;
    }

    Children children_;
    std::string file_;
    bool deleteOnRelease_ = false;
    bool reverted_ = false;
};

// Serves the formats of its spec as global memory. The spec also carries the answer to creation
// queries and the traits of the object to be made from it.
class DataObject : public Counted<IDataObject> {
public:
    explicit DataObject(platform::ole::DataSpec spec) : spec_(std::move(spec)) {}
    HRESULT QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
            *out = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (!format || !medium) return E_INVALIDARG;
        *medium = STGMEDIUM();
        const std::string* bytes = find(*format);
        if (!bytes) return DV_E_FORMATETC;
        // Each call allocates a new block that the caller owns and gives back through
        // ReleaseStgMedium; later changes to it do not reach the spec.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes->size());
        if (!block) return E_OUTOFMEMORY;
        if (!bytes->empty()) std::memcpy(GlobalLock(block), bytes->data(), bytes->size());
        GlobalUnlock(block);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = block;
        return S_OK;
    }
    HRESULT QueryGetData(FORMATETC* format) override { return format && find(*format) ? S_OK : DV_E_FORMATETC; }
    const platform::ole::DataSpec& spec() const { return spec_; }

private:
    const std::string* find(const FORMATETC& f) const {
        // tymed is a set of bits, so a request that allows global memory among other media is
        // served.
        if (!(f.tymed & TYMED_HGLOBAL)) return nullptr;
        // The first entry with the format wins. The returned pointer leads into spec_ and is good
        // only as long as this object lives.
        for (const auto& [format, bytes] : spec_.formats)
            if (format == f.cfFormat) return &bytes;
        return nullptr;
    }
    platform::ole::DataSpec spec_;
};

// What an object keeps in its storage, so that it loads back alike.
struct SavedObject {
    // Saved and loaded as raw bytes, so the traits must stay trivially copyable; a string or other
    // owning member would come back as a dangling pointer.
    platform::ole::FakeObjectTraits traits;
    bool isStatic;
};

// Hands out the object's interface of the id and lets the made reference go.
HRESULT handOut(platform::ole::FakeOleObject* object, REFIID iid, void** out) {
    // A successful query raises the count from 1 to 2 and the release leaves 1, the caller's. If
    // the interface is not offered, the release drops the count to 0 and the object is gone.
    HRESULT h = object->QueryInterface(iid, out);
    object->Release();
    return h;
}

// The common path of OleCreateFromData and OleCreateStaticFromData; op names both the queued
// failure and the record. The storage must be given, but nothing is written to it until the object
// is saved.
HRESULT createFromData(const char* op, IDataObject* data, REFIID iid, IOleClientSite* site, IStorage* storage,
                       void** out, bool isStatic) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!data || !storage) return E_INVALIDARG;
    if (HRESULT h = takeFailure(op)) return h;
    auto* d = dynamic_cast<DataObject*>(data);
    if (!d) return DV_E_FORMATETC;
    HRESULT can = d->spec().createAnswer;
    // S_OK allows both kinds of object, S_FALSE and failures allow neither, and any other success
    // code allows only a static one.
    if (FAILED(can) || can == S_FALSE || (!isStatic && can != S_OK)) return DV_E_FORMATETC;
    platform::ole::FakeObjectTraits traits = d->spec().object;
    // A static object starts with no status bits, whatever the data object's traits say.
    if (isStatic) traits.miscStatus = 0;
    auto* object = platform::ole::FakeOleObject::create(traits);
    object->isStatic = isStatic;
    object->clientSite = site;
    platform::record("ole", op, [] { return std::string(); });
    return handOut(object, iid, out);
}

}  // namespace

HRESULT OleInitialize(void*) {
    // A failure returns before the count is raised, so a failed start needs no OleUninitialize.
    if (HRESULT h = takeFailure("OleInitialize")) return h;
    platform::record("ole", "OleInitialize", [] { return std::string(); });
    // The first start answers S_OK and nested ones S_FALSE; both count and need their own
    // OleUninitialize.
    return state().started++ == 0 ? S_OK : S_FALSE;
}

void OleUninitialize() {
    // Surplus calls stop at zero, so they cannot cancel a later start.
    if (state().started > 0) --state().started;
    platform::record("ole", "OleUninitialize", [] { return std::string(); });
}

// Counted apart from OleInitialize, so neither start stands for the other.
HRESULT CoInitialize(void*) { return state().comStarted++ == 0 ? S_OK : S_FALSE; }
void CoUninitialize() {
    if (state().comStarted > 0) --state().comStarted;
}
void CoFreeUnusedLibraries() {
    platform::record("ole", "CoFreeUnusedLibraries", [] { return std::string(); });
}

HRESULT StgCreateDocfile(LPCOLESTR path, DWORD mode, DWORD, IStorage** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (HRESULT h = takeFailure("StgCreateDocfile")) return h;
    // An empty host path gives a storage in memory alone. Otherwise the file is created, or
    // emptied if it exists, and what goes into the storage is not written to it.
    std::string file = hostPath(PString(narrow(path)));
    if (!file.empty()) {
        // The file stands for the storage on disk while the storage lives.
        std::ofstream f(file, std::ios::binary | std::ios::trunc);
        if (!f) return STG_E_ACCESSDENIED;
    }
    *out = new MemStorage(file, (mode & STGM_DELETEONRELEASE) != 0);
    return S_OK;
}

HRESULT RegisterDragDrop(HWND window, IDropTarget* target) {
    if (!target) return E_INVALIDARG;
    if (!IsWindow(window)) return DRAGDROP_E_INVALIDHWND;
    if (HRESULT h = takeFailure("RegisterDragDrop")) return h;
    auto& targets = state().dropTargets;
    // A window has at most one target; the old one must be revoked before another can be
    // registered.
    if (targets.count(window)) return DRAGDROP_E_ALREADYREGISTERED;
    target->AddRef();
    targets[window] = target;
    return S_OK;
}

HRESULT RevokeDragDrop(HWND window) {
    auto& targets = state().dropTargets;
    auto it = targets.find(window);
    if (it == targets.end()) return DRAGDROP_E_NOTREGISTERED;
    // The entry leaves the table before Release, because releasing may run the target's own code,
    // which could call back into this table.
    IDropTarget* t = it->second;
    targets.erase(it);
    t->Release();
    return S_OK;
}

HRESULT OleQueryCreateFromData(IDataObject* data) {
    if (!data) return E_INVALIDARG;
    if (HRESULT h = takeFailure("OleQueryCreateFromData")) return h;
    auto* d = dynamic_cast<DataObject*>(data);
    // A data object of another implementation answers S_FALSE, meaning that nothing can be created
    // from it.
    return d ? d->spec().createAnswer : S_FALSE;
}

void ReleaseStgMedium(STGMEDIUM* medium) {
    if (!medium) return;
    if (medium->hGlobal) GlobalFree(medium->hGlobal);
    if (medium->pUnkForRelease) medium->pUnkForRelease->Release();
    *medium = STGMEDIUM();
}

HRESULT OleCreateFromData(IDataObject* data, REFIID iid, DWORD, FORMATETC*, IOleClientSite* site, IStorage* storage,
                          void** out) {
    return createFromData("OleCreateFromData", data, iid, site, storage, out, false);
}

HRESULT OleCreateStaticFromData(IDataObject* data, REFIID iid, DWORD, FORMATETC*, IOleClientSite* site,
                                IStorage* storage, void** out) {
    return createFromData("OleCreateStaticFromData", data, iid, site, storage, out, true);
}

HRESULT OleLoad(IStorage* storage, REFIID iid, IOleClientSite* site, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!storage) return E_INVALIDARG;
    if (HRESULT h = takeFailure("OleLoad")) return h;
    auto* s = dynamic_cast<MemStorage*>(storage);
    // Only contents of exactly the size that Save writes are accepted; a storage never saved into,
    // or one of another kind, counts as not found.
    if (!s || s->contents.size() != sizeof(SavedObject)) return STG_E_FILENOTFOUND;
    SavedObject saved;
    // Copied out rather than cast, because the bytes of a string need not be aligned for the
    // structure.
    std::memcpy(&saved, s->contents.data(), sizeof saved);
    auto* object = platform::ole::FakeOleObject::create(saved.traits);
    object->isStatic = saved.isStatic;
    object->clientSite = site;
    platform::record("ole", "OleLoad", [] { return std::string(); });
    return handOut(object, iid, out);
}

HRESULT OleSetContainedObject(IUnknown* object, BOOL contained) {
    auto* o = platform::ole::fakeObject(object);
    if (!o) return E_INVALIDARG;
    o->contained = contained != FALSE;
    return S_OK;
}

HRESULT OleRun(IUnknown* object) {
    auto* o = platform::ole::fakeObject(object);
    if (!o) return E_INVALIDARG;
    if (HRESULT h = takeFailure("OleRun")) return h;
    // From here on SetExtent is accepted. The flag is part of the traits, so an object saved while
    // running also loads as running.
    o->traits.running = true;
    platform::record("ole", "OleRun", [] { return std::string(); });
    return S_OK;
}

HRESULT OleGetClipboard(IDataObject** out) {
    if (!out) return E_POINTER;
    *out = state().clipboard;
    // An empty clipboard is a failure with a null pointer; otherwise the caller receives its own
    // reference.
    if (!*out) return E_FAIL;
    (*out)->AddRef();
    return S_OK;
}

HRESULT OleSave(IPersistStorage* object, IStorage* storage, BOOL sameAsLoad) {
    if (!object || !storage) return E_INVALIDARG;
    if (HRESULT h = takeFailure("OleSave")) return h;
    // Only saves; SaveCompleted remains for the caller to call.
    return object->Save(storage, sameAsLoad);
}

BOOL OleUIAddVerbMenuA(IOleObject* object, const char*, HMENU menu, UINT position, UINT idFirst, UINT, BOOL, UINT,
                       HMENU* popup) {
    // No submenu is built, so popup is null on every return.
    if (popup) *popup = nullptr;
    platform::record("ole", "OleUIAddVerbMenuA", [&] {
        return std::string(object ? "object " : "none ") + std::to_string(position) + " " + std::to_string(idFirst);
    });
    if (!menu || !IsMenu(menu)) return FALSE;
    // The item at the position becomes the object's entry: its verbs run
    // from the first id; without an object it stays, greyed.
    DeleteMenu(menu, position, MF_BYPOSITION);
    // The old item is deleted first and the new one goes in at the same position, so later items
    // keep their places: deleting item 3 of 5 leaves 4, and the insertion makes 5 again.
    InsertMenu(menu, position, MF_BYPOSITION | MF_STRING | (object ? MF_ENABLED : MF_GRAYED), idFirst, "&Object");
    return object ? TRUE : FALSE;
}

namespace platform::ole {

// Repeated calls for one operation queue up and are used one per call, in the order given.
void failNext(const std::string& op, HRESULT code) { state().failures[op].push_back(code); }

// The pointer is borrowed from the table without a new reference, so it may die once the window is
// revoked.
IDropTarget* dropTargetFor(HWND window) {
    auto it = state().dropTargets.find(window);
    return it == state().dropTargets.end() ? nullptr : it->second;
}

std::vector<std::wstring> elementNames(IStorage* storage) {
    auto* s = dynamic_cast<MemStorage*>(storage);
    return s ? s->names() : std::vector<std::wstring>();
}

// Comparing this before and after some work shows whether every object made in between was
// released.
int liveObjects() { return state().live; }
int isStarted() { return state().started > 0 ? 1 : 0; }

IDataObject* makeDataObject(HRESULT createAnswer) {
    DataSpec spec;
    spec.createAnswer = createAnswer;
    return new DataObject(spec);
}
IDataObject* makeDataObject(const DataSpec& spec) { return new DataObject(spec); }

void setClipboardData(IDataObject* data) {
    // The new object is counted before the old one is released. If both are the same and the
    // clipboard has the last reference, the reverse order would destroy it.
    if (data) data->AddRef();
    if (state().clipboard) state().clipboard->Release();
    state().clipboard = data;
}

// Counts itself in live, just as the Counted classes do.
FakeOleObject::FakeOleObject(const FakeObjectTraits& t) : traits(t) { ++state().live; }
FakeOleObject::~FakeOleObject() {
    // Sinks still connected at the end give their references back here. The client site is left
    // alone, as no reference to it was taken.
    if (viewSink) viewSink->Release();
    for (auto& s : sinks) s.second->Release();
    --state().live;
}
FakeOleObject* FakeOleObject::create(const FakeObjectTraits& traits) { return new FakeOleObject(traits); }

// Finds the fake behind an interface pointer; null and objects of other kinds both give null,
// which callers turn into E_INVALIDARG.
FakeOleObject* fakeObject(IUnknown* object) { return object ? dynamic_cast<FakeOleObject*>(object) : nullptr; }

HRESULT FakeOleObject::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    // IUnknown always goes through the IOleObject base, so asking from any interface yields the
    // same identity pointer. The casts matter because the bases lie at different addresses.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleObject))
        *out = static_cast<IOleObject*>(this);
    else if (IsEqualIID(iid, IID_IPersistStorage) && traits.viewAndPersist)
        *out = static_cast<IPersistStorage*>(this);
    else if (IsEqualIID(iid, IID_IViewObject) && traits.viewAndPersist)
        *out = static_cast<IViewObject*>(this);
    else if (IsEqualIID(iid, IID_IViewObject2) && traits.viewAndPersist && traits.viewObject2)
        *out = static_cast<IViewObject2*>(this);
    else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}
ULONG FakeOleObject::AddRef() { return ++refs_; }
ULONG FakeOleObject::Release() {
    ULONG r = --refs_;
    if (r == 0) delete this;
    return r;
}
HRESULT FakeOleObject::SetClientSite(IOleClientSite* site) {
    clientSite = site;
    return S_OK;
}
HRESULT FakeOleObject::InitNew(IStorage*) { return S_OK; }
HRESULT FakeOleObject::SetHostNames(LPCOLESTR app, LPCOLESTR doc) {
    application = app ? app : L"";
    document = doc ? doc : L"";
    return S_OK;
}
HRESULT FakeOleObject::Close(DWORD) {
    ++closes;
    return S_OK;
}
HRESULT FakeOleObject::DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND, const RECT*) {
    // The verb is noted before the answer is chosen, so refused verbs appear in the list too. A
    // static object refuses them all; otherwise only the primary verb can be made to fail.
    verbs.push_back(verb);
    platform::record("ole", "DoVerb", [&] { return std::to_string(verb); });
    if (isStatic) return OLE_E_STATIC;
    return verb == OLEIVERB_PRIMARY ? traits.primaryVerbAnswer : S_OK;
}
HRESULT FakeOleObject::GetMiscStatus(DWORD, DWORD* status) {
    if (!status) return E_POINTER;
    *status = traits.miscStatus;
    // The status is filled in even when the configured answer is a failure.
    return traits.miscAnswer;
}
HRESULT FakeOleObject::Advise(IAdviseSink* sink, DWORD* connection) {
    if (!sink || !connection) return E_INVALIDARG;
    // The list owns this reference until Unadvise or the destructor. Connection numbers only count
    // up, so one that was closed is not given to the next sink.
    sink->AddRef();
    *connection = nextConnection_++;
    sinks.emplace_back(*connection, sink);
    return S_OK;
}
HRESULT FakeOleObject::Unadvise(DWORD connection) {
    for (auto it = sinks.begin(); it != sinks.end(); ++it)
        if (it->first == connection) {
            // The sink is taken out of the list before Release, which may call back into this
            // object. Erasing invalidates the iterator, so the loop returns at once.
            IAdviseSink* sink = it->second;
            sinks.erase(it);
            sink->Release();
            return S_OK;
        }
    return E_INVALIDARG;
}
HRESULT FakeOleObject::GetExtent(DWORD, SIZEL* size) {
    if (!size) return E_POINTER;
    *size = traits.extent;
    return S_OK;
}
HRESULT FakeOleObject::SetExtent(DWORD, SIZEL* size) {
    if (!size) return E_POINTER;
    // A refused size is neither noted nor kept; an accepted one goes into the history and becomes
    // the extent that both GetExtent methods report.
    if (!traits.running) return OLE_E_NOTRUNNING;
    extentsSet.push_back(*size);
    traits.extent = *size;
    return S_OK;
}
HRESULT FakeOleObject::Save(IStorage* storage, BOOL sameAsLoad) {
    // Counts attempts, including those that fail below.
    ++saves;
    if (!storage) return E_INVALIDARG;
    // The configured failure applies only when saving to the storage the object was loaded from,
    // so the same object can still be saved elsewhere.
    if (sameAsLoad && FAILED(traits.saveSameAsLoadAnswer)) return traits.saveSameAsLoadAnswer;
    if (auto* s = dynamic_cast<MemStorage*>(storage)) {
        SavedObject saved{traits, isStatic};
        // Replaces any earlier contents with the exact bytes that OleLoad expects. A storage of
        // another kind is left unwritten, yet the save answers S_OK.
        s->contents.assign(reinterpret_cast<const char*>(&saved), sizeof saved);
    }
    return S_OK;
}
HRESULT FakeOleObject::SaveCompleted(IStorage*) {
    ++savesCompleted;
    return S_OK;
}
HRESULT FakeOleObject::Draw(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC, const RECTL* bounds) {
    // Nothing is painted; the call is counted and its bounds recorded, with "none" for null
    // bounds.
    ++draws;
    platform::record("ole", "IViewObject::Draw", [&] {
        if (!bounds) return std::string("none");
        return std::to_string(bounds->left) + " " + std::to_string(bounds->top) + " " + std::to_string(bounds->right) +
               " " + std::to_string(bounds->bottom);
    });
    return traits.drawAnswer;
}
HRESULT FakeOleObject::SetAdvise(DWORD, DWORD, IAdviseSink* sink) {
    // The new sink is counted before the old one is released, so setting the same sink again
    // cannot destroy it. Null just removes the current one.
    if (sink) sink->AddRef();
    if (viewSink) viewSink->Release();
    viewSink = sink;
    return S_OK;
}
HRESULT FakeOleObject::GetExtent(DWORD, LONG, DVTARGETDEVICE*, SIZEL* size) {
    if (!size) return E_POINTER;
    *size = traits.extent;
    return S_OK;
}

}  // namespace platform::ole

// ---- activation: classes, bind contexts, in-place hosting ----
const IID IID_IClassFactory = {0x00000001, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IBindCtx = {0x0000000E, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IOleWindow = {0x00000114, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IOleInPlaceUIWindow = {0x00000115, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IOleInPlaceFrame = {0x00000116, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IOleInPlaceActiveObject = {0x00000117, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IOleInPlaceSite = {0x00000119, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IOleInPlaceObject = {0x00000113, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IOleDocumentSite = {0xB722BCC7, 0x4E68, 0x101B, {0xA2, 0xBC, 0x00, 0xAA, 0x00, 0x40, 0x47, 0x70}};

namespace {

// Uses the 16 bytes of the id as a map key. The length is passed explicitly because an id may
// contain zero bytes, which would otherwise end the string.
std::string classKey(REFCLSID clsid) { return std::string(reinterpret_cast<const char*>(&clsid), sizeof(CLSID)); }

// A context with an identity and a count but no binding behaviour of its own.
class BindCtx : public Counted<IBindCtx> {
public:
    HRESULT QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IBindCtx)) {
            *out = static_cast<IBindCtx*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
};

}  // namespace

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    platform::record("ole", "CoCreateInstance", [&] { return std::to_string(context); });
    // Comes before the checks on aggregation and registration, so a queued failure is reported
    // even for a class that is not registered.
    if (HRESULT h = takeFailure("CoCreateInstance")) return h;
    if (outer) return CLASS_E_NOAGGREGATION;
    auto it = state().classes.find(classKey(clsid));
    // A class registered with an empty function counts as not registered, since calling it would
    // throw.
    if (it == state().classes.end() || !it->second) return REGDB_E_CLASSNOTREG;
    // A copy: the maker may register or unregister classes itself.
    platform::ole::ClassMaker make = it->second;
    HRESULT h = make(iid, out);
    // A maker may fail after it has written to out, so the pointer is cleared again and callers
    // never see a leftover value.
    if (FAILED(h)) *out = nullptr;
    return h;
}

HRESULT CreateBindCtx(DWORD, IBindCtx** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (HRESULT h = takeFailure("CreateBindCtx")) return h;
    *out = new BindCtx();
    return S_OK;
}

HRESULT OleSetMenuDescriptor(HOLEMENU descriptor, HWND frame, HWND objectWindow, IOleInPlaceFrame*,
                             IOleInPlaceActiveObject*) {
    if (HRESULT h = takeFailure("OleSetMenuDescriptor")) return h;
    platform::record("ole", "OleSetMenuDescriptor", [&] {
        char text[96];
        // Records whether each handle was given, not its value, so the text does not vary from run
        // to run: a descriptor and a frame without an object window give "1,1,0".
        std::snprintf(text, sizeof text, "%d,%d,%d", descriptor != nullptr, frame != nullptr, objectWindow != nullptr);
        return std::string(text);
    });
    // The record is made before this check, so a refused call shows up too. A null descriptor
    // needs no frame.
    if (descriptor && !frame) return E_INVALIDARG;
    return S_OK;
}

HRESULT OleLockRunning(IUnknown* object, BOOL lock, BOOL lastUnlockCloses) {
    if (!object) return E_INVALIDARG;
    // The lock is recorded and not counted, so it has no effect on the object's lifetime or
    // running state.
    platform::record("ole", "OleLockRunning",
                     [&] { return std::to_string(lock) + "," + std::to_string(lastUnlockCloses); });
    return S_OK;
}

HRESULT CoDisconnectObject(IUnknown* object, DWORD) {
    if (!object) return E_INVALIDARG;
    // Counts under the exact pointer passed in. An object with several interfaces has several such
    // addresses, so disconnections must be asked with the same one.
    ++state().disconnections[object];
    platform::record("ole", "CoDisconnectObject");
    return S_OK;
}

namespace platform::ole {

// Registering a class again replaces its earlier maker.
void registerClass(REFCLSID clsid, ClassMaker make) { state().classes[classKey(clsid)] = std::move(make); }

void unregisterClass(REFCLSID clsid) { state().classes.erase(classKey(clsid)); }

bool isClassRegistered(REFCLSID clsid) { return state().classes.count(classKey(clsid)) != 0; }

int disconnections(IUnknown* object) {
    // Looks the pointer up with find, because indexing would add an entry for each object merely
    // asked about.
    auto it = state().disconnections.find(object);
    return it == state().disconnections.end() ? 0 : it->second;
}

}  // namespace platform::ole
