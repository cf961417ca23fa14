// The base of the seven application tool bars whose commands are one fixed
// table: Text, Chenille, Stitch Edit, Edit, Settings Painter, Commands and
// Transformation. Each bar makes the tools behind its buttons, registers them
// where menu commands and hot keys find them, and greys its buttons while no
// editable design window is active.
#pragma once
#include "outlinewin/BasicToolBar.h"
#include <initializer_list>

// A bar whose commands are one fixed table of (command id, tip string id).
class ListedToolBar : public BasicToolBar {
public:
    struct Command {
        int id;
        int tipStringId;
    };

    // Registry slots that still hold one of the bar's tools are cleared, so
    // that the registry never points at a tool that is gone.
    ~ListedToolBar() override;

    // 1 and the tip text for a command of the table, else 0.
    int getCommandText(int commandId, CString& text) override;
    // True for the commands of the table.
    int hasCommand(int commandId) override;

protected:
    // The table ends with an entry of id 0.
    ListedToolBar(PWindow* parent, const PString& caption, int smallId, int largeId, int x, int y, int buttonWidth,
                  int buttonHeight, const Command* commands);
    // The command's entry, or null.
    const Command* findCommand(int commandId) const;
    // The tip text of a command the bar offers into text; false for others.
    bool tipText(int commandId, PString& text) const;
    // Gives the list of the tool's settings to the registry under each type.
    static void registerSettings(PTool* tool, std::initializer_list<int> toolTypes);
    static void deregisterSettings(std::initializer_list<int> toolTypes);
    // Clears every registry slot of the running application that holds one
    // of the tools.
    static void forgetInRegistry(std::initializer_list<PTool*> tools);

private:
    const Command* commands_;
};
