// The path-operation console of a window: where the path tools of a tool bar
// ask their questions and show their prompts, over the bar's parent window.
#pragma once

class PWindow;

class VorPathUserConsole {
public:
    explicit VorPathUserConsole(PWindow* parent) : parent_(parent) {}
    VorPathUserConsole(const VorPathUserConsole&) = delete;
    VorPathUserConsole& operator=(const VorPathUserConsole&) = delete;
    virtual ~VorPathUserConsole() = default;
    PWindow* getParentWindow() const { return parent_; }

private:
    PWindow* parent_;  // not owned
};
