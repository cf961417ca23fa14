// The pop-up menu with pictures that the workspace bar and the film strip's
// setting pop-ups show: the caller adds the items, names the tool-bar
// resource whose pictures go with which commands, turns the items into drawn
// ones, brings their states up to date for a window and tracks the menu;
// drawing and measuring go to the engine.
#pragma once
#include "mfc/CMenu.h"

class CWnd;

class CCoolMenu : public CMenu {
public:
    CCoolMenu();
    ~CCoolMenu() override;

    void remapMenu(int flag);
    void refreshMenu();
    bool addToolBarResource(unsigned resourceId);
    bool loadToolBarResource(unsigned resourceId, unsigned short firstCommand);
    void addImageItem(int imageIndex, unsigned short command);
    // Lets the window set the items' states.
    void enableMenuItems(CWnd* window);
    // The menu-character news: the item the character marks.
    bool findKeyboardShortcut(unsigned character, unsigned flags, LRESULT& result);

    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;

    const CMenuSpawn& getEngine() const { return spawn_; }

private:
    CMenuSpawn spawn_;
};
