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
    PTool(const PTool& o);
    PTool& operator=(const PTool& o);
    virtual ~PTool();

    // The command for a finished interaction, or null.
    virtual PCommand* makeCommand(PEvent& e) = 0;
    virtual int processEvent(PEvent& e, int& done);
    virtual int paintEvent(GContext& gc);
    virtual void cleanup(int);
    virtual int beforeActivation();
    virtual int isSoftFailureBeforeActivation();
    virtual void afterActivation();
    virtual void setNextTool(PTool* tool);
    virtual PTool* getNextTool(IToolApp* app, int noCommand);
    virtual PTool* getInternalNextTool(IToolApp* app, PTool* member);
    virtual PTool* getNextSequenceTool(IToolApp* app);
    virtual PTool* getInternalNextSequenceTool(IToolApp* app);
    virtual void setToolSequence(PList<PTool*> members);
    virtual void setFirstTool(PTool* tool);
    virtual void onSameToolSequence();
    virtual int isFirstTool();
    virtual PTool* getFirstTool();
    virtual int isToolBusy();
    virtual void setToolBusy(int busy);
    virtual int isOutlineTool();
    virtual int isStitchTool();
    virtual int needsVisibleHandles();
    virtual int zoomsAndReturns();
    virtual void removeStitchSelection();
    virtual void setActiveWindow(PWindowObject* w);
    virtual int hasCurrentEffect();
    virtual void setCurrentEffect(PHandle<PFEffect>& effect);
    virtual int getCurrentEffect(PHandle<PFEffect>& effect);
    virtual void doEffectsMenu(PToolBar* bar, GPoint& point);
    virtual int handleAssignEffectCommand(unsigned short id);
    virtual void setToolType(toolType type);
    virtual int getToolType(toolType& type);
    virtual void getSettingList(PList<PSetting*>& list);
    virtual void getAllSettingList(PList<PSetting*>& list);
    virtual BeadArray getBeadTypes(DozWin* window);
    virtual int shouldDrawVertices();
    virtual void setRightClickMode(int mode);
    virtual void notifyScaleChanged();
    virtual int getGenerateOnBeadEdit();
    virtual void setGenerateOnBeadEdit(int on);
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
