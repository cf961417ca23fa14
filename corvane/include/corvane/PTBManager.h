// The tool-bar manager: a bar of group buttons, each popping up a tool bar of
// alternative tools and then showing the picture of the tool last chosen from
// it.
#pragma once
#include "corvane/corvane_export.h"
#include "kestrow/PCommandBar.h"

class PToolBar;

class CORVANE_API PTBManager : public PCommandBar {
public:
    PTBManager(PWindowObject* parent, const PString& name, int buttonWidth, int buttonHeight, PAppInterface* app,
               int options = 0);
    PTBManager(const PTBManager&) = delete;
    PTBManager& operator=(const PTBManager&) = delete;
    // Deletes none of its tool bars; they forget this manager.
    ~PTBManager() override;
    const char* getClassName() const override { return "PTBManager"; }
    // Each group button takes the look of its bar's first button.
    int setupWindow() override;

    // Adds a group: the bar (hidden, hiding on selection, managed by this)
    // and a group button with the id and size. Answers the command bar's
    // addButton result.
    int addToolBar(PToolBar* bar, int id, int width, int height);
    // The button of the shown group takes the look and the tip of the bar's
    // button at the index; no group is shown afterwards.
    void toolBarSelection(PToolBar* bar, int index);
    // A group button pressed.
    int processCommandEvent(PEvent& e) override;

    // A tool bar being deleted leaves an empty group behind.
    void forgetToolBar(PToolBar* bar);

    int getShownGroup() const { return shownGroup_; }
    PToolBar* getLastGroupBar() const { return lastGroupBar_; }
    const PList<PToolBar*>& getGroups() const { return groups_; }

private:
    int shownGroup_ = -1;
    PToolBar* lastGroupBar_ = nullptr;  // one of groups_
    PList<PToolBar*> groups_;           // not owned
};
