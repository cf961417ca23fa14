// The container side of one hosted drawing: its client, document and
// in-place site, the window it is shown in, and the automation connection
// the exchange runs over. The site counts references but never frees
// itself; its owner deletes it once it is closed.
#pragma once
#include "artwork/CCorelData.h"
#include "artwork/CorelVersion.h"
#include "besko/PList.h"
#include "corel/dispatch.h"
#include "ole/activation.h"
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class DozWin;
class GenericSegment;
class PSetting;
class PDesign;
class ThreadPalette;

// What the document window answers: WM_APP + 5 its site.
constexpr UINT kCorelDocGetSite = 0x8005;
// The exchange steps the drawing's side sends as commands.
enum : UINT {
    kCorelReadSelection = 993,
    kCorelClearShapes = 995,
    kCorelDesignToShapes = 996,
    kCorelReadAll = 997,
    kCorelWriteShapes = 998,
    kCorelShapesToDesign = 999,
    kCorelClearLayer = 1000
};

class CComDoc : public IOleClientSite, public IOleDocumentSite, public IOleInPlaceSite {
public:
    // The document of that number, its version chosen and the system's
    // workspace installed into it (the drawing's own last-used one kept).
    explicit CComDoc(int number);
    virtual ~CComDoc();
    CComDoc(const CComDoc&) = delete;
    CComDoc& operator=(const CComDoc&) = delete;

    // The frame the drawing is activated in and the window its document
    // window goes into (not owned).
    void setFrame(IOleInPlaceFrame* frame, HWND frameWindow);
    // The design whose segments the exchange sends (not owned; null: none).
    void setLinkedDesign(PDesign* design, const ThreadPalette* palette);
    // The design window the exchange works on, its design and palette
    // linked with it (not owned; null: none).
    void setLinkedWindow(DozWin* window);
    DozWin* getLinkedWindow() const { return linkedWindow_; }

    // ---- opening and closing ----
    // 1 when the temporary storage and the hidden document window exist.
    int createWindow(HWND parent);
    // 1 when the drawing runs and knows this site.
    int createObject();
    // Shows and activates the drawing in place; always 1.
    int showDocument();
    HRESULT showInPlace();
    // 1 when the automation connection holds the drawing's document.
    int connectAutomation();
    // Lets go of the drawing: the connection first, then this site's own
    // references; safe to repeat. Always 1.
    int closeDocument();
    static int registerWindowClass();
    int isClosed() const { return closed_ ? 1 : 0; }
    int isConnected() const { return inPlace_ != nullptr && driver_.valid(); }
    HWND getWindow() const { return window_; }
    CorelVersion* getVersion() const { return version_.get(); }
    CCorelData& getData() { return data_; }
    const platform::corel::Dispatch& getDriver() const { return driver_; }

    // ---- exchange steps ----
    // Sends the linked design to the drawing: with the workstation's
    // "Refresh" set, the design's records replace the drawing's layer, the
    // layer changing only when every record is written. When the design or
    // the drawing has shapes and the workstation asks for it, confirm (the
    // settings sheet) must answer 1 first; without confirm the road goes on.
    void sendDesignToCorel(const std::function<int()>& confirm = {});
    int readShapesFromCorel(int selectionOnly);
    int getCorelShapeCount(int selectionOnly);
    void clearShapes();
    int designToShapes();
    void clearCorelLayer();
    int writeShapesToCorel();
    void stopCorelPaint();
    void resumeCorelPaint();
    void resetCorelView();
    int setupCorelIdField();
    void setCorelShapeId(int32_t staticId, const PString& idText);
    // The records read last into the linked window (convertShapes), its
    // handles reset. A read that failed or found nothing changes nothing;
    // the undo list is emptied only when segments were changed in place,
    // which no undo can take back.
    void shapesToDesign();
    // Every record into the window's design: a record naming a segment of
    // it updates that segment in place, every other becomes a new segment
    // at the end, all new ones inserted (after the deletion of every
    // segment when the workstation asks to re-synchronise that way) by one
    // undoable command. Answers the number of segments updated in place.
    int convertShapes(DozWin* window, const std::vector<CorelShape>& records);
    // The drawing's identifiers of the shapes the last conversion made new
    // segments of, in the order of the segments.
    const std::vector<int32_t>& getNewShapeIds() const { return shapeIds_; }
    // Puts the drawing's last-used workspace back (1) or keeps it (0).
    void keepLastWorkspace(int restore);
    // The step of the command number; 0 handled, 1 not.
    int onCommand(UINT number);
    // The drawing fills the window, unless it was minimised.
    void onSize(WPARAM type, int width, int height);

    // ---- IUnknown ----
    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;
    // ---- IOleClientSite ----
    HRESULT SaveObject() override { return S_OK; }
    HRESULT GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    HRESULT GetContainer(IOleContainer**) override { return E_NOINTERFACE; }
    HRESULT ShowObject() override { return S_OK; }
    HRESULT OnShowWindow(BOOL) override { return S_OK; }
    HRESULT RequestNewObjectLayout() override { return E_NOTIMPL; }
    // ---- IOleDocumentSite ----
    HRESULT ActivateMe(IOleDocumentView*) override { return S_OK; }
    // ---- IOleInPlaceSite ----
    HRESULT GetWindow(HWND* window) override;
    HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT CanInPlaceActivate() override { return S_OK; }
    HRESULT OnInPlaceActivate() override;
    HRESULT OnUIActivate() override { return S_OK; }
    HRESULT GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position, RECT* clip,
                             OLEINPLACEFRAMEINFO* info) override;
    HRESULT Scroll(SIZE) override { return E_NOTIMPL; }
    HRESULT OnUIDeactivate(BOOL) override { return S_OK; }
    HRESULT OnInPlaceDeactivate() override { return S_OK; }
    HRESULT DiscardUndoState() override { return S_OK; }
    HRESULT DeactivateAndUndo() override { return S_OK; }
    HRESULT OnPosRectChange(const RECT*) override { return E_NOTIMPL; }

private:
    LONG refs_ = 1;
    int number_;
    HWND window_ = nullptr;
    HWND parent_ = nullptr;
    IBindCtx* bindContext_ = nullptr;
    IStorage* storage_ = nullptr;
    IOleObject* object_ = nullptr;
    IOleInPlaceObject* inPlace_ = nullptr;
    IOleInPlaceFrame* frame_ = nullptr;
    HWND frameWindow_ = nullptr;
    bool closed_ = false;
    bool shown_ = false;
    DozWin* linkedWindow_ = nullptr;
    PDesign* linkedDesign_ = nullptr;
    const ThreadPalette* linkedPalette_ = nullptr;
    // One record into the window's design (a new segment appended to made).
    // Answers 1 when it updated a segment in place.
    // byId: the design's segments by ID (the first of each), or null when
    // no record may find its segment.
    int convertShapeToSegment(DozWin& window, PList<GenericSegment*>& made, const CorelShape& record, int paletteIndex,
                              const PList<PSetting*>& designSettings,
                              const std::unordered_map<int, GenericSegment*>* byId);
    std::unique_ptr<CorelVersion> version_;
    std::vector<int32_t> shapeIds_;
    PString lastWorkspace_;
    bool workspaceKept_ = false;
    platform::corel::Dispatch driver_;
    CCorelData data_;
};

// The window procedure of the document window: the exchange steps and the
// site are answered only to this thread's own calls.
LRESULT CorelDocWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
