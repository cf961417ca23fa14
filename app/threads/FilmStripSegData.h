// The rows of one segment in a film strip: the plain segment row, the rows
// with start and stop command buttons (run, cross-stitch, satin and
// complex-fill rows among them), the laser rows, the sub-rows of a path
// segment's stitch clients and their invisible stitch-block items.
//
// Draw and hit test share one geometry: every rectangle a row draws is the
// one its hit test uses, and a client sub-row is drawn where it is hit.
#pragma once
#include "threads/FilmStripData.h"

class PSetting;
class PLabel;

// The first setting of the segment's setting list with the label; null.
PSetting* segmentSetting(GenericSegment* segment, const PLabel& label);
// The segment's start (stop) command setting; null when it has none.
PSetting* startCommandOf(GenericSegment* segment);
PSetting* stopCommandOf(GenericSegment* segment);

class CFilmStripSegData : public CFilmStripData {
public:
    int isSeg() const override { return 1; }
    void draw(CDC* dc, CRect clip, CPoint* pos, CImageList* layerIcons, CImageList* thumbnails) override;
    int hitTest(CRect clip, CPoint point, CPoint* pos, CFilmStripData** hitItem, CRect* hitRect, int* hitPart) override;
    int findItemTop(CFilmStripData* target, CRect clip, CPoint* pos, int* top) override;
    void setImageIndex(int index) override { pictureIndex_ = index; }
    int getImageIndex() const override { return pictureIndex_; }
    int isMenuPressed() const override { return menuPressed_; }
    void setMenuPressed(int on) override { menuPressed_ = on ? 1 : 0; }
    int getHeight(int withChildren) override;
    int isLocked() const override;
    void setVisible(int on) override { visible_ = on ? 1 : 0; }
    int isVisible() const override { return visible_; }

    // Binds the row to its segment and reads what it shows of it.
    virtual void setSegment(GenericSegment* segment);
    GenericSegment* getSegment() const { return segment_; }
    // The part of the row above its client sub-rows.
    virtual CRect getHeaderRect(CRect clip, int x, int y) const;
    // The thumbnail's place (its right edge: .right).
    CRect getThumbnailRect(int x, int y) const;
    CRect getStartButtonRect(int x, int y) const;
    CRect getStopButtonRect(int x, int y) const;
    int hasMenuButton() const { return hasMenuButton_; }
    // The header and, while expanded, every client sub-row, plus one pixel
    // before a sibling.
    CRect getFullRect(CRect clip, int x, int y) const;

    // The row's parts for a row at (x, y).
    CRect expandRect(int x, int y) const;
    CRect numberRect(int x, int y) const;
    CRect eyeRect(int x, int y) const;
    CRect lockRect(int x, int y) const;
    CRect menuRect(int x, int y) const;
    CRect captionRect(CRect clip, int x, int y) const;
    CRect detailRect(CRect clip, int x, int y, int line) const;

protected:
    // The detail lines a row shows (details only); none for a plain row.
    virtual int detailLines() const { return 0; }
    virtual CString detailText(int line) const { return (void)line, CString(); }
    // Paints the command (or place-stop) buttons; none for a plain row.
    virtual void drawButtons(CDC* dc, int x, int y) { (void)dc, (void)x, (void)y; }
    // The buttons' hits, before any other part; 0 for none.
    virtual int hitButtons(CPoint point, int x, int y, CRect* rect) const {
        return (void)point, (void)x, (void)y, (void)rect, 0;
    }

    GenericSegment* segment_ = nullptr;  // not owned
    int pictureIndex_ = -1;
    int visible_ = 1;
    int menuPressed_ = 0;
    int hasMenuButton_ = 1;
};

class CFilmStripSegCmdsData : public CFilmStripSegData {
public:
    int isSegCmds() const override { return 1; }
    void setSegment(GenericSegment* segment) override;
    int isStartPressed() const override { return startPressed_; }
    void setStartPressed(int on) override { startPressed_ = on ? 1 : 0; }
    int isStopPressed() const override { return stopPressed_; }
    void setStopPressed(int on) override { stopPressed_ = on ? 1 : 0; }
    // Reads the start and stop command icons again, then those of the
    // client sub-rows.
    void refreshCommandIcons();
    // The complex-fill client sub-rows read their pattern details again.
    void refreshClientPatterns();
    int getStartIcon() const { return hasStartCommand_ ? startIcon_ : -1; }
    int getStopIcon() const { return hasStopCommand_ ? stopIcon_ : -1; }

protected:
    void drawButtons(CDC* dc, int x, int y) override;
    int hitButtons(CPoint point, int x, int y, CRect* rect) const override;
    // Reads the start and stop commands from the segment's settings.
    void readCommands();

    int hasStartCommand_ = 0;
    int hasStopCommand_ = 0;
    int startIcon_ = -1;
    int stopIcon_ = -1;
    int startPressed_ = 0;
    int stopPressed_ = 0;
};

class CFilmStripRunData : public CFilmStripSegCmdsData {
public:
    int isRun() const override { return 1; }
    void setSegment(GenericSegment* segment) override;
    void refreshRunStyle();
    const CString& getRunStyle() const { return runStyle_; }

protected:
    int detailLines() const override { return 1; }
    CString detailText(int line) const override;

private:
    CString runStyle_;
};

