// The film strip of the sequence view's "Elements" page: one row per named
// element of the design and, under it, a row for every segment of the
// element in design order. A segment in several elements has a row under
// each, and those rows are selected together. Nothing is dragged here.
#pragma once
#include "threads/CFilmStripCtrl.h"
#include <map>

class CElementFilmStripCtrl : public CFilmStripCtrl {
public:
    CElementFilmStripCtrl(PDesign* design, IDesignWin* window);
    ~CElementFilmStripCtrl() override;

    void fillItems() override;
    void onElementsDeleted(const std::list<Element>& elements) override;
    void onElementsAdded(const std::list<Element>& elements) override;
    void onElementReplaced(const Element& oldElement, const Element& newElement) override;
    void onSegmentsLeftElement(const Element& element, const PList<GenericSegment*>& segments) override;
    void registerSegmentItem(GenericSegment* segment, CFilmStripData* item) override;
    void unregisterSegmentItem(GenericSegment* segment, CFilmStripData* item) override;
    int selectItem(CFilmStripData* item, int withChildren, int toggle) override;
    int isAnyElementSelected() override;
    int isSingleElementSelected() override;
    void getSelectedElements(std::list<Element>& elements) override;
    int canDragItems() override { return 0; }
    void onSegmentsAdded(const PList<GenericSegment*>& segments) override;
    void onSegmentAdded(GenericSegment* segment) override;
    void onSegmentsDeleted(const PList<GenericSegment*>& segments) override;
    void onSegmentDeleted(GenericSegment* segment) override;
    void selectSegments(const PList<GenericSegment*>& segments) override;
    void onSegmentChanged(GenericSegment* segment) override;
    void onSegmentReplaced(GenericSegment* segment) override;
    void onSegmentsReplaced(const PList<GenericSegment*>& segments) override;
    void refreshPictures(const PList<GenericSegment*>& segments) override;
    void refreshCommandDetails(const PList<GenericSegment*>& segments) override;
    void refreshVisibility() override;
    void setHideArtwork(int on) override;
    void onPaletteEntryChanged(int needle) override;
    void remapNeedles(const std::vector<int>& map) override;

    CFilmStripData* findElementRow(const Element& element) const;
    CFilmStripData* createElementRow(const Element& element, CFilmStripData* after);
    CFilmStripData* insertElementRowSorted(const Element& element);
    std::vector<CFilmStripData*> rowsOf(GenericSegment* segment) const;
    CFilmStripData* insertSegmentRowByIndex(GenericSegment* segment, const ThreadPalette& palette,
                                            CFilmStripData* elementRow);

private:
    // Makes the element's row with its segments, expanded, selected and
    // focused.
    void addElement(const Element& element);
    void changeSegment(GenericSegment* segment, bool replaced);
    std::multimap<GenericSegment*, CFilmStripData*> rows_;
};
