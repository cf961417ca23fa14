// COM and OLE as the suite's code uses them: interface ids, IUnknown and
// IDispatch, strings (BSTR) and variants, and the result codes. Reference
// counts and interface identity are the objects' own. For the design
// window's object container: in-memory compound storages on a reserved
// temporary file that is deleted when the storage is released, the OLE
// start-up, drop-target registration, the test of whether data can make an
// embedded object, and failures a test can inject into any of them.
#pragma once
#include "win32/memory.h"
#include "win32/wintypes.h"
#include <cstdint>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

typedef wchar_t OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;
typedef OLECHAR* BSTR;
typedef int32_t DISPID;
typedef uint32_t LCID;
typedef uint16_t VARTYPE;

struct GUID {
    uint32_t Data1;
    uint16_t Data2, Data3;
    uint8_t Data4[8];
};
typedef GUID IID;
typedef const IID& REFIID;
inline bool IsEqualIID(REFIID a, REFIID b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i]) return false;
    return true;
}

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
constexpr DISPID DISPID_UNKNOWN = -1;
enum : uint16_t { DISPATCH_METHOD = 1, DISPATCH_PROPERTYGET = 2, DISPATCH_PROPERTYPUT = 4 };
enum : VARTYPE {
    VT_EMPTY = 0,
    VT_I4 = 3,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_BOOL = 11,
    VT_UNKNOWN = 13,
    VT_BYREF = 0x4000
};
typedef int16_t VARIANT_BOOL;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009u);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);
constexpr HRESULT DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000Bu);
constexpr DISPID DISPID_PROPERTYPUT = -3;

extern const IID IID_IUnknown;
extern const IID IID_IDispatch;
extern const IID IID_NULL;

class IDispatch;
class IUnknown;
// A value of one of the kinds above; with VT_BYREF it points at the caller's
// value (an output argument).
struct VARIANT {
    VARTYPE vt = VT_EMPTY;
    union {
        int32_t lVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        BSTR bstrVal;
        IDispatch* pdispVal;
        IUnknown* punkVal;
        double* pdblVal;
        int32_t* plVal;
    };
    VARIANT() : dblVal(0) {}
};
struct DISPPARAMS {
    VARIANT* rgvarg = nullptr;
    DISPID* rgdispidNamedArgs = nullptr;
    UINT cArgs = 0;
    UINT cNamedArgs = 0;
};
struct EXCEPINFO;
class ITypeInfo;

// A length-prefixed wide string; null for null text.
BSTR SysAllocString(const OLECHAR* text);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);
void VariantInit(VARIANT* v);
// Frees what the variant holds (a string, a reference) and empties it.
HRESULT VariantClear(VARIANT* v);
// dst (cleared first) holds its own copy of src: a new string, a counted reference.
HRESULT VariantCopy(VARIANT* dst, const VARIANT* src);

class IUnknown {
public:
    // The object's interface of the id (counted), or E_NOINTERFACE and null.
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    // Adds a reference; answers the new count.
    virtual ULONG AddRef() = 0;
    // Drops a reference; answers the new count.
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

class IDispatch : public IUnknown {
public:
    // How many type descriptions the object has (0 or 1).
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    // The object's type description.
    virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) = 0;
    // The dispatch ids of the names (DISPID_UNKNOWN for those not known).
    virtual HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) = 0;
    // Calls the member or reads the property of the id.
    virtual HRESULT Invoke(DISPID id, REFIID iid, LCID locale, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                           EXCEPINFO* exception, UINT* argumentError) = 0;

protected:
    ~IDispatch() = default;
};

