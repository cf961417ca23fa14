// The Freeplace Sequin tool: the user draws a path, then places sequins on
// it by hand (sequin 1, sequin 2 or both stacked, as Alt+1 to Alt+4 choose),
// and gets one sequin segment that keeps them as its hand-placed sequins.
#pragma once
#include "besko/PString.h"
#include "texttools/SequinEntryTool.h"

class SemiAutoSequinToolOwnerXorDraw : public SequinToolOwnerXorDraw {
public:
    explicit SemiAutoSequinToolOwnerXorDraw(SequinEntryTool* tool) : SequinToolOwnerXorDraw(tool, 1) {}
    ~SemiAutoSequinToolOwnerXorDraw() override;
};

class SemiAutoSequinTool : public SequinEntryTool {
public:
    // Pixels within which a click counts as on the path or on a sequin.
    static constexpr double kPickPixels = 6.0;

    SemiAutoSequinTool(VorPathUserConsole* console, DesignWinPathWorkspace* workspace, StitchClientFactory* factory,
                       StitchClientPostProcessFactory* postProcess, int rightClick);
    ~SemiAutoSequinTool() override;
    int processEvent(PEvent& e, int& done) override;
    int beforeActivation() override;
    void cleanup(int commit) override;
    void abandonEntry() override;
    // The template client's settings with "Fit to Line" at "Manual", without
    // the spacing switches.
    void getSettingList(PList<PSetting*>& list) override;
    void generateSequins(int dragValue) override;

    // 0 "Sequin 1", 1 "Sequin 2", 2 "Sequin 1-2", 3 "Sequin 2-1".
    void setSequinType(int type);
    int getSequinType() const { return sequinType_; }
    const PString& getSequinTypeText() const { return sequinTypeText_; }
    int getEntryState() const { return state_; }
    const std::vector<SemiAutoSequinPoint>& getHandPlacedPoints() const { return hand_; }
    // Whether a sequin may be placed at the design point: on the finished
    // path and no nearer any sequin than its radius.
    bool canPlaceSequinAt(const DPoint& point, double tolerance) const;
    // Tries a hand-placed sequin at the design point.
    bool placeSequinAt(const DPoint& point, double tolerance);
    void finishPath(PEvent& e);
    void finishPlacing();
    int onKeyDown(PEvent& e, int& done);
    int onKeyUp(PEvent& e);

protected:
    int settingsToolType() const override { return 61; }

private:
    void updateSequinTypeText();
    double pickTolerance(DozWin* window) const;

    int state_ = 0;
    int sequinType_ = 0;
    PString sequinTypeText_;
    std::vector<SemiAutoSequinPoint> hand_;  // design units
};
