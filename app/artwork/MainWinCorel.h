// The main window as the frame a hosted drawing is activated in: it gives
// the drawing its border space, merges the drawing's menus with the
// system's "CORELMENU", keeps the active object, and opens, closes and
// drives the one hosted document.
#pragma once
#include "ole/activation.h"
#include <memory>

class CComDoc;
class DozWin;
class PProfileWorkstationContext;

// "CORELMENU": the hosted document's own commands.
enum : UINT { kCorelMenuSave = 289, kCorelMenuImport = 290, kCorelMenuSwitch = 291, kCorelMenuClose = 292 };

class MainWinCorel : public IOleInPlaceFrame {
public:
    MainWinCorel();
    virtual ~MainWinCorel();
    MainWinCorel(const MainWinCorel&) = delete;
    MainWinCorel& operator=(const MainWinCorel&) = delete;

    // The main window and the client window its documents lie in.
    void setMainWindow(HWND window, HWND mdiClient);
    HWND getMainWindow() const { return mainWindow_; }
    CComDoc* getHostedDocument() const { return hosted_.get(); }
    int isInPlace() const { return inPlace_ ? 1 : 0; }
    IOleInPlaceActiveObject* getActiveObject() const { return activeObject_; }

    // 1 when the document is open and ready for the exchange; every failure
    // says so once and leaves no document behind.
    int openCorelDocument();
    // Closes and forgets the hosted document.
    void closeCorelDocument();
    void onCorelMenuCommand(unsigned command);
    // A command of the drawing's own menus goes to the drawing's window, as
    // the menu descriptor asks: true when the id is one of them.
    bool routeObjectCommand(unsigned command);
    // The exchange from the drawing into the linked design window (read,
    // convert); for any other window only the menu state and the document
    // window's title are brought up to date.
    void switchToDesign(DozWin* window);
    // 1 when the hosted document is linked to a live design window: the one
    // it had, else this one.
    int linkDesignWindow(DozWin* window);
    // The design window is closing: the document linked to it goes too.
    void closeIfLinked(DozWin* window);
    // The outline design window activated last (not owned; null: none).
    void setLastDesignWindow(DozWin* window) { lastDesignWindow_ = window; }
    DozWin* getLastDesignWindow() const { return lastDesignWindow_; }
    // The exchange settings sheet over the context: 1 when closed with OK.
    // Here there is no sheet to show and the exchange goes on.
    virtual int showExchangeSettings(int flag, PProfileWorkstationContext* context);
    // 1: the commands that would open further designs are enabled (no
    // document is hosted); 0: greyed.
    void updateMenuState(int noDocument);

    // ---- IUnknown ----
    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;
    // ---- IOleWindow ----
    HRESULT GetWindow(HWND* window) override;
    HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    // ---- IOleInPlaceUIWindow ----
    HRESULT GetBorder(RECT* border) override;
    HRESULT RequestBorderSpace(const BORDERWIDTHS*) override { return S_OK; }
    HRESULT SetBorderSpace(const BORDERWIDTHS* widths) override;
    HRESULT SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR name) override;
    // ---- IOleInPlaceFrame ----
    HRESULT InsertMenus(HMENU shared, OLEMENUGROUPWIDTHS* widths) override;
    HRESULT SetMenu(HMENU shared, HOLEMENU descriptor, HWND objectWindow) override;
    HRESULT RemoveMenus(HMENU) override { return S_OK; }
    HRESULT SetStatusText(LPCOLESTR) override { return S_OK; }
    HRESULT EnableModeless(BOOL) override { return S_OK; }
    HRESULT TranslateAccelerator(MSG*, WORD) override { return S_FALSE; }

protected:
    // Set while an exchange runs (its settings sheet may be up): a save in
    // the drawing program announced meanwhile starts no second one.
    bool exchanging_ = false;
    // Before each document is made: the drawing program of the desktop is
    // looked for again. Nothing here; 1 when a document may be made.
    virtual int prepareDrawingProgram() { return 1; }

private:
    void warn(int textId);
    void forgetDocument();

    HWND mainWindow_ = nullptr;
    DozWin* lastDesignWindow_ = nullptr;
    // The linked window's handle, checked before the window is used.
    HWND linkedHandle_ = nullptr;
    HWND mdiClient_ = nullptr;
    HMENU mainMenu_ = nullptr;
    LONG refs_ = 1;
    RECT borderWidths_{};
    IOleInPlaceActiveObject* activeObject_ = nullptr;
    HWND activeObjectWindow_ = nullptr;
    int documentCounter_ = 1;
    HMENU corelMenu_ = nullptr;
    HMENU currentMenu_ = nullptr;
    HMENU sharedWindowMenu_ = nullptr;
    bool inPlace_ = false;
    std::unique_ptr<CComDoc> hosted_;
};
