// The film strip: one open design shown as a vertical, scrollable list of
// rows (layer or element rows with their segment rows beneath) in a window
// of the class "FILMSTRIPCTRL". The strip owns the tree of rows, the two
// picture caches (segment thumbnails and layer icons), scrolling, painting,
// the keyboard, tool tips, selection, drag reordering and the rows' menus;
// its two subclasses decide which rows exist (CLayerFilmStripCtrl,
// CElementFilmStripCtrl). It changes the design only through commands on
// the design window's command log; lock, visibility and selection changes
// are told to the design's observers.
#pragma once
#include "althrom/ThreadPalette.h"
#include "besko/PList.h"
#include "fosmere/Element.h"
#include "mfc/CImageList.h"
#include "mfc/CWnd.h"
#include "threads/FilmStripData.h"
#include <list>
#include <vector>

class GenericSegment;
class IDesignWin;
class PDesign;
class PFilterMap;
class PSetting;
class PathSeg;
class UnifiedDesign;

// What a film strip asks of the pane above it (the sequence view): its
// observer, named as the originator of what the strip tells the design, and
// a refresh of the pane's tool-bar states.
class IFilmStripHost {
public:
    virtual ~IFilmStripHost() = default;
    // The observer the strip's messages name as their originator.
    virtual class PObserver* getHostObserver() = 0;
    // The pane's tool-bar states are recomputed.
    virtual void updateToolBar() = 0;
};

// Click flags: as the mouse messages' key state.
enum : int { kFilmStripShift = 4, kFilmStripControl = 8 };
// The strip's timers.
enum : UINT_PTR { kAutoScrollTimer = 8000, kLayerClickTimer = 8001 };

class CFilmStripCtrl : public CWnd {
public:
    CFilmStripCtrl(PDesign* design, IDesignWin* window);
    ~CFilmStripCtrl() override;

    // Makes the window of the class "FILMSTRIPCTRL" (style plus
    // WS_VSCROLL); 0 when it cannot be made, else 1.
    int createControl(CWnd* parent, const RECT& rect, UINT id, DWORD style);
    // The pane above the strip; not owned, may be null.
    void setHost(IFilmStripHost* host) { host_ = host; }

    // ---- the subclasses' operations (what the base does in brackets) ----
    // Rebuilds the whole tree from the design [nothing].
    virtual void fillItems() {}
    virtual void onElementsDeleted(const std::list<Element>& elements) { (void)elements; }
    virtual void onElementsAdded(const std::list<Element>& elements) { (void)elements; }
    virtual void onElementReplaced(const Element& oldElement, const Element& newElement) {
        (void)oldElement, (void)newElement;
    }
    virtual void onSegmentsLeftElement(const Element& element, const PList<GenericSegment*>& segments) {
        (void)element, (void)segments;
    }
    // Record (forget) that a row shows a segment [nothing].
    virtual void registerSegmentItem(GenericSegment* segment, CFilmStripData* item) { (void)segment, (void)item; }
    virtual void unregisterSegmentItem(GenericSegment* segment, CFilmStripData* item) { (void)segment, (void)item; }
    // Sets the item's selected flag (toggled when asked), and its direct
    // children's with withChildren; the new flag, 0 for no item.
    virtual int selectItem(CFilmStripData* item, int withChildren, int toggle);
    virtual int isAnyElementSelected() { return 0; }
    virtual int isSingleElementSelected() { return 0; }
    virtual void getSelectedElements(std::list<Element>& elements) { (void)elements; }
    // The segments of the selected rows, each once; flags 1 leaves locked
    // segments out, 2 those the design's filter hides.
    virtual PList<GenericSegment*> collectSelectedSegments(int flags);
    // Whether a press may start a drag [1].
    virtual int canDragItems() { return 1; }
    virtual void onSegmentsAdded(const PList<GenericSegment*>& segments) { (void)segments; }
    virtual void onSegmentAdded(GenericSegment* segment) { (void)segment; }
    virtual void onSegmentsDeleted(const PList<GenericSegment*>& segments) { (void)segments; }
    virtual void onSegmentDeleted(GenericSegment* segment) { (void)segment; }
    // The rows of these segments become the selection (nothing is told).
    virtual void selectSegments(const PList<GenericSegment*>& segments) { (void)segments; }
    virtual void onSegmentChanged(GenericSegment* segment) { (void)segment; }
    virtual void onSegmentsChanged(const PList<GenericSegment*>& segments) { (void)segments; }
    virtual void onSegmentReplaced(GenericSegment* segment) { (void)segment; }
    virtual void onSegmentsReplaced(const PList<GenericSegment*>& segments) { (void)segments; }
    virtual void refreshPictures(const PList<GenericSegment*>& segments) { (void)segments; }
    virtual void refreshCommandDetails(const PList<GenericSegment*>& segments) { (void)segments; }
    virtual void refreshVisibility() {}
    virtual void setHideArtwork(int on) { (void)on; }
    virtual void onPaletteEntryChanged(int needle) { (void)needle; }
    virtual void remapNeedles(const std::vector<int>& map) { (void)map; }
    // Every item with children is expanded (collapsed).
    virtual void expandAll();
    virtual void collapseAll();

