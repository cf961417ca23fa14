// Seven dockable tool bars of the main window: Text, Chenille, Stitch Edit,
// Edit, Settings Painter, Commands and Transformation. Each makes the tools
// behind its buttons, registers them where menu commands and hot keys find
// them, and greys its buttons while no editable design window is active.
#pragma once
#include "outlinewin/QLNToolBar.h"
#include <memory>

class VorPathUserConsole;
class DesignWinPathWorkspace;

// A bar whose commands are one fixed table of (command id, tip string id).
class ListedToolBar : public QLNToolBar {
public:
    struct Command {
        int id;
        int tipStringId;
    };

    // Registry slots that still hold one of the bar's tools are cleared, so
    // that the registry never points at a tool that is gone.
    ~ListedToolBar() override;

    void updateForWindow(IDesignWin* window) override;
    int getCommandName(int commandId, PString& text) override;
    bool isCommandAvailable(int commandId) override;

protected:
    // The table ends with an entry of id 0.
    ListedToolBar(PWindow* parent, const PString& caption, int smallId, int largeId, int x, int y, int buttonWidth,
                  int buttonHeight, const Command* commands);
    // The command's entry, or null.
    const Command* findCommand(int commandId) const;
    // The tip text of a command the bar offers into text; false for others.
    bool tipText(int commandId, PString& text) const;
    int setupWindow() override;
    // Gives the list of the tool's settings to the registry under each type.
    static void registerSettings(PTool* tool, std::initializer_list<int> toolTypes);
    static void deregisterSettings(std::initializer_list<int> toolTypes);
    // Clears every registry slot of the running application that holds one
    // of the tools.
    static void forgetInRegistry(std::initializer_list<PTool*> tools);

private:
    const Command* commands_;
};

class TextToolBar : public ListedToolBar {
public:
    TextToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    ~TextToolBar() override;
    const char* getClassName() const override { return "TextToolBar"; }
    PTool* createTool(int commandId, PString& tipText) override;
};

class ChenilleToolBar : public ListedToolBar {
public:
    ChenilleToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    ~ChenilleToolBar() override;
    const char* getClassName() const override { return "ChenilleToolBar"; }
    PTool* createTool(int commandId, PString& tipText) override;

    VorPathUserConsole* getConsole() const { return console_.get(); }
    DesignWinPathWorkspace* getWorkspace() const { return workspace_.get(); }
    // The sequence tools, in the order: Chenille entry and exit, Spiro
    // Chenille entry and exit, Moss Walk entry, Chain Walk entry, Chenille
    // fill angle (null until made).
    PTool* getSequenceTool(int i) const;

private:
    std::unique_ptr<VorPathUserConsole> console_;
    std::unique_ptr<DesignWinPathWorkspace> workspace_;
    PTool* chenilleEntry_ = nullptr;
    PTool* chenilleExit_ = nullptr;
    PTool* spiroEntry_ = nullptr;
    PTool* spiroExit_ = nullptr;
    PTool* mossEntry_ = nullptr;
    PTool* chainEntry_ = nullptr;
    PTool* chenilleFillAngle_ = nullptr;
};

class StitchEditToolBar : public ListedToolBar {
public:
    StitchEditToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    const char* getClassName() const override { return "StitchEditToolBar"; }
    PTool* createTool(int commandId, PString& tipText) override;
};

class EditToolBar : public ListedToolBar {
public:
    EditToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    const char* getClassName() const override { return "EditToolBar"; }
    PTool* createTool(int commandId, PString& tipText) override;
};

class SettingsPainterToolBar : public ListedToolBar {
public:
    SettingsPainterToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    const char* getClassName() const override { return "SettingsPainterToolBar"; }
    PTool* createTool(int commandId, PString& tipText) override;
};

class CommandsToolBar : public ListedToolBar {
public:
    CommandsToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    ~CommandsToolBar() override;
    const char* getClassName() const override { return "CommandsToolBar"; }
    PTool* createTool(int commandId, PString& tipText) override;
};

class TransformationToolBar : public ListedToolBar {
public:
    TransformationToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    const char* getClassName() const override { return "TransformationToolBar"; }
    PTool* createTool(int commandId, PString& tipText) override;
};
