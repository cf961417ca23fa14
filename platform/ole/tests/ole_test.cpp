// COM objects count their references and keep one identity; compound
// storages hold named elements that move between storages, and a temporary
// storage's file goes with its last reference; injected failures come back
// as the codes scripted.
#include "core/platform.h"
#include "ole/activation.h"
#include "ole/ole.h"
#include "testing/platform/TempDir.h"
#include "win32/windows.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Each byte becomes one wide character, with no decoding, so the text has to be plain ASCII for
// the wide path to name the same file.
std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

TEST(OleStorage, ElementsAreMadeOpenedMovedAndDestroyed) {
    TempDir dir;
    std::wstring objectsFile = wide(dir.file("objects.stg")), undoFile = wide(dir.file("undo.stg"));
    IStorage *objects = nullptr, *undo = nullptr;
    // STGM_DELETEONRELEASE is the flag that the two file checks at the end of this test depend on.
    const DWORD mode = STGM_DELETEONRELEASE | STGM_TRANSACTED | STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
    ASSERT_EQ(StgCreateDocfile(objectsFile.c_str(), mode, 0, &objects), S_OK);
    ASSERT_EQ(StgCreateDocfile(undoFile.c_str(), mode, 0, &undo), S_OK);
    EXPECT_TRUE(std::filesystem::exists(dir.file("objects.stg")));

    IStorage* one = nullptr;
    ASSERT_EQ(objects->CreateStorage(L"1", STGM_READWRITE, 0, 0, &one), S_OK);
    // This gives back only the caller's reference. The element stays in its parent, so the name
    // "1" is still taken for the next call.
    one->Release();
    EXPECT_EQ(objects->CreateStorage(L"1", STGM_READWRITE, 0, 0, &one), STG_E_FILEALREADYEXISTS);
    // Before the refused call this pointer still held the released storage's address, so null here
    // shows that a failing call clears its output.
    EXPECT_EQ(one, nullptr);
    IStorage* a = nullptr;
    ASSERT_EQ(objects->CreateStorage(L"a", STGM_READWRITE, 0, 0, &a), S_OK);
    a->Release();
    EXPECT_EQ(platform::ole::elementNames(objects), (std::vector<std::wstring>{L"1", L"a"}));

    EXPECT_EQ(objects->MoveElementTo(L"a", undo, L"a", STGMOVE_MOVE), S_OK);
    EXPECT_EQ(platform::ole::elementNames(objects), (std::vector<std::wstring>{L"1"}));
    IStorage* again = nullptr;
    EXPECT_EQ(objects->OpenStorage(L"a", nullptr, STGM_READWRITE, nullptr, 0, &again), STG_E_FILENOTFOUND);
    ASSERT_EQ(undo->OpenStorage(L"a", nullptr, STGM_READWRITE, nullptr, 0, &again), S_OK);
    again->Release();
    // A name taken in the other storage is refused.
    ASSERT_EQ(undo->CreateStorage(L"1", STGM_READWRITE, 0, 0, &one), S_OK);
    one->Release();
    // Both roots now hold an element "1". The move has to fail rather than overwrite the one
    // already in objects.
    EXPECT_EQ(undo->MoveElementTo(L"1", objects, L"1", STGMOVE_MOVE), STG_E_FILEALREADYEXISTS);
    // STGM_CREATE replaces an element.
    ASSERT_EQ(undo->CreateStorage(L"1", STGM_READWRITE | STGM_CREATE, 0, 0, &one), S_OK);
    one->Release();
    EXPECT_EQ(undo->DestroyElement(L"1"), S_OK);
    // A second destroy finding nothing also shows that STGM_CREATE replaced the element above and
    // did not add a second one under the same name.
    EXPECT_EQ(undo->DestroyElement(L"1"), STG_E_FILENOTFOUND);

    // The references to elements were all given back above, so these two are the last ones. The
    // files can only be checked for absence after them.
    objects->Release();
    undo->Release();
    EXPECT_FALSE(std::filesystem::exists(dir.file("objects.stg")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("undo.stg")));
    EXPECT_EQ(platform::ole::liveObjects(), 0);
}

