// The rows of a film strip: a first-child / next-sibling tree of items with
// parent links under an invisible root. Each item measures, draws and
// hit-tests itself (and its expanded children) at a running position; the
// strip (CFilmStripCtrl) owns and deletes every item and makes them through
// its factory, createItem.
//
// Hit parts: 0 the row, 1 expand box, 2 lock, 3 eye, 4 settings-menu button,
// 5 start-command button, 6 stop-command button, 7 laser place-stop button.
#pragma once
#include "fosmere/Element.h"
#include "mfc/CGdi.h"
#include "mfc/CString.h"

class CFilmStripCtrl;
class CImageList;
class GenericSegment;
class StitchClientBase;

enum FilmStripHitPart {
    kHitRow = 0,
    kHitExpand = 1,
    kHitLock = 2,
    kHitEye = 3,
    kHitMenu = 4,
    kHitStart = 5,
    kHitStop = 6,
    kHitPlaceStop = 7
};

class CFilmStripData {
public:
    CFilmStripData() = default;
    CFilmStripData(const CFilmStripData&) = delete;
    CFilmStripData& operator=(const CFilmStripData&) = delete;
    // Clears the links and the caption; never deletes children.
    virtual ~CFilmStripData();

    int isExpanded() const { return expanded_; }
    void setExpanded(int on) { expanded_ = on ? 1 : 0; }
    int isSelected() const { return selected_; }
    void setSelected(int on) { selected_ = on ? 1 : 0; }
    int isFocused() const { return focused_; }
    void setFocused(int on) { focused_ = on ? 1 : 0; }
    COLORREF getBackgroundColour() const { return backgroundColour_; }
    void setBackgroundColour(COLORREF c) { backgroundColour_ = c; }
    CFilmStripData* getNext() const { return next_; }
    void setNext(CFilmStripData* n) { next_ = n; }
    CFilmStripData* getParent() const { return parent_; }
    void setParent(CFilmStripData* p) { parent_ = p; }
    CFilmStripData* getFirstChild() const { return firstChild_; }
    void setFirstChild(CFilmStripData* c) { firstChild_ = c; }
    CFilmStripCtrl* getOwner() const { return owner_; }
    void setOwner(CFilmStripCtrl* o) { owner_ = o; }
    int getShowDetails() const { return showDetails_; }
    int getShowLayerIcons() const { return showLayerIcons_; }

    // What the item is.
    virtual int isRoot() const { return 0; }
    virtual int isLayer() const { return 0; }
    virtual int isSeg() const { return 0; }
    virtual int isSegCmds() const { return 0; }
    virtual int isRun() const { return 0; }
    virtual int isCross() const { return 0; }
    virtual int isSegPattern() const { return 0; }
    virtual int isClient() const { return 0; }
    virtual int isComplexClient() const { return 0; }
    virtual int isStc() const { return 0; }
    virtual int isElement() const { return 0; }
    virtual int isLaser() const { return 0; }
    virtual int isLaserBitmap() const { return 0; }