// ---- OLE: storages, embedded objects, drag and drop ----
constexpr HRESULT OLE_S_STATIC = 0x00040001;
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT STG_E_FILENOTFOUND = static_cast<HRESULT>(0x80030002u);
constexpr HRESULT STG_E_TOOMANYOPENFILES = static_cast<HRESULT>(0x80030004u);
constexpr HRESULT STG_E_ACCESSDENIED = static_cast<HRESULT>(0x80030005u);
constexpr HRESULT STG_E_INSUFFICIENTMEMORY = static_cast<HRESULT>(0x80030008u);
constexpr HRESULT STG_E_WRITEFAULT = static_cast<HRESULT>(0x8003001Du);
constexpr HRESULT STG_E_FILEALREADYEXISTS = static_cast<HRESULT>(0x80030050u);
constexpr HRESULT STG_E_MEDIUMFULL = static_cast<HRESULT>(0x80030070u);
constexpr HRESULT STG_E_REVERTED = static_cast<HRESULT>(0x80030102u);
constexpr HRESULT STG_E_OLDFORMAT = static_cast<HRESULT>(0x80030104u);
constexpr HRESULT STG_E_OLDDLL = static_cast<HRESULT>(0x80030105u);
constexpr HRESULT OLE_E_CANT_BINDTOSOURCE = static_cast<HRESULT>(0x8004000Au);
constexpr HRESULT OLE_E_WRONGCOMPOBJ = static_cast<HRESULT>(0x8004000Eu);
constexpr HRESULT OLE_E_STATIC = static_cast<HRESULT>(0x8004000Bu);
constexpr HRESULT DV_E_CLIPFORMAT = static_cast<HRESULT>(0x8004006Au);
constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = static_cast<HRESULT>(0x80080005u);
constexpr HRESULT DRAGDROP_E_NOTREGISTERED = static_cast<HRESULT>(0x80040100u);
constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = static_cast<HRESULT>(0x80040101u);
constexpr HRESULT DRAGDROP_E_INVALIDHWND = static_cast<HRESULT>(0x80040102u);
inline bool SUCCEEDED(HRESULT h) { return h >= 0; }
inline bool FAILED(HRESULT h) { return h < 0; }

// Storage modes and flags.
enum : DWORD {
    STGM_READ = 0x0,
    STGM_WRITE = 0x1,
    STGM_READWRITE = 0x2,
    STGM_SHARE_EXCLUSIVE = 0x10,
    STGM_CREATE = 0x1000,
    STGM_DELETEONRELEASE = 0x4000000,
    STGM_TRANSACTED = 0x10000,
};
enum : DWORD { STGMOVE_MOVE = 0, STGMOVE_COPY = 1 };
enum : DWORD { OLECLOSE_SAVEIFDIRTY = 0, OLECLOSE_NOSAVE = 1, OLECLOSE_PROMPTSAVE = 2 };
enum : DWORD { DVASPECT_CONTENT = 1, DVASPECT_THUMBNAIL = 2, DVASPECT_ICON = 4, DVASPECT_DOCPRINT = 8 };

extern const IID IID_IStorage;
extern const IID IID_IDataObject;
extern const IID IID_IDropTarget;
extern const IID IID_IOleObject;
extern const IID IID_IPersistStorage;
extern const IID IID_IAdviseSink;
extern const IID IID_IOleClientSite;
extern const IID IID_IViewObject;
extern const IID IID_IViewObject2;

// A tree of named elements (sub-storages) kept in memory.
class IStorage : public IUnknown {
public:
    // A new sub-storage; STG_E_FILEALREADYEXISTS when the name is taken,
    // unless mode has STGM_CREATE, which replaces it.
    virtual HRESULT CreateStorage(LPCOLESTR name, DWORD mode, DWORD reserved1, DWORD reserved2, IStorage** out) = 0;
    // An existing sub-storage; STG_E_FILENOTFOUND when there is none.
    virtual HRESULT OpenStorage(LPCOLESTR name, IStorage* priority, DWORD mode, void* exclude, DWORD reserved,
                                IStorage** out) = 0;
    virtual HRESULT DestroyElement(LPCOLESTR name) = 0;
    // Moves (STGMOVE_MOVE) or copies the element into dest under newName.
    virtual HRESULT MoveElementTo(LPCOLESTR name, IStorage* dest, LPCOLESTR newName, DWORD flags) = 0;
    virtual HRESULT Commit(DWORD flags) = 0;

protected:
    ~IStorage() = default;
};

using CLIPFORMAT = uint16_t;
struct DVTARGETDEVICE;
class IMoniker;
class IOleContainer;

enum : DWORD { TYMED_NULL = 0, TYMED_HGLOBAL = 1 };
constexpr HRESULT DV_E_FORMATETC = static_cast<HRESULT>(0x80040064u);

struct SIZEL {
    LONG cx = 0, cy = 0;
};
struct POINTL {
    LONG x = 0, y = 0;
};
struct RECTL {
    LONG left = 0, top = 0, right = 0, bottom = 0;
};
// Which data is asked for: a clipboard format, the aspect and the medium.
struct FORMATETC {
    CLIPFORMAT cfFormat = 0;
    DVTARGETDEVICE* ptd = nullptr;
    DWORD dwAspect = DVASPECT_CONTENT;
    LONG lindex = -1;
    DWORD tymed = TYMED_NULL;
};
// Data handed over: a global memory block here.
struct STGMEDIUM {
    DWORD tymed = TYMED_NULL;
    HGLOBAL hGlobal = nullptr;
    IUnknown* pUnkForRelease = nullptr;
};
// Frees what the medium holds and empties it.
void ReleaseStgMedium(STGMEDIUM* medium);