TEST(OleStorage, AnElementHeldOpenOutlivesItsStorage) {
    IStorage* root = nullptr;
    ASSERT_EQ(StgCreateDocfile(nullptr, STGM_CREATE, 0, &root), S_OK);
    IStorage* child = nullptr;
    ASSERT_EQ(root->CreateStorage(L"7", STGM_READWRITE, 0, 0, &child), S_OK);
    // The child is still referenced when its root goes. Its pointer stays valid, but it is cut off
    // from the tree: creating inside it answers STG_E_REVERTED, and it still needs its own
    // Release.
    root->Release();
    IStorage* grandChild = nullptr;
    EXPECT_EQ(child->CreateStorage(L"x", STGM_READWRITE, 0, 0, &grandChild), STG_E_REVERTED);
    child->Release();
    EXPECT_EQ(platform::ole::liveObjects(), 0);
}

TEST(Ole, InjectedFailuresComeBackInOrder) {
    // Failures queue per operation, so scripting the storage before OleInitialize puts no order
    // between the two; each waits for the next call of its own name.
    platform::ole::failNext("StgCreateDocfile", STG_E_FILENOTFOUND);
    platform::ole::failNext("OleInitialize", E_OUTOFMEMORY);
    IStorage* s = nullptr;
    EXPECT_EQ(StgCreateDocfile(nullptr, STGM_CREATE, 0, &s), STG_E_FILENOTFOUND);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(OleInitialize(nullptr), E_OUTOFMEMORY);
    // A start that failed by injection is not counted, so it wants no OleUninitialize.
    EXPECT_EQ(platform::ole::isStarted(), 0);
    EXPECT_EQ(OleInitialize(nullptr), S_OK);
    // S_FALSE is still a success and raises the start count from 1 to 2, which is why two
    // OleUninitialize calls follow.
    EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
    OleUninitialize();
    OleUninitialize();
    EXPECT_EQ(platform::ole::isStarted(), 0);
    // The scripted failure was used up by the first call, so the same call now succeeds.
    ASSERT_EQ(StgCreateDocfile(nullptr, STGM_CREATE, 0, &s), S_OK);
    s->Release();
}

