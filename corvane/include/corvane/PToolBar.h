// Tool bars: command bars whose buttons stand for tools. Pressing a button
// makes its tool the application's current tool; releasing the right button
// on it opens the tool's effects menu.
#pragma once
#include "corvane/corvane_export.h"
#include "kestrow/PCommandBar.h"

class PTool;
class PTBManager;

class CORVANE_API PToolBar : public PCommandBar {
public:
    // The last argument is passed on to the command bar.
    PToolBar(PWindowObject* parent, const PString& name, int buttonWidth, int buttonHeight, PAppInterface* app,
             int options = 0);
    // The bar owns its tools: a copy would delete them a second time.
    PToolBar(const PToolBar&) = delete;
    PToolBar& operator=(const PToolBar&) = delete;
    // Deletes each of its tools once, and leaves its manager.
    ~PToolBar() override;
    const char* getClassName() const override { return "PToolBar"; }

    // Adds the button at the index (-1 appends) and its tool at the same
    // index; the bar takes the tool. Answers 0 when the command bar refuses
    // the button (the tool then stays the caller's), else 1.
    int addButton(PCButton* button, PTool* tool, int index = -1);
    using PCommandBar::addButton;
    // Posts the select message (0x500) to the button with the id; 0 when
    // there is no such button.
    int selectButton(int id);
    void unselectAll();
    // Selects the tool's button: 0, or -1 when the tool is not on the bar.
    int showSelectedTool(PTool* tool);
    // The tool of the first button with the id, or null.
    PTool* getToolByButtonId(int id);
    // The tool at the index; null outside the list.
    PTool* getTool(int index);
    int numTools() { return tools_.length(); }
    PTool* getCurrentTool() { return current_; }
    // Stores the tool and asks the tool application to activate it.
    void setCurrentTool(PTool* tool);
    void hideOnSelection() { hideOnSelection_ = 1; }
    void noHideOnSelection() { hideOnSelection_ = 0; }
    int isHidingOnSelection() const { return hideOnSelection_; }
    void manager(PTBManager* m) { manager_ = m; }
    PTBManager* manager() { return manager_; }
    PTool* getEffectTool() const { return effectTool_; }
    int getEffectButtonIndex() const { return effectButton_; }

    // Commands of the effects menu (high byte 0xBB) go to the effect tool.
    int processCommandEvent(PEvent& e) override;
    // Button presses (message id 0) and right-button releases (517).
    int notifyEvent(PEvent& e) override;

protected:
    PTBManager* manager_ = nullptr;  // not owned
    int hideOnSelection_ = 0;
    PTool* current_ = nullptr;     // not owned
    PTool* effectTool_ = nullptr;  // not owned
    int effectButton_ = 0;
    // Owned: addButton hands each tool over by raw pointer, and the
    // destructor deletes each one once.
    PList<PTool*> tools_;
};