// What dragged data says of the object it carries (the "Object Descriptor"
// format): its draw aspect, its size and where it was grabbed (HIMETRIC).
struct OBJECTDESCRIPTOR {
    ULONG cbSize;
    GUID clsid;
    DWORD dwDrawAspect;
    SIZEL sizel;
    POINTL pointl;
    DWORD dwStatus;
    DWORD dwFullUserTypeName;
    DWORD dwSrcOfCopy;
};
static_assert(sizeof(OBJECTDESCRIPTOR) == 52, "the descriptor's layout crosses processes");

// Data offered by the clipboard or a drag.
class IDataObject : public IUnknown {
public:
    // The data in the format, in a medium the caller releases
    // (ReleaseStgMedium); DV_E_FORMATETC when the data has no such format.
    virtual HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) = 0;
    // S_OK when GetData would give the format.
    virtual HRESULT QueryGetData(FORMATETC* format) = 0;

protected:
    ~IDataObject() = default;
};

class IDropTarget : public IUnknown {
public:
    virtual HRESULT DragEnter(IDataObject* data, DWORD keyState, POINT pt, DWORD* effect) = 0;
    virtual HRESULT DragOver(DWORD keyState, POINT pt, DWORD* effect) = 0;
    virtual HRESULT DragLeave() = 0;
    virtual HRESULT Drop(IDataObject* data, DWORD keyState, POINT pt, DWORD* effect) = 0;

protected:
    ~IDropTarget() = default;
};

// What an object's server tells its container.
class IAdviseSink : public IUnknown {
public:
    virtual void OnDataChange(FORMATETC* format, STGMEDIUM* medium) = 0;
    // The object's picture changed.
    virtual void OnViewChange(DWORD aspect, LONG index) = 0;
    virtual void OnRename(IMoniker* moniker) = 0;
    virtual void OnSave() = 0;
    // The server closed the object.
    virtual void OnClose() = 0;

protected:
    ~IAdviseSink() = default;
};

// The container's side of one embedded object, as its server sees it.
class IOleClientSite : public IUnknown {
public:
    // Saves the object into its storage.
    virtual HRESULT SaveObject() = 0;
    virtual HRESULT GetMoniker(DWORD assign, DWORD which, IMoniker** out) = 0;
    virtual HRESULT GetContainer(IOleContainer** out) = 0;
    // Brings the object into view.
    virtual HRESULT ShowObject() = 0;
    // The server's own window was shown (TRUE) or hidden.
    virtual HRESULT OnShowWindow(BOOL shown) = 0;
    virtual HRESULT RequestNewObjectLayout() = 0;

protected:
    ~IOleClientSite() = default;
};

enum : DWORD { OLEMISC_RECOMPOSEONRESIZE = 0x1, OLEMISC_ISLINKOBJECT = 0x40 };
enum : DWORD { OLERENDER_NONE = 0, OLERENDER_DRAW = 1 };
enum : LONG { OLEIVERB_PRIMARY = 0, OLEIVERB_SHOW = -1, OLEIVERB_OPEN = -2 };
constexpr HRESULT OLE_S_USEREG = 0x00040000;
constexpr HRESULT OLE_E_NOTRUNNING = static_cast<HRESULT>(0x80040005u);
constexpr HRESULT OLE_E_BLANK = static_cast<HRESULT>(0x80040007u);
enum : DWORD {
    DROPEFFECT_NONE = 0,
    DROPEFFECT_COPY = 1,
    DROPEFFECT_MOVE = 2,
    DROPEFFECT_LINK = 4,
    DROPEFFECT_SCROLL = 0x80000000u,
};

