// The lettering tool of the outline window: the user enters a base line with
// an inner path-entry tool, the tool asks for the text when its text setting
// is empty and makes one lettering segment (several lines: one multi-line
// segment, or one segment per line in one command) with its settings. It is
// the base of the fill, arc, circle and monogram lettering tools, which enter
// their base lines their own way.
#pragma once
#include "besko/PHandle.h"
#include "corvane/PTool.h"
#include "tamsic/tamsic.h"
#include "wendle/wendle.h"
#include <array>
#include <list>
#include <memory>

class DozWin;
class GenericSegment;
class PathSegTool;
class PBoxForm;
class StitchClientBase;
class PGTextTool;

// The lettering tool that is current, for the ribbon and the main window's
// commands (null when none is).
void setActiveGTextTool(PGTextTool* tool);
int hasActiveGTextTool();
PGTextTool* getActiveGTextTool();

class PGTextTool : public PTool {
public:
    // The stitch clients whose settings lettering may take, in the order the
    // tool keeps them.
    enum Client {
        kComplexFill,
        kApplique,
        kLatticeChenille,
        kSpiroChenille,
        kRegionCarving,
        kArtwork,
        kSteil,
        kRun,
        kTatami,
        kComplexSequinFill,
        kSequin,
        kRhinestone,
        kClientCount
    };
    // The font name whose chenille settings differ from every other
    // chenille font's.
    static constexpr const char* kUnitedScript = "Chenille United Script";

    // With the vertical flag the lettering is set as vertical text.
    explicit PGTextTool(int vertical);
    ~PGTextTool() override;
    PGTextTool(const PGTextTool&) = delete;
    PGTextTool& operator=(const PGTextTool&) = delete;

    // The command of the last finished entry, once; the caller owns it.
    PCommand* makeCommand(PEvent& e) override;
    int processEvent(PEvent& e, int& done) override;
    int paintEvent(GContext& gc) override;
    // Forgets the finished entry; the base-line tool goes unless an event is
    // inside it; a non-zero flag lets go of the mouse.
    void cleanup(int releaseCapture) override;
    // Only over an active outline window that is not busy.
    int beforeActivation() override;
    void afterActivation() override;
    void setActiveWindow(PWindowObject* w) override;
    int hasCurrentEffect() override { return 1; }
    void setCurrentEffect(PHandle<PFEffect>& effect) override { effect_ = effect; }
    int getCurrentEffect(PHandle<PFEffect>& effect) override;
    void setToolType(toolType type) override { type_ = type; }
    int getToolType(toolType& type) override;
    // What the ribbon shows now: the text settings, the stitch settings of
    // the font's kind or of the fill type and border, the colour last.
    void getSettingList(PList<PSetting*>& list) override;
    // Every setting lettering of this tool may take, the colour last.
    void getAllSettingList(PList<PSetting*>& list) override;
    // Builds the lettering on the entered points (with the transform box
    // when there is one) as the pending command; a cancelled prompt or no
    // text builds nothing.
    virtual void createTextSegment(DozWin* window, const std::list<SimplePathLocationTriple>& points, int pathKind,
                                   PHandle<PBoxForm> box);

    int isVerticalLine() const { return vertical_; }
    // The main list, in order (owned by the tool).
    const PList<PSetting*>& getMainSettings() const { return settings_; }
    const PList<PSetting*>& getChenilleSettings() const { return chenille_; }
    PSetting* findSetting(const PLabel& label) const;
    StitchClientBase* getClient(Client c) const { return clients_[c].get(); }
    PathSegTool* getBaseLineTool() const { return baseLine_.get(); }
    PCommand* getPendingCommand() const { return pending_; }

    // The font type in the selected font's file header (0 stitched, 5
    // chenille, 6 multi-outline); -1 when the font has no readable header.
    int getFontHeaderType() const;
    int isMultiOutlineFont() const { return getFontHeaderType() == 6; }
    // Chenille fonts: the eight chenille settings, with the font's own
    // choices, replace any the list holds, at its end.
    void adjustChenilleFontSettings(PList<PSetting*>& list);

    // The outline window of the event (null: not one; the window shows the
    // no-entry cursor) and the active one.
    static DozWin* getEventOutlineWindow(PEvent& e);
    static DozWin* getActiveOutlineWindow();
    // Whether the event is the Escape key press the main window hands the
    // lettering tools.
    static int isEscapeKey(const PEvent& e);
    // Millimetres per design unit of the window's design (0.1 without one).
    static double millimetresPerUnit(DozWin* window);

protected:
    // What a derived tool changes in the build: the chenille adjustment of
    // the one segment, and a box moved so that its handle 2 lies at y.
    struct BuildOptions {
        int adjustChenille = 1;
        int alignBoxToY = 0;
        double y = 0;
    };
    // The lines to set: the text setting's, else those the prompt gave, the
    // empty ones at the end taken off. 0 when none are left.
    int promptLines(DozWin* window, PList<PString>& lines, int& split);
    // The segments of the lines on the entered path, as the pending command.
    void buildTextSegments(DozWin* window, const std::list<SimplePathLocationTriple>& points, int pathKind,
                           const PHandle<PBoxForm>& box, PList<PString> lines, int split, const BuildOptions& options);
    // After a build (or none): the text setting empty, the ribbon afresh,
    // the arrow cursor.
    void finishTextSegment(DozWin* window);
    // The command that inserts a segment made for the window's design.
    static PCommand* insertCommand(DozWin* window, GenericSegment* seg);
    // One line's step up from the one before, in design units.
    double lineStep(double millimetresPerUnit) const;
    // The inner base-line tool over the window's path console; none without
    // one.
    void createBaseLineEntryTool(DozWin* window);
    void deleteBaseLineTool();
    // The ribbon shows the tool's settings afresh.
    void refreshTextSettingsRibbon();
    void setPendingCommand(PCommand* c);
    PString getText() const;
    void setText(const PString& text);
    // Makes the default tool current (a finished lettering tool that made
    // nothing hands over).
    static void activateDefaultTool();
    static void showCursor(DozWin* window, int id);
    // Puts a setting of the derived tool into the main list at the place
    // (the list owns it from then on).
    PSetting* insertSetting(PSetting* s, int at);
    // Takes the setting of the label out of the main list and deletes it.
    void dropSetting(const PLabel& label);
    // 1 while an event is inside the base-line tool, which is then never
    // deleted; done while a finished entry becomes lettering.
    int forwarding_ = 0;
    int done_ = 0;

private:
    PList<PSetting*> settings_;
    PList<PSetting*> chenille_;
    std::array<std::unique_ptr<StitchClientBase>, kClientCount> clients_;
    std::unique_ptr<PathSegTool> baseLine_;
    PCommand* pending_ = nullptr;
    int vertical_;
    PHandle<PFEffect> effect_;
    toolType type_ = -1;
};