TEST(Ole, ObjectsKeepOneIdentityAndDataSaysWhatItCanMake) {
    auto* object = platform::ole::FakeOleObject::create();
    IPersistStorage* persist = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist)), S_OK);
    IUnknown *u1 = nullptr, *u2 = nullptr;
    object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&u1));
    persist->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&u2));
    // FakeOleObject inherits IUnknown once through each of its three interface bases, so plain
    // casts could give different addresses. COM compares objects by their IUnknown pointer, so
    // QueryInterface must answer the same one whichever interface is asked.
    EXPECT_EQ(u1, u2);
    // Starts as a non-null address so that the null check below proves QueryInterface wrote to it.
    void* none = &none;
    EXPECT_EQ(object->QueryInterface(IID_IStorage, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    u1->Release();
    u2->Release();
    persist->Release();
    // create gave one reference and the three successful queries added three. Three releases leave
    // one, so this last one answers 0.
    EXPECT_EQ(object->Release(), 0u);

    IDataObject* embeddable = platform::ole::makeDataObject(S_OK);
    IDataObject* picture = platform::ole::makeDataObject(OLE_S_STATIC);
    EXPECT_EQ(OleQueryCreateFromData(embeddable), S_OK);
    EXPECT_EQ(OleQueryCreateFromData(picture), OLE_S_STATIC);
    IDataObject* clip = nullptr;
    EXPECT_EQ(OleGetClipboard(&clip), E_FAIL);
    platform::ole::setClipboardData(picture);
    ASSERT_EQ(OleGetClipboard(&clip), S_OK);
    EXPECT_EQ(clip, picture);
    clip->Release();
    // The clipboard keeps its own reference to the picture. Without emptying it, the object would
    // outlive the Release below and the live count would not be 0.
    platform::ole::setClipboardData(nullptr);
    embeddable->Release();
    picture->Release();
    EXPECT_EQ(platform::ole::liveObjects(), 0);
}

// Dragged data gives its formats in global memory blocks of their size; an
// object made of data saves what it is into its storage and loads back
// alike; a static picture runs no verb.
TEST(OleObjects, DataGivesItsFormatsAndObjectsLoadBackAsTheyWereSaved) {
    platform::ole::DataSpec spec;
    spec.formats.emplace_back(static_cast<CLIPFORMAT>(0xC123), std::string("abc"));
    spec.object.miscStatus = OLEMISC_RECOMPOSEONRESIZE;
    spec.object.extent = SIZEL{4000, 1000};
    IDataObject* data = platform::ole::makeDataObject(spec);
    FORMATETC f;
    f.cfFormat = 0xC123;
    f.tymed = TYMED_HGLOBAL;
    STGMEDIUM m;
    ASSERT_EQ(data->GetData(&f, &m), S_OK);
    // The block holds exactly the three bytes of "abc" with no terminating zero, so the text below
    // is built with an explicit length.
    EXPECT_EQ(GlobalSize(m.hGlobal), 3u);
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(m.hGlobal)), 3), "abc");
    ReleaseStgMedium(&m);
    EXPECT_EQ(m.hGlobal, nullptr);
    f.cfFormat = 0xC124;
    EXPECT_EQ(data->GetData(&f, &m), DV_E_FORMATETC);
    EXPECT_EQ(data->QueryGetData(&f), DV_E_FORMATETC);

    IStorage* root = nullptr;
    ASSERT_EQ(StgCreateDocfile(nullptr, STGM_CREATE, 0, &root), S_OK);
    IStorage* element = nullptr;
    ASSERT_EQ(root->CreateStorage(L"1", STGM_CREATE, 0, 0, &element), S_OK);
    IOleObject* object = nullptr;
    ASSERT_EQ(OleCreateFromData(data, IID_IOleObject, OLERENDER_DRAW, nullptr, nullptr, element,
                                reinterpret_cast<void**>(&object)),
              S_OK);
    IPersistStorage* persist = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist)), S_OK);
    // sameAsLoad is TRUE because this is the storage the object was created in.
    ASSERT_EQ(OleSave(persist, element, TRUE), S_OK);
    persist->Release();
    // The first object is fully released before loading, so what OleLoad brings back can come only
    // from the element.
    object->Release();
    ASSERT_EQ(OleLoad(element, IID_IOleObject, nullptr, reinterpret_cast<void**>(&object)), S_OK);
    DWORD misc = 0;
    SIZEL size;
    object->GetMiscStatus(DVASPECT_CONTENT, &misc);
    object->GetExtent(DVASPECT_CONTENT, &size);
    // The saved traits differ from the defaults (no flags, 5000 by 5000), so these values show
    // that the element's contents were read and not a fresh object's settings.
    EXPECT_EQ(misc, static_cast<DWORD>(OLEMISC_RECOMPOSEONRESIZE));
    EXPECT_EQ(size.cx, 4000);
    EXPECT_EQ(size.cy, 1000);
    object->Release();

    IOleObject* picture = nullptr;
    IDataObject* still = platform::ole::makeDataObject(OLE_S_STATIC);
    // Data that can only make a picture is refused here, while the static variant accepts the same
    // data and element below.
    EXPECT_EQ(OleCreateFromData(still, IID_IOleObject, OLERENDER_DRAW, nullptr, nullptr, element,
                                reinterpret_cast<void**>(&picture)),
              DV_E_FORMATETC);
    ASSERT_EQ(OleCreateStaticFromData(still, IID_IOleObject, OLERENDER_DRAW, nullptr, nullptr, element,
                                      reinterpret_cast<void**>(&picture)),
              S_OK);
    EXPECT_EQ(picture->DoVerb(OLEIVERB_PRIMARY, nullptr, nullptr, 0, nullptr, nullptr), OLE_E_STATIC);
    picture->Release();
    still->Release();

    IStorage* empty = nullptr;
    root->CreateStorage(L"2", STGM_CREATE, 0, 0, &empty);
    // The storage itself exists, but no object was ever saved into it, and that is what the answer
    // reports.
    EXPECT_EQ(OleLoad(empty, IID_IOleObject, nullptr, reinterpret_cast<void**>(&object)), STG_E_FILENOTFOUND);
    empty->Release();
    element->Release();
    root->Release();
    data->Release();
    EXPECT_EQ(platform::ole::liveObjects(), 0);
}

}  // namespace