// An embedded object as its container talks to it.
class IOleObject : public IUnknown {
public:
    // The container's site of the object (null: none; counted while held).
    virtual HRESULT SetClientSite(IOleClientSite* site) = 0;
    virtual HRESULT SetHostNames(LPCOLESTR application, LPCOLESTR document) = 0;
    virtual HRESULT Close(DWORD saveOption) = 0;
    // Runs the verb for the site in the window over the rectangle.
    virtual HRESULT DoVerb(LONG verb, MSG* message, IOleClientSite* site, LONG index, HWND parent,
                           const RECT* rect) = 0;
    // The object's OLEMISC flags for the aspect.
    virtual HRESULT GetMiscStatus(DWORD aspect, DWORD* status) = 0;
    // Registers the sink (counted until Unadvise); the connection's number.
    virtual HRESULT Advise(IAdviseSink* sink, DWORD* connection) = 0;
    virtual HRESULT Unadvise(DWORD connection) = 0;
    // The object's size in HIMETRIC.
    virtual HRESULT GetExtent(DWORD aspect, SIZEL* size) = 0;
    // Tells the server the size (HIMETRIC); OLE_E_NOTRUNNING when it is not.
    virtual HRESULT SetExtent(DWORD aspect, SIZEL* size) = 0;

protected:
    ~IOleObject() = default;
};

// How a container draws an object.
class IViewObject : public IUnknown {
public:
    // Draws the aspect into the device context within the bounds (device
    // coordinates).
    virtual HRESULT Draw(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* target, HDC targetDC, HDC dc,
                         const RECTL* bounds) = 0;
    // One sink hears of view changes of the aspects (null: none).
    virtual HRESULT SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) = 0;

protected:
    ~IViewObject() = default;
};

class IViewObject2 : public IViewObject {
public:
    // The size the aspect draws at, in HIMETRIC.
    virtual HRESULT GetExtent(DWORD aspect, LONG index, DVTARGETDEVICE* target, SIZEL* size) = 0;

protected:
    ~IViewObject2() = default;
};

class IPersistStorage : public IUnknown {
public:
    // A new object starts in the storage.
    virtual HRESULT InitNew(IStorage* storage) = 0;
    virtual HRESULT Save(IStorage* storage, BOOL sameAsLoad) = 0;
    virtual HRESULT SaveCompleted(IStorage* storage) = 0;

protected:
    ~IPersistStorage() = default;
};

// OLE for the calling thread: S_OK the first time, S_FALSE when already
// started (each start wants its OleUninitialize).
HRESULT OleInitialize(void* reserved);
void OleUninitialize();
HRESULT CoInitialize(void* reserved);
void CoUninitialize();
void CoFreeUnusedLibraries();
// A root storage on the file (made or emptied with STGM_CREATE); with
// STGM_DELETEONRELEASE the file goes when the last reference is released.
HRESULT StgCreateDocfile(LPCOLESTR path, DWORD mode, DWORD reserved, IStorage** out);
HRESULT RegisterDragDrop(HWND window, IDropTarget* target);
HRESULT RevokeDragDrop(HWND window);
// S_OK when the data can make an embedded object, OLE_S_STATIC when only a
// static picture, S_FALSE when neither.
HRESULT OleQueryCreateFromData(IDataObject* data);
HRESULT OleGetClipboard(IDataObject** out);
// Saves the object into the storage (IPersistStorage::Save).
HRESULT OleSave(IPersistStorage* object, IStorage* storage, BOOL sameAsLoad);
// An embedded object of the data in the storage, for the site; its interface
// of the id (counted) in out.
HRESULT OleCreateFromData(IDataObject* data, REFIID iid, DWORD render, FORMATETC* format, IOleClientSite* site,
                          IStorage* storage, void** out);
// A static picture of the data: it draws, saves and runs no verb.
HRESULT OleCreateStaticFromData(IDataObject* data, REFIID iid, DWORD render, FORMATETC* format, IOleClientSite* site,
                                IStorage* storage, void** out);
// The object saved in the storage, brought back for the site.
HRESULT OleLoad(IStorage* storage, REFIID iid, IOleClientSite* site, void** out);
HRESULT OleSetContainedObject(IUnknown* object, BOOL contained);
// Starts the object's server.
HRESULT OleRun(IUnknown* object);
// The OLE dialogs' verb menu: the item at the position becomes the object's
// "&Object" entry with the first id, greyed without an object (recorded: the
// object, the position, the first id). TRUE when an object's entry was made.
BOOL OleUIAddVerbMenuA(IOleObject* object, const char* shortType, HMENU menu, UINT position, UINT idFirst, UINT idLast,
                       BOOL addConvert, UINT idConvert, HMENU* popup);

