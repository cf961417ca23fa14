// The interactive tool: it turns the events of the active design window into
// commands and says which tool comes next.
#pragma once
#include "besko/PHandle.h"
#include "besko/PList.h"
#include "corvane/corvane_export.h"
#include "tamsic/tamsic.h"

class PCommand;
class PEvent;
class GContext;
class PWindowObject;
class PToolBar;
class IToolApp;
class DozWin;
class PFEffect;
struct GPoint;
class BeadArray;
typedef int toolType;

class CORVANE_API PTool {
public:
    PTool();
    // Copies the successor, the busy flag and the head; starts without
    // members, effect state or saved settings.
    PTool(const PTool& o);
    PTool& operator=(const PTool& o);
    // Owns none of the tools it points to.
    virtual ~PTool();

    // The command for a finished interaction, or null; the caller owns it.
    virtual PCommand* makeCommand(PEvent& e) = 0;
    // Takes one event of the active design window: nonzero when the tool used
    // it. done 0 keeps the tool current, 1 ends the interaction, any other
    // value ends the tool's sequence at once.
    virtual int processEvent(PEvent& e, int& done);
    // Draws the tool's own feedback after the window painted itself.
    virtual int paintEvent(GContext& gc);
    // Drops whatever an unfinished interaction left behind.
    virtual void cleanup(int);
    // Asked before the tool becomes current: 0 refuses, and it does not.
    virtual int beforeActivation();
    // Nonzero when a refusal in beforeActivation hands over to the next tool
    // rather than failing.
    virtual int isSoftFailureBeforeActivation();
    // Told when another tool takes over, before the tool's cleanup.
    virtual void afterActivation();
    // The tool that follows this one (or its sequence); not owned.
    virtual void setNextTool(PTool* tool);
    // The tool to make current after a finished interaction; noCommand is
    // set when the interaction built no command.
    virtual PTool* getNextTool(IToolApp* app, int noCommand);
    // On a head: the member after the given one, or what follows the
    // sequence after its last member.
    virtual PTool* getInternalNextTool(IToolApp* app, PTool* member);
    // The tool to make current when this tool ends its sequence at once;
    // null without an application.
    virtual PTool* getNextSequenceTool(IToolApp* app);
    // The tool after a finished sequence, chosen by the application's
    // next-tool mode; null without an application.
    virtual PTool* getInternalNextSequenceTool(IToolApp* app);
    // Makes this tool the head of a sequence of the members, in order; the
    // members are not owned.
    virtual void setToolSequence(PList<PTool*> members);
    // The head of the sequence this tool is a member of; not owned.
    virtual void setFirstTool(PTool* tool);
    // Told when a finished interaction chose this same tool again.
    virtual void onSameToolSequence();
    // Nonzero for a standalone tool or a sequence head, 0 for a member.
    virtual int isFirstTool();
    // The head of the tool's sequence; null for a standalone tool or a head.
    virtual PTool* getFirstTool();
    // Nonzero while an interaction is under way; others refuse autosave and
    // editing commands meanwhile.
    virtual int isToolBusy();
    virtual void setToolBusy(int busy);
    // Nonzero when the tool works on outlines.
    virtual int isOutlineTool();
    // Nonzero when the tool works on stitches.
    virtual int isStitchTool();
    // Nonzero when the selection's handles must show while the tool is
    // current.
    virtual int needsVisibleHandles();
    // Nonzero for a tool that, like zooming, returns to the tool it
    // interrupted, which keeps its mode and state meanwhile.
    virtual int zoomsAndReturns();
    // Drops the stitch selection the tool holds; asked before stitches are
    // regenerated.
    virtual void removeStitchSelection();
    // The design window the tool now works in; null for none.
    virtual void setActiveWindow(PWindowObject* w);
    // Nonzero when the tool works with effects and offers their menu.
    virtual int hasCurrentEffect();
    // Makes the effect the tool's current effect.
    virtual void setCurrentEffect(PHandle<PFEffect>& effect);
    // Copies out the current effect; -1 for a tool without effects.
    virtual int getCurrentEffect(PHandle<PFEffect>& effect);
    // Pops up the effects menu of the tool's button on the bar at the point
    // (bar client coordinates in, screen coordinates out); the choice comes
    // back to the bar as a command.
    virtual void doEffectsMenu(PToolBar* bar, GPoint& point);
    // Applies a command of the effects menu (high byte 0xBB): nonzero when
    // the tool handled it.
    virtual int handleAssignEffectCommand(unsigned short id);
    // The stitch type the tool makes.
    virtual void setToolType(toolType type);
    // Copies out the tool's stitch type and answers 0; -1 for a tool without
    // one.
    virtual int getToolType(toolType& type);
    // Adds the settings the tool shows to the list; the tool keeps them.
    virtual void getSettingList(PList<PSetting*>& list);
    // Adds every setting of the tool to the list; the tool keeps them.
    virtual void getAllSettingList(PList<PSetting*>& list);
    // Which of the 14 kinds of bead the tool may work on in the window.
    virtual BeadArray getBeadTypes(DozWin* window);
    // Nonzero when the window draws path vertices while the tool is current.
    virtual int shouldDrawVertices();
    // Whether a right click places a curve point.
    virtual void setRightClickMode(int mode);
    // Told after the design window's scale changed; the tool adapts what it
    // draws.
    virtual void notifyScaleChanged();
    // Nonzero when the tool regenerates stitches after it edits a bead.
    virtual int getGenerateOnBeadEdit();
    virtual void setGenerateOnBeadEdit(int on);
    // Nonzero when the tool must keep its selection (emptying the selection
    // then does nothing).
    virtual int cancelDeselect();

    // Turns an event into a command: answers 0 when the event was not used.
    int generateCommand(PEvent& e, PCommand** command, int& done);

    // Fields that tests and derived tools read.
    PTool* getNextToolField() const { return next_; }
    const PList<PTool*>& getToolSequence() const { return members_; }
    int isModeExempt() const { return modeExempt_; }
    void setModeExempt(int on) { modeExempt_ = on; }
    const PSetBag& getSavedSettings() const { return saved_; }
    int getSavedNeedle() const { return savedNeedle_; }

protected:
    int revertPreviousEffect();
    // The effects menu for an owner window (the tool bar): the point is in
    // the owner's client coordinates and comes back in screen coordinates;
    // the chosen entry reaches the owner as a command.
    void showEffectsMenu(PWindowObject* owner, GPoint& point);

    // No tool pointer of a tool owns: tool bars own the tools.
    PTool* next_ = nullptr;
    int busy_ = 0;
    PList<PTool*> members_;
    PList<PTool*> extraTools_;
    int extraInt_ = 0;
    PTool* first_ = nullptr;
    int modeExempt_ = 1;
    PSetBag saved_;
    int savedNeedle_ = -1;
};
