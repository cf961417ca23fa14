// The design canvas as a container of other programs' objects: objects
// dropped on the design are shown over it, selected, hit-tested, opened with
// their verbs, deleted and brought back by undo. Their data lives in two
// temporary compound files, one for the objects that exist and one for those
// taken out for undo. When OLE cannot be set up the canvas stays a plain one.
#pragma once
#include "designwin/PCanvas.h"
#include "designwin/PObjectStorage.h"
#include "designwin/PSite.h"
#include "designwin/PWideText.h"
#include <vector>

class POleWin : public PCanvas {
public:
    enum : int { kOleNone = 0, kOleStarted = 1, kOleReady = 2 };
    enum : int { kDeleteCommand = 420, kObjectCommand = 417, kLastVerbCommand = 418 };
    static constexpr int kMaxSites = 65534;

    // oleContainer 0 keeps the canvas a plain one.
    POleWin(DesignWin* frame, double halfWidth, double halfHeight, int oleContainer);
    ~POleWin() override;
    const char* getClassName() const override { return "POleWin"; }
    // The canvas's set-up, then OLE, the drop target and both storages; a
    // failure is shown and leaves a plain canvas.
    int setupWindow() override;
    // Revokes the drop target, removes every object and ends OLE.
    int destroyEvent(PEvent& e) override;
    // The canvas, then every object, the selected one last with its frame.
    int paintEvent(PEvent& e) override;
    // 420 deletes the selected object (undoably), 417 and 418 run its verbs.
    int processCommandEvent(PEvent& e) override;

    int getOleState() const { return oleState_; }
    const PWideText& getHostName() const { return hostName_; }
    const PWideText& getDocumentName() const { return documentName_; }
    PObjectStorage& getObjectStorage() { return objects_; }
    PObjectStorage& getUndoStorage() { return undo_; }

    // ---- objects and the selection (the selected object is the first) ----
    int getSiteCount() const { return static_cast<int>(sites_.size()); }
    PSite* siteAt(int index) const;
    PSite* getSelectedSite() const;
    // The flag that one of the embedded objects is selected.
    int hasSelectedSite() const { return selected_; }
    PSite* findSite(uint16_t id) const;
    // -1 selects nothing; an index brings its object to the front.
    void selectIndex(int index, int repaint);
    // 1, or 0 when the object is not in the list.
    int selectSite(PSite* site, int repaint);
    int selectSiteById(uint16_t id);
    // The first object under the logical point; with select, selects it (or
    // nothing when none is hit).
    PSite* siteAtPoint(const DPoint& p, int select, int repaint);
    HRESULT doVerb(int verb);
    // Names the design to the objects' servers (null: only the first object
    // hears the name already given).
    void setDocumentName(const wchar_t* name);
    // Puts the selected object's verbs into the menu at the position.
    void addVerbMenu(HMENU menu, int position);
    // The object menu ("OBJMENU") with the selected object's verbs; answers
    // where to show it: the selected object's left-top corner, else (0, 0).
    DPoint showObjectMenu();
    HMENU getObjectMenu() const { return objectMenu_; }

    // ---- creation, removal and undo ----
    // S_OK for data that makes an embedded object, OLE_S_STATIC for a
    // picture only; the clipboard's data when none is given.
    HRESULT queryCreateFromData(IDataObject* data);
    // Makes an object of the data at the logical point, logged as an
    // undoable command in outline editing.
    HRESULT dropData(IDataObject* data, const DPoint& at, DWORD aspect);
    HRESULT createSite(int kind, const PSiteSource& source, DWORD aspect, const GRect* rect, double scale,
                       const GPoint* ppi, int setExtent);
    // Takes the object of the record's identifier out into the undo storage
    // and fills the record; the record is emptied on failure.
    HRESULT removeSite(PSiteRecord& record);
    // Brings the object of the record back from the undo storage.
    HRESULT restoreSite(const PSiteRecord& record);
    void removeSiteAt(int index);
    // Shows the message the code maps to (nothing for others); answers it.
    HRESULT showOleError(HRESULT code);
    // Brings the object into view.
    void showSite(PSite* site);

private:
    int indexOf(const PSite* site) const;
    int oleContainer_;
    int oleState_ = kOleNone;
    int selected_ = 0;
    PWideText hostName_, documentName_;
    PObjectStorage objects_, undo_;
    std::vector<PSite*> sites_;          // front first, one reference each
    IDropTarget* dropTarget_ = nullptr;  // one reference while registered
    HMENU objectMenu_ = nullptr;
};