    // ---- used by the sequence view ----
    // Drops every cached picture, makes the image lists again and refills.
    void rebuildStrip();
    CFilmStripData* getFirstSelectedItem() { return firstSelectedItem(); }
    // The design window's selection becomes the strip's (when it has one).
    void syncWithDesignSelection();
    void setThreadPalette(const ThreadPalette& palette) { palette_ = palette; }
    const ThreadPalette& getThreadPalette() const { return palette_; }
    void setFilterMap(PFilterMap* filter) { filterMap_ = filter; }
    void setBackgroundColour(COLORREF c) { backgroundColour_ = c; }
    COLORREF getBackgroundColour() const { return backgroundColour_; }
    // Stores the colour and renders every picture again on it.
    void changeBackgroundColour(COLORREF c);
    void setShowDetails(int on);
    void setShowLayerIcons(int on);
    int getShowDetails() const { return showDetails_; }
    int getShowLayerIcons() const { return showLayerIcons_; }
    int getHideArtwork() const { return hideArtwork_; }
    // Scroll range 0 .. content height + 3, page = client height.
    void updateScrollRange();
    // Scrolls 20 pixels per notch of 120 (up for positive deltas); 1.
    int scrollByWheel(int delta);
    // Page Up, Page Down, Up and Down move the focus row.
    void handleNavigationKey(int key);
    int getScrollPos() const;

    // ---- what rows ask of their strip ----
    // Renders and caches the row's thumbnail or layer icon; its slot.
    int ensureItemPicture(CFilmStripData* item);
    void releaseLayerIcon(int slot);
    void releaseItemPicture(int slot);
    int isBulkUpdate() const { return bulkUpdate_; }
    // The thumbnail's side: 80 with details, else 32.
    int thumbnailSize() const { return showDetails_ ? 80 : 32; }

    // ---- the tree ----
    // Makes an item of the kind under the parent, after `after` (first
    // when the parent has no children or after is null); null for kind 0
    // or no parent.
    CFilmStripData* createItem(const CString& caption, int kind, CFilmStripData* parent, CFilmStripData* after);
    // Deletes the item and its children and forgets every reference to it.
    void deleteItem(CFilmStripData* item);
    void deleteAllItems();
    CFilmStripData* getRootItem() const { return root_; }
    static int hasChildren(const CFilmStripData* item) { return item && item->getFirstChild() ? 1 : 0; }
    static CFilmStripData* lastChildOf(const CFilmStripData* item);
    static CFilmStripData* previousSiblingOf(const CFilmStripData* item);
    // Pre-order successor, whatever is expanded.
    static CFilmStripData* nextItem(const CFilmStripData* item);
    CFilmStripData* nextVisibleItem(CFilmStripData* item) const;
    CFilmStripData* previousVisibleItem(CFilmStripData* item) const;
    CFilmStripData* firstSelectedItem() const;
    CFilmStripData* nextSelectedItem(CFilmStripData* item) const;
    // The row and part under a client point.
    CFilmStripData* hitTestPoint(int x, int y, CRect* rect, int* part);
    int contentHeight();
    void setExpanded(CFilmStripData* item, int on);
    void setFocusItem(CFilmStripData* item);
    CFilmStripData* getFocusItem() const { return focus_; }
    CFilmStripData* getAnchorItem() const { return anchor_; }
    CFilmStripData* getDropTarget() const { return dropTarget_; }
    CFilmStripData* getPendingItem() const { return pending_; }
    void clearSelection();
    // Whether the item's top (whole: all of it) is in the client area.
    int isItemInView(CFilmStripData* item, int whole, int* above);
    void scrollItemIntoView(CFilmStripData* item, int alignTop);
    CFilmStripData* topVisibleItem();
    CFilmStripData* nextItemInView(CFilmStripData* item);
    // The row's top in content coordinates; -1 when it is not reached.
    int itemTop(CFilmStripData* item);

    // ---- selection, marks and drag ----
    void applyClickSelection(int flags, CFilmStripData* previousFocus);
    void selectRange(CFilmStripData* from, CFilmStripData* to, int keepExisting, int toggle);
    PList<GenericSegment*> collectSelectedRowSegments();
    void lockRow(CFilmStripData* row);
    void unlockRow(CFilmStripData* row);
    void hideRow(CFilmStripData* row);
    void showRow(CFilmStripData* row);
    void lockLayerRows(CFilmStripData* layer);
    void unlockLayerRows(CFilmStripData* layer);
    void hideLayerRows(CFilmStripData* layer);
    void showLayerRows(CFilmStripData* layer);
    void finishDrag();
    void dropSelection(CFilmStripData* target, int after);
    int isDragging() const { return dragging_; }
    int isDropAfter() const { return dropAfter_; }
    // The choice of a command menu (menu id) for the command-menu row.
    void onCommandRange(UINT id);
    CFilmStripData* getCommandMenuItem() const { return commandMenuItem_; }
    PSetting* getMenuSetting() const { return menuSetting_; }

