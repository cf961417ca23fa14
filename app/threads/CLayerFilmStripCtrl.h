// The film strip of the sequence view's "Sequence" page: every segment of
// the design in sewing order, grouped into colour blocks. A run of
// consecutive segments on one needle is a needle layer row (" Needle n:
// name"), a segment of several colours a layer row of its own (" Multiple
// Colors"). The strip keeps the grouping as segments come, go, change and
// are recoloured, splitting and merging layers, and knows each segment's row.
#pragma once
#include "threads/CFilmStripCtrl.h"
#include <unordered_map>

class CLayerFilmStripCtrl : public CFilmStripCtrl {
public:
    CLayerFilmStripCtrl(PDesign* design, IDesignWin* window);
    ~CLayerFilmStripCtrl() override;

    void fillItems() override;
    void registerSegmentItem(GenericSegment* segment, CFilmStripData* item) override;
    void unregisterSegmentItem(GenericSegment* segment, CFilmStripData* item) override;
    void onSegmentsAdded(const PList<GenericSegment*>& segments) override;
    void onSegmentAdded(GenericSegment* segment) override;
    void onSegmentsDeleted(const PList<GenericSegment*>& segments) override;
    void onSegmentDeleted(GenericSegment* segment) override;
    void selectSegments(const PList<GenericSegment*>& segments) override;
    void onSegmentChanged(GenericSegment* segment) override;
    void onSegmentsChanged(const PList<GenericSegment*>& segments) override;
    void onSegmentReplaced(GenericSegment* segment) override;
    void onSegmentsReplaced(const PList<GenericSegment*>& segments) override;
    void refreshPictures(const PList<GenericSegment*>& segments) override;
    void refreshCommandDetails(const PList<GenericSegment*>& segments) override;
    void refreshVisibility() override;
    void setHideArtwork(int on) override;
    void onPaletteEntryChanged(int needle) override;
    void remapNeedles(const std::vector<int>& map) override;

    CFilmStripData* rowOf(GenericSegment* segment) const;
    int hasRow(GenericSegment* segment) const { return rowOf(segment) ? 1 : 0; }
    CFilmStripData* layerOfSegment(GenericSegment* segment) const;
    // The nearest segment from the index on, by step (+1 or -1), that has a
    // row; null.
    GenericSegment* neighbourWithRow(int index, int step) const;
    int isMultiColourSegment(GenericSegment* segment) const;
    CString layerCaption(int needle, const ThreadPalette& palette) const;
    CFilmStripData* createNeedleLayer(int needle, const ThreadPalette& palette, CFilmStripData* after);
    CFilmStripData* createMultiColourLayer(CFilmStripData* after);
    CFilmStripData* createMultiColourSegmentRow(GenericSegment* segment, const ThreadPalette& palette,
                                                CFilmStripData* parent, CFilmStripData* after);
    CFilmStripData* createInMultiColourLayer(GenericSegment* segment, const ThreadPalette& palette,
                                             CFilmStripData* after);
    // Puts a row for the segment the design holds at the index among the
    // layers; its row, or null when nothing was inserted.
    CFilmStripData* insertSegmentRow(GenericSegment* segment, int index);
    CFilmStripData* splitLayerAt(CFilmStripData* layer, GenericSegment* segment, const ThreadPalette& palette);
    void mergeLayers(CFilmStripData* first, CFilmStripData* second);
    int mergeIfSameNeedle(CFilmStripData* first, CFilmStripData* second);
    void recreateSegmentRow(GenericSegment* segment);
    CFilmStripData* recreateRowKeepingState(CFilmStripData* row);

private:
    // Deletes the row (and an emptied layer, merging its neighbours).
    void removeRow(GenericSegment* segment);
    void restoreRow(GenericSegment* segment, int selected, int focused, int expanded, int parentExpanded,
                    int selectionFirst);
    const ThreadPalette& designPalette() const;

    std::unordered_map<GenericSegment*, CFilmStripData*> rows_;
};
