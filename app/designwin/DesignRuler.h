// A ruler of a design window: a press on it that is dragged out of it hands
// the drag to the window, which pulls a new guide line out of the ruler.
#pragma once
#include "kestrow/PRuler.h"

class DesignWin;

class DesignRuler : public PRuler {
public:
    DesignRuler(DesignWin* frame, int type, int thickness, int startOffset, int endOffset);
    const char* getClassName() const override { return "DesignRuler"; }
    // Holds the pointer until the press ends or leaves the ruler.
    int mouseLDownEvent(PEvent& e) override;
    // Leaving the ruler with the button held starts the window's guide drag.
    int mouseMoveEvent(PEvent& e) override;
    // A press released on the ruler does nothing.
    int mouseLUpEvent(PEvent& e) override;
    // A right click opens the window's grid settings.
    int mouseRUpEvent(PEvent& e) override;

private:
    DesignWin* frame_;
    bool pressed_ = false;
};