class CFilmStripCrossData : public CFilmStripSegCmdsData {
public:
    int isCross() const override { return 1; }
    void setSegment(GenericSegment* segment) override;
    void refreshStitchType();

protected:
    int detailLines() const override { return 1; }
    CString detailText(int line) const override;

private:
    CString stitchType_;
};

// Satin and complex-fill rows: the fill type and pattern as two detail lines.
class CFilmStripSegPatternData : public CFilmStripSegCmdsData {
public:
    int isSegPattern() const override { return 1; }
    CRect getHeaderRect(CRect clip, int x, int y) const override;
    // Reads the fill type and pattern again (not the command icons).
    virtual void readPatternDetails() = 0;
    const CString& getFillType() const { return fillType_; }
    const CString& getPattern() const { return pattern_; }

protected:
    int detailLines() const override { return 2; }
    CString detailText(int line) const override;
    CString fillType_;
    CString pattern_;
};

class CFilmStripSatinData : public CFilmStripSegPatternData {
public:
    void setSegment(GenericSegment* segment) override;
    void readPatternDetails() override;
};

class CFilmStripComplexData : public CFilmStripSegPatternData {
public:
    void setSegment(GenericSegment* segment) override;
    void readPatternDetails() override;
};

// A laser cut or fill row: a place-stop button where the start button is.
class CFilmStripLaserData : public CFilmStripSegData {
public:
    int isLaser() const override { return 1; }
    void setSegment(GenericSegment* segment) override;
    int isStartPressed() const override { return placeStopPressed_; }
    void setStartPressed(int on) override { placeStopPressed_ = on ? 1 : 0; }
    // Reads the place-stop choice again.
    void refreshPlaceStop();
    int getPlaceStop() const { return placeStop_; }

protected:
    void drawButtons(CDC* dc, int x, int y) override;
    int hitButtons(CPoint point, int x, int y, CRect* rect) const override;

private:
    int placeStop_ = -1;
    int placeStopPressed_ = 0;
};

// A laser bitmap row: its caption says when the picture is vectorised.
class CFilmStripLaserBitmapData : public CFilmStripSegData {
public:
    int isLaserBitmap() const override { return 1; }
    void setSegment(GenericSegment* segment) override;
    CString getCaption() const override;
    void refreshExportMode();

private:
    int exportFlag_ = 0;
};

// A stitch client of a path segment with several, below its segment row.
class CFilmStripClientData : public CFilmStripData {
public:
    int isClient() const override { return 1; }
    void draw(CDC* dc, CRect clip, CPoint* pos, CImageList* layerIcons, CImageList* thumbnails) override;
    int hitTest(CRect clip, CPoint point, CPoint* pos, CFilmStripData** hitItem, CRect* hitRect, int* hitPart) override;
    int findItemTop(CFilmStripData* target, CRect clip, CPoint* pos, int* top) override;
    StitchClientBase* getStitchClient() const override { return stitchClient_; }
    void setStitchClient(StitchClientBase* client) override;
    int isMenuPressed() const override { return menuPressed_; }
    void setMenuPressed(int on) override { menuPressed_ = on ? 1 : 0; }
    int isStartPressed() const override { return startPressed_; }
    void setStartPressed(int on) override { startPressed_ = on ? 1 : 0; }
    int isStopPressed() const override { return stopPressed_; }
    void setStopPressed(int on) override { stopPressed_ = on ? 1 : 0; }
    // The parent's lock and visibility; unlocked and visible without one.
    int isLocked() const override;
    int isVisible() const override;
    // The sub-row's rectangle for a sub-row at (x, y): to the caption's
    // bottom (the second detail line's), 5 pixels more before a sibling.
    virtual CRect getRowRect(CRect clip, int x, int y) const;
    void refreshClientCommandIcons();
    int getStartIcon() const { return startIcon_; }
    int getStopIcon() const { return stopIcon_; }

    CRect swatchRect(int x, int y) const;
    CRect menuRect(int x, int y) const;
    CRect startRect(int x, int y) const;
    CRect stopRect(int x, int y) const;
    CRect captionRect(CRect clip, int x, int y) const;

protected:
    virtual int detailLines() const { return 0; }
    virtual CString detailText(int line) const { return (void)line, CString(); }

    StitchClientBase* stitchClient_ = nullptr;  // not owned
    int startIcon_ = -1;
    int stopIcon_ = -1;
    int menuPressed_ = 0;
    int startPressed_ = 0;
    int stopPressed_ = 0;
};

class CFilmStripComplexClientData : public CFilmStripClientData {
public:
    int isComplexClient() const override { return 1; }
    void setStitchClient(StitchClientBase* client) override;
    CRect getRowRect(CRect clip, int x, int y) const override;
    void readPatternDetails();
    const CString& getPattern() const { return pattern_; }

protected:
    int detailLines() const override { return showDetails_ ? 2 : 0; }
    CString detailText(int line) const override;

private:
    CString fillType_;
    CString pattern_;
};

// An invisible child of a client sub-row.
class CFilmStripStcData : public CFilmStripData {
public:
    int isStc() const override { return 1; }
    void draw(CDC*, CRect, CPoint*, CImageList*, CImageList*) override {}
    int hitTest(CRect, CPoint, CPoint*, CFilmStripData**, CRect*, int*) override { return 0; }
    int findItemTop(CFilmStripData*, CRect, CPoint*, int*) override { return 0; }
};
