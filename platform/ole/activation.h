// Making COM objects by class and hosting one in place: CoCreateInstance
// over a registry of class factories that servers (and tests) fill, bind
// contexts, the in-place interfaces a container and its object talk through,
// the menu descriptor, running locks and disconnection. Servers here run in
// this process; what would cross a process on Windows is a plain call.
#pragma once
#include "ole/ole.h"
#include <functional>

typedef GUID CLSID;
typedef const CLSID& REFCLSID;
typedef HGLOBAL HOLEMENU;
typedef RECT BORDERWIDTHS;

enum : DWORD { CLSCTX_INPROC_SERVER = 0x1, CLSCTX_LOCAL_SERVER = 0x4, CLSCTX_ALL = 0x17 };
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT INPLACE_E_NOTOOLSPACE = static_cast<HRESULT>(0x800401A1u);

extern const IID IID_IClassFactory;
extern const IID IID_IBindCtx;
extern const IID IID_IOleWindow;
extern const IID IID_IOleInPlaceUIWindow;
extern const IID IID_IOleInPlaceFrame;
extern const IID IID_IOleInPlaceSite;
extern const IID IID_IOleInPlaceObject;
extern const IID IID_IOleInPlaceActiveObject;
extern const IID IID_IOleDocumentSite;

class IOleInPlaceActiveObject;
class IOleDocumentView;

// The widths of the six menu groups (File, Edit, Container, Object, Window,
// Help) of a shared menu.
struct OLEMENUGROUPWIDTHS {
    LONG width[6] = {};
};
// What a frame tells an object activated in it.
struct OLEINPLACEFRAMEINFO {
    UINT cb = 0;
    BOOL fMDIApp = FALSE;
    HWND hwndFrame = nullptr;
    HACCEL haccel = nullptr;
    UINT cAccelEntries = 0;
};

class IClassFactory : public IUnknown {
public:
    // A new object of the class, its interface of the id (counted) in out.
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};

// The context of a binding; nothing here binds through it yet.
class IBindCtx : public IUnknown {
protected:
    ~IBindCtx() = default;
};

class IOleWindow : public IUnknown {
public:
    // The window the object or site stands for.
    virtual HRESULT GetWindow(HWND* window) = 0;
    virtual HRESULT ContextSensitiveHelp(BOOL enter) = 0;

protected:
    ~IOleWindow() = default;
};

class IOleInPlaceUIWindow : public IOleWindow {
public:
    // The rectangle the object may put its bars into.
    virtual HRESULT GetBorder(RECT* border) = 0;
    // S_OK when the widths could be given.
    virtual HRESULT RequestBorderSpace(const BORDERWIDTHS* widths) = 0;
    // Takes the widths (null: none) and lays the rest of the window out.
    virtual HRESULT SetBorderSpace(const BORDERWIDTHS* widths) = 0;
    // The object now active in place (null: none).
    virtual HRESULT SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR name) = 0;

protected:
    ~IOleInPlaceUIWindow() = default;
};

class IOleInPlaceFrame : public IOleInPlaceUIWindow {
public:
    // Puts the container's menus into the shared menu; the group widths
    // say how many it put in each of its groups.
    virtual HRESULT InsertMenus(HMENU shared, OLEMENUGROUPWIDTHS* widths) = 0;
    // Shows the shared menu (null: the container's own again).
    virtual HRESULT SetMenu(HMENU shared, HOLEMENU descriptor, HWND objectWindow) = 0;
    virtual HRESULT RemoveMenus(HMENU shared) = 0;
    virtual HRESULT SetStatusText(LPCOLESTR text) = 0;
    virtual HRESULT EnableModeless(BOOL enable) = 0;
    // S_OK when the frame used the key.
    virtual HRESULT TranslateAccelerator(MSG* message, WORD id) = 0;

protected:
    ~IOleInPlaceFrame() = default;
};

class IOleInPlaceActiveObject : public IOleWindow {
public:
    virtual HRESULT TranslateAccelerator(MSG* message) = 0;
    virtual HRESULT OnFrameWindowActivate(BOOL active) = 0;
    // The container's document window became active (TRUE) or not.
    virtual HRESULT OnDocWindowActivate(BOOL active) = 0;
    // The frame's border changed: the object places its bars again.
    virtual HRESULT ResizeBorder(const RECT* border, IOleInPlaceUIWindow* window, BOOL frameWindow) = 0;
    virtual HRESULT EnableModeless(BOOL enable) = 0;

protected:
    ~IOleInPlaceActiveObject() = default;
};

class IOleInPlaceObject : public IOleWindow {
public:
    virtual HRESULT InPlaceDeactivate() = 0;
    virtual HRESULT UIDeactivate() = 0;
    // Where the object shows itself and what of it is visible.
    virtual HRESULT SetObjectRects(const RECT* position, const RECT* clip) = 0;
    virtual HRESULT ReactivateAndUndo() = 0;

protected:
    ~IOleInPlaceObject() = default;
};

class IOleInPlaceSite : public IOleWindow {
public:
    // S_OK when the object may activate in place.
    virtual HRESULT CanInPlaceActivate() = 0;
    virtual HRESULT OnInPlaceActivate() = 0;
    virtual HRESULT OnUIActivate() = 0;
    // The frame, the document window (null: the frame alone), where the
    // object goes and how it is clipped, and the frame's facts.
    virtual HRESULT GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position,
                                     RECT* clip, OLEINPLACEFRAMEINFO* info) = 0;
    virtual HRESULT Scroll(SIZE extent) = 0;
    virtual HRESULT OnUIDeactivate(BOOL undoable) = 0;
    virtual HRESULT OnInPlaceDeactivate() = 0;
    virtual HRESULT DiscardUndoState() = 0;
    virtual HRESULT DeactivateAndUndo() = 0;
    virtual HRESULT OnPosRectChange(const RECT* position) = 0;

protected:
    ~IOleInPlaceSite() = default;
};

class IOleDocumentSite : public IUnknown {
public:
    virtual HRESULT ActivateMe(IOleDocumentView* view) = 0;

protected:
    ~IOleDocumentSite() = default;
};

// A new object of the registered class; REGDB_E_CLASSNOTREG when no factory
// is registered for it, CLASS_E_NOAGGREGATION for an outer object.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** out);
HRESULT CreateBindCtx(DWORD reserved, IBindCtx** out);
// Tells OLE how the frame's shared menu is dispatched (null descriptor: the
// frame's own menu again). Recorded.
HRESULT OleSetMenuDescriptor(HOLEMENU descriptor, HWND frame, HWND objectWindow, IOleInPlaceFrame* frameObject,
                             IOleInPlaceActiveObject* activeObject);
// Keeps the object running (or lets it stop). Recorded.
HRESULT OleLockRunning(IUnknown* object, BOOL lock, BOOL lastUnlockCloses);
// Cuts every outside connection to the object. Recorded.
HRESULT CoDisconnectObject(IUnknown* object, DWORD reserved);

namespace platform::ole {
// Makes the class known to CoCreateInstance: the function makes one object
// and answers its interface of the id. Registrations go at every reset.
using ClassMaker = std::function<HRESULT(REFIID iid, void** out)>;
void registerClass(REFCLSID clsid, ClassMaker make);
void unregisterClass(REFCLSID clsid);
// Whether a class is registered.
bool isClassRegistered(REFCLSID clsid);
// How many times CoDisconnectObject was called for the object.
int disconnections(IUnknown* object);
}  // namespace platform::ole