// ---- the test seam ----
namespace platform::ole {

// The next call of the named operation ("OleInitialize", "StgCreateDocfile",
// "CreateStorage", "OpenStorage", "MoveElementTo", "RegisterDragDrop",
// "OleQueryCreateFromData", "OleSave", "CoCreateInstance", "CreateBindCtx",
// "OleSetMenuDescriptor") fails with the code. Scripts are used
// in order per operation and cleared at every reset.
void failNext(const std::string& op, HRESULT code);
// The target registered for the window, null when none.
IDropTarget* dropTargetFor(HWND window);
// The names of a storage's elements, in order of creation.
std::vector<std::wstring> elementNames(IStorage* storage);
// How many COM objects of this library are alive (leak checks).
int liveObjects();
// Whether the process has OLE started on this thread (the start count > 0).
int isStarted();

// How an object made of data behaves (kept in its storage when it saves,
// so that it loads back alike).
struct FakeObjectTraits {
    DWORD miscStatus = 0;                 // OLEMISC flags
    HRESULT miscAnswer = S_OK;            // what GetMiscStatus answers
    bool viewObject2 = true;              // offers IViewObject2
    bool viewAndPersist = true;           // offers IViewObject and IPersistStorage
    SIZEL extent{5000, 5000};             // HIMETRIC
    HRESULT primaryVerbAnswer = S_OK;     // DoVerb(OLEIVERB_PRIMARY)
    HRESULT saveSameAsLoadAnswer = S_OK;  // Save into the storage it was made in
    HRESULT drawAnswer = S_OK;            // IViewObject::Draw
    bool running = true;                  // SetExtent before OleRun: OLE_E_NOTRUNNING
};
// Data a test (or a drag) offers: what OleQueryCreateFromData answers, the
// formats it gives and the object made of it.
struct DataSpec {
    HRESULT createAnswer = S_OK;
    std::vector<std::pair<CLIPFORMAT, std::string>> formats;  // bytes per format (HGLOBAL)
    FakeObjectTraits object;
};
IDataObject* makeDataObject(HRESULT createAnswer);
IDataObject* makeDataObject(const DataSpec& spec);
// The clipboard's data object (a reference is kept; null empties it).
void setClipboardData(IDataObject* data);

// An embedded object that records what its container asks of it: host
// names, closing, verbs, extents, drawing, saving into storages. Its sinks
// are counted while advised; the client site it was made for is not.
class FakeOleObject final : public IOleObject, public IPersistStorage, public IViewObject2 {
public:
    // made with one reference
    static FakeOleObject* create(const FakeObjectTraits& traits = FakeObjectTraits());
    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT SetClientSite(IOleClientSite* site) override;
    HRESULT InitNew(IStorage* storage) override;
    HRESULT SetHostNames(LPCOLESTR application, LPCOLESTR document) override;
    HRESULT Close(DWORD saveOption) override;
    HRESULT DoVerb(LONG verb, MSG* message, IOleClientSite* site, LONG index, HWND parent, const RECT* rect) override;
    HRESULT GetMiscStatus(DWORD aspect, DWORD* status) override;
    HRESULT Advise(IAdviseSink* sink, DWORD* connection) override;
    HRESULT Unadvise(DWORD connection) override;
    HRESULT GetExtent(DWORD aspect, SIZEL* size) override;
    HRESULT SetExtent(DWORD aspect, SIZEL* size) override;
    HRESULT Save(IStorage* storage, BOOL sameAsLoad) override;
    HRESULT SaveCompleted(IStorage* storage) override;
    HRESULT Draw(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* target, HDC targetDC, HDC dc,
                 const RECTL* bounds) override;
    HRESULT SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) override;
    HRESULT GetExtent(DWORD aspect, LONG index, DVTARGETDEVICE* target, SIZEL* size) override;

    FakeObjectTraits traits;
    bool isStatic = false;
    bool contained = false;
    IOleClientSite* clientSite = nullptr;               // not counted
    IAdviseSink* viewSink = nullptr;                    // counted while set
    std::vector<std::pair<DWORD, IAdviseSink*>> sinks;  // counted while advised
    std::wstring application, document;
    int closes = 0, saves = 0, savesCompleted = 0, draws = 0;
    std::vector<LONG> verbs;
    std::vector<SIZEL> extentsSet;

private:
    explicit FakeOleObject(const FakeObjectTraits& t);
    ~FakeOleObject();
    ULONG refs_ = 1;
    DWORD nextConnection_ = 1;
};
// The object behind an interface of an embedded object this library made;
// null for any other.
FakeOleObject* fakeObject(IUnknown* object);

}  // namespace platform::ole