namespace {

// An object that counts itself, made by a registered class.
class CountedThing final : public IUnknown {
public:
    HRESULT QueryInterface(REFIID iid, void** out) override {
        if (!IsEqualIID(iid, IID_IUnknown)) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = this;
        // The pointer handed out is a counted reference that the caller owns.
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++refs; }
    // Never deletes, because the tests keep this object on the stack; they read the count instead.
    ULONG Release() override { return --refs; }
    // Starts at 0, not at the usual 1, so one successful activation reads as exactly 1.
    ULONG refs = 0;
};

TEST(OleActivation, ClassesAreMadeOnlyWhenRegisteredAndFailuresAreAnswered) {
    const CLSID clsid = {0x12345678, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8}};
    CountedThing thing;
    void* out = &thing;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, &out), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(out, nullptr);
    // The maker captures the local object by reference and hands out that same object each time,
    // so the class must be unregistered before this test returns.
    platform::ole::registerClass(clsid, [&](REFIID iid, void** o) { return thing.QueryInterface(iid, o); });
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, &out), S_OK);
    EXPECT_EQ(out, &thing);
    EXPECT_EQ(thing.refs, 1u);
    // A failing maker leaves nothing in out; an outer object is refused.
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    // The class is still registered at this point, so the refusal comes from the outer object
    // alone.
    EXPECT_EQ(CoCreateInstance(clsid, &thing, CLSCTX_LOCAL_SERVER, IID_IUnknown, &out), CLASS_E_NOAGGREGATION);
    platform::ole::failNext("CoCreateInstance", CO_E_SERVER_EXEC_FAILURE);
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, &out), CO_E_SERVER_EXEC_FAILURE);
    // The three failed activations took no reference; the 1 left is from the one that succeeded.
    EXPECT_EQ(thing.refs, 1u);
    platform::ole::unregisterClass(clsid);
    EXPECT_FALSE(platform::ole::isClassRegistered(clsid));

    IBindCtx* bind = nullptr;
    ASSERT_EQ(CreateBindCtx(0, &bind), S_OK);
    EXPECT_EQ(bind->Release(), 0u);
    platform::ole::failNext("CreateBindCtx", E_OUTOFMEMORY);
    EXPECT_EQ(CreateBindCtx(0, &bind), E_OUTOFMEMORY);
    EXPECT_EQ(bind, nullptr);

    EXPECT_EQ(platform::ole::disconnections(&thing), 0);
    EXPECT_EQ(CoDisconnectObject(&thing, 0), S_OK);
    EXPECT_EQ(platform::ole::disconnections(&thing), 1);
    EXPECT_EQ(OleLockRunning(&thing, FALSE, FALSE), S_OK);
    // The recorded arguments are the two FALSE flags, written as "0,0".
    EXPECT_EQ(platform::countCalls("ole", "OleLockRunning", "0,0"), 1);
    platform::ole::failNext("OleSetMenuDescriptor", E_FAIL);
    EXPECT_EQ(OleSetMenuDescriptor(nullptr, nullptr, nullptr, nullptr, nullptr), E_FAIL);
    EXPECT_EQ(OleSetMenuDescriptor(nullptr, nullptr, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(platform::ole::liveObjects(), 0);
}

TEST(OleVariants, CopiesOwnTheirStringsAndReferences) {
    CountedThing thing;
    // Set by hand to stand for the reference that a holds, since assigning punkVal directly counts
    // nothing.
    thing.refs = 1;
    VARIANT a, b;
    a.vt = VT_UNKNOWN;
    a.punkVal = &thing;
    ASSERT_EQ(VariantCopy(&b, &a), S_OK);
    EXPECT_EQ(thing.refs, 2u);
    VariantClear(&b);
    EXPECT_EQ(thing.refs, 1u);
    a.vt = VT_BSTR;
    a.bstrVal = SysAllocString(L"text");
    VariantCopy(&b, &a);
    // The strings must be separate. If b shared a's pointer, clearing a would leave b reading
    // freed memory, and clearing b would free the string a second time.
    EXPECT_NE(b.bstrVal, a.bstrVal);
    VariantClear(&a);
    EXPECT_EQ(std::wstring(b.bstrVal), L"text");
    VariantClear(&b);
    EXPECT_EQ(b.vt, VT_EMPTY);
}

}  // namespace