    // Paints the item and its expanded children with its top-left at *pos
    // and moves pos->y past them.
    virtual void draw(CDC* dc, CRect clip, CPoint* pos, CImageList* layerIcons, CImageList* thumbnails) = 0;
    // 1 with the item, its part's rectangle and the part code when the item
    // or a descendant is under the point; else 0 with pos->y moved past it.
    virtual int hitTest(CRect clip, CPoint point, CPoint* pos, CFilmStripData** hitItem, CRect* hitRect,
                        int* hitPart) = 0;
    // Walks the rows in display order moving pos->y; 1 with *top when the
    // target is reached.
    virtual int findItemTop(CFilmStripData* target, CRect clip, CPoint* pos, int* top) = 0;
    // Store the flag here and in every child.
    virtual void setShowDetails(int on);
    virtual void setShowLayerIcons(int on);
    virtual CString getCaption() const { return caption_; }
    virtual void setCaption(const CString& caption) { caption_ = caption; }
    virtual void setNeedle(int needle) { (void)needle; }
    virtual int getNeedle() const { return -1; }
    // The slot of the row's cached picture; -1 none.
    virtual void setImageIndex(int index) { (void)index; }
    virtual int getImageIndex() const { return -1; }
    virtual StitchClientBase* getStitchClient() const { return nullptr; }
    virtual void setStitchClient(StitchClientBase* client) { (void)client; }
    virtual int isMenuPressed() const { return 0; }
    virtual void setMenuPressed(int on) { (void)on; }
    virtual int isStartPressed() const { return 0; }
    virtual void setStartPressed(int on) { (void)on; }
    virtual int isStopPressed() const { return 0; }
    virtual void setStopPressed(int on) { (void)on; }
    // Pixels the row takes (with its expanded children when asked).
    virtual int getHeight(int withChildren) { return (void)withChildren, 0; }
    virtual int isLocked() const { return 0; }
    virtual void setVisible(int on) { (void)on; }
    virtual int isVisible() const { return 1; }

protected:
    CString caption_;
    int expanded_ = 0;
    int selected_ = 0;
    int focused_ = 0;
    int showDetails_ = 1;
    int showLayerIcons_ = 0;
    COLORREF backgroundColour_ = 0;
    CFilmStripData* next_ = nullptr;
    CFilmStripData* parent_ = nullptr;
    CFilmStripData* firstChild_ = nullptr;
    CFilmStripCtrl* owner_ = nullptr;
};

// The invisible root: draws, hit-tests and measures its layer rows.
class CFilmStripRootData : public CFilmStripData {
public:
    CFilmStripRootData() { expanded_ = 1; }
    int isRoot() const override { return 1; }
    void draw(CDC* dc, CRect clip, CPoint* pos, CImageList* layerIcons, CImageList* thumbnails) override;
    int hitTest(CRect clip, CPoint point, CPoint* pos, CFilmStripData** hitItem, CRect* hitRect, int* hitPart) override;
    int findItemTop(CFilmStripData* target, CRect clip, CPoint* pos, int* top) override;
    int getHeight(int withChildren) override;
};

// A colour block (or, as an element row, a named element) with its segment
// rows beneath: 20 pixels high, 40 with layer icons.
class CFilmStripLayerData : public CFilmStripData {
public:
    int isLayer() const override { return 1; }
    void draw(CDC* dc, CRect clip, CPoint* pos, CImageList* layerIcons, CImageList* thumbnails) override;
    int hitTest(CRect clip, CPoint point, CPoint* pos, CFilmStripData** hitItem, CRect* hitRect, int* hitPart) override;
    int findItemTop(CFilmStripData* target, CRect clip, CPoint* pos, int* top) override;
    void setNeedle(int needle) override { needle_ = needle; }
    int getNeedle() const override { return needle_; }
    void setImageIndex(int index) override { iconIndex_ = index; }
    int getImageIndex() const override { return iconIndex_; }
    int getHeight(int withChildren) override;
    // The 32 x 32 icon's place for a row at (x, y).
    CRect getIconRect(int x, int y) const;
    int rowHeight() const { return showLayerIcons_ ? 40 : 20; }

    // The parts of a row at (x, y).
    CRect expandRect(int x, int y) const;
    CRect eyeRect(int x, int y) const;
    CRect lockRect(int x, int y) const;

protected:
    // Paints the row with the fill colour; the children pass follows.
    void drawRow(CDC* dc, CRect clip, CPoint* pos, COLORREF fill, CImageList* layerIcons);
    void drawChildren(CDC* dc, CRect clip, CPoint* pos, CImageList* layerIcons, CImageList* thumbnails);

private:
    int needle_ = -1;
    int iconIndex_ = -1;
};

// A named element of the design with its segments.
class CFilmStripElementData : public CFilmStripLayerData {
public:
    int isElement() const override { return 1; }
    void draw(CDC* dc, CRect clip, CPoint* pos, CImageList* layerIcons, CImageList* thumbnails) override;
    // The element's name.
    CString getCaption() const override;
    // Renames the row's copy of the element only.
    void setCaption(const CString& caption) override;
    Element getElement() const { return element_; }
    void setElement(const Element& e) { element_ = e; }

private:
    Element element_;
};

// The colour every element row is filled with.
COLORREF elementRowColour();
// Black text on a fill whose red + green + blue is 380 or more, else white.
COLORREF textColourOn(COLORREF fill);
