// The program's path-operation console, one per design window: each report
// of the path library becomes a message box over the window, captioned with
// the application's title ("Error" without a console application).
#pragma once
#include "besko/PString.h"
#include "kestrow/PWindowObject.h"
#include "wendle/wendle.h"

class VorPathUserConsole : public PathUserConsole {
public:
    explicit VorPathUserConsole(PWindowObject* window) : window_(window) {}
    VorPathUserConsole(const VorPathUserConsole&) = delete;
    VorPathUserConsole& operator=(const VorPathUserConsole&) = delete;
    ~VorPathUserConsole() override { window_ = nullptr; }

    void reportOutOfMemory() override;
    void reportPathError(unsigned code) override;
    void reportSplitNeedsOneAnchor() override;
    void reportJoinNeedsTwoAnchors() override;
    void reportNothingSelected() override;
    void reportAnchorsOnly() override;
    void reportArcNeedsOnePoint() override;
    void reportArcNeedsTwoPoints() override;

    // Shows the text in a message box over the window.
    void showMessage(const PString& text);
    PWindowObject* getWindow() const { return window_; }

private:
    void showString(int id);
    PWindowObject* window_;  // not owned
};
