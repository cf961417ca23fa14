// The File, Path Edit, Path Artwork, Sequin, Auto Boring and Art Tools tool
// bars. Each has its resources and caption; the tools behind their buttons
// come with their own tool work, so until then a bar offers no command and
// makes no button (its images stay in place for them). The Path Edit bar
// already builds the entry and exit tool chains the registry hands out.
#pragma once
#include "outlinewin/QLNToolBar.h"
#include <memory>

class AdvanceEntryExitTools;
class VorPathUserConsole;
class DesignWinPathWorkspace;

class BasicToolBar : public QLNToolBar {
public:
    int setupWindow() override;
    PTool* createTool(int commandId, PString& tipText) override;
    void updateForWindow(IDesignWin* window) override { updateButtonsForWindow(window); }
    int getCommandName(int commandId, PString& text) override;
    bool isCommandAvailable(int commandId) override;

protected:
    BasicToolBar(PWindow* parent, const PString& caption, int smallId, int largeId, int x, int y, int buttonWidth,
                 int buttonHeight);
};

class FileToolBar : public BasicToolBar {
public:
    FileToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    const char* getClassName() const override { return "FileToolBar"; }
};

class PathEditToolBar : public BasicToolBar {
public:
    PathEditToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    ~PathEditToolBar() override;
    const char* getClassName() const override { return "PathEditToolBar"; }
    // After the buttons: the set-entry and set-exit tools, then the entry and
    // exit tool chains.
    int setupWindow() override;
    PTool* getEntryTool() const { return entryTool_; }
    PTool* getExitTool() const { return exitTool_; }
    AdvanceEntryExitTools* getChains() const { return chains_.get(); }

private:
    std::unique_ptr<AdvanceEntryExitTools> chains_;
    std::unique_ptr<VorPathUserConsole> console_;
    std::unique_ptr<DesignWinPathWorkspace> workspace_;
    PTool* entryTool_ = nullptr;
    PTool* exitTool_ = nullptr;
};

class PathSegArtworkToolBar : public BasicToolBar {
public:
    PathSegArtworkToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    ~PathSegArtworkToolBar() override;
    const char* getClassName() const override { return "PathSegArtworkToolBar"; }

private:
    std::unique_ptr<VorPathUserConsole> console_;
    std::unique_ptr<DesignWinPathWorkspace> workspace_;
};

class SequinToolBar : public BasicToolBar {
public:
    SequinToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    ~SequinToolBar() override;
    const char* getClassName() const override { return "SequinToolBar"; }

private:
    std::unique_ptr<VorPathUserConsole> console_;
    std::unique_ptr<DesignWinPathWorkspace> workspace_;
};

class AutoBoringToolBar : public BasicToolBar {
public:
    AutoBoringToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    ~AutoBoringToolBar() override;
    const char* getClassName() const override { return "AutoBoringToolBar"; }

private:
    std::unique_ptr<VorPathUserConsole> console_;
    std::unique_ptr<DesignWinPathWorkspace> workspace_;
};

class ArtToolsToolBar : public BasicToolBar {
public:
    ArtToolsToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    const char* getClassName() const override { return "ArtToolsToolBar"; }
};