    // ---- mouse (the window's messages call these) ----
    void onLButtonDown(UINT flags, CPoint p);
    void onLButtonUp(UINT flags, CPoint p);
    void onLButtonDblClk(UINT flags, CPoint p);
    void onRButtonUp(UINT flags, CPoint p);
    void onMouseMove(UINT flags, CPoint p);
    void onTimer(UINT_PTR id);
    // Paints the whole client area into the device (double-buffered on
    // screen).
    void paint(CDC* dc);
    // The tool tip's text number for a client point; 0 for none.
    int toolTipTextId(CPoint p);
    // The tip control naming the part under the pointer: one tool (id 1)
    // over that part's rectangle; null before creation.
    HWND getToolTips() const { return tips_; }

    // ---- segment rows (both strips) ----
    CFilmStripData* createSegmentRow(GenericSegment* segment, const ThreadPalette& palette, CFilmStripData* parent,
                                     CFilmStripData* after);
    CFilmStripData* createPathSegRow(PathSeg* segment, const ThreadPalette& palette, CFilmStripData* parent,
                                     CFilmStripData* after);
    CFilmStripData* createClientRow(StitchClientBase* client, const ThreadPalette& palette, CFilmStripData* parent,
                                    CFilmStripData* after);
    static int rowKindForPathSeg(const PathSeg* segment);
    static int isArtworkOnly(const GenericSegment* segment);
    // The colour of needle n (1-based) of the palette; black outside it.
    static COLORREF needleColour(const ThreadPalette& palette, int needle);
    // Whether the segment shows under the design's filter.
    int isSegmentVisible(const GenericSegment* segment) const;
    // The refresh of a row's details after its settings changed, by kind.
    static void refreshRowDetails(CFilmStripData* row, int withLaser);

    UnifiedDesign* getUnifiedDesign() const;
    IDesignWin* getDesignWindow() const { return window_; }

    // The pictures' slots, for checks.
    int thumbnailCount() const { return thumbnails_.GetImageCount(); }
    int layerIconCount() const { return layerIcons_.GetImageCount(); }

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
    void releaseAllThumbnails();
    void releaseAllLayerIcons();
    void dropItemThumbnails();
    void dropLayerIcons();
    void buildLayerIcons();
    void recreateImageLists(int thumbnails, int layerIcons);
    void repaint();
    // Tells the design's observers, naming the host as originator; nothing
    // without a host or design.
    void tell(int code, const PList<GenericSegment*>& segments, int flag, bool withFlag);

    PDesign* design_;     // not owned
    IDesignWin* window_;  // not owned
    ThreadPalette palette_;
    PFilterMap* filterMap_ = nullptr;  // not owned
    COLORREF backgroundColour_ = RGB(255, 255, 255);
    int showDetails_ = 1;
    int showLayerIcons_ = 0;
    int hideArtwork_ = 0;
    int bulkUpdate_ = 0;

private:
    int addThumbnail(CBitmap& bitmap);
    int addLayerIcon(CBitmap& bitmap);
    int renderPicture(CFilmStripData* item, CBitmap& bitmap);
    int restricted() const;
    void clampScroll(int pos);
    void armCommandMenu(CFilmStripData* row, int part, CPoint p);
    void openSettings(CFilmStripData* row);
    void clickSelect(CFilmStripData* row, UINT flags);
    // Moves the tip's tool onto the part under the pointer with its text.
    void placeToolTip(UINT msg, WPARAM wp, LPARAM lp);

    std::vector<int> freeThumbnails_;
    CImageList thumbnails_;
    std::vector<int> freeLayerIcons_;
    CImageList layerIcons_;
    CFilmStripData* root_ = nullptr;
    IFilmStripHost* host_ = nullptr;
    int scrollPos_ = 0;
    int dragArmed_ = 0;
    int dragging_ = 0;
    int dropAfter_ = 0;
    CPoint press_;
    CFilmStripData* dragSource_ = nullptr;
    CFilmStripData* dropTarget_ = nullptr;
    int autoScrollTicks_ = 0;
    CFilmStripData* focus_ = nullptr;
    CFilmStripData* anchor_ = nullptr;
    CFilmStripData* pending_ = nullptr;
    CFilmStripData* commandMenuItem_ = nullptr;
    PSetting* menuSetting_ = nullptr;
    CFilmStripData* settingsPressed_ = nullptr;
    HWND tips_ = nullptr;
    CRect tipRect_;
    int tipText_ = 0;
};
