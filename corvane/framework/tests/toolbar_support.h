// Shared pieces of the tool-bar tests: a tool that reports what is done to
// it, and input as the user gives it to bar buttons.
#pragma once
#include "PCButton.h"
#include "PTool.h"
#include "automation.h"
#include <string>
#include <vector>

namespace toolbar_test {

// What happened to the tools of one test, in order. It outlives the tools.
struct Census {
    std::vector<std::string> log;
    std::vector<std::string> deleted;
    int count(const std::string& entry) const {
        int n = 0;
        for (auto& e : log) n += e == entry ? 1 : 0;
        return n;
    }
};

class BarTool : public PTool {
public:
    BarTool(std::string n, Census* c, int effects = 0, int assignAnswer = 1)
        : name(std::move(n)), census(c), effects_(effects), assignAnswer_(assignAnswer) {}
    ~BarTool() override {
        if (census) census->deleted.push_back(name);
    }
    PCommand* makeCommand(PEvent&) override { return nullptr; }
    int beforeActivation() override {
        if (census) census->log.push_back("activate " + name);
        return 1;
    }
    int hasCurrentEffect() override { return effects_; }
    void doEffectsMenu(PToolBar* bar, GPoint& point) override {
        menuBars.push_back(bar);
        menuPoints.push_back(point);
    }
    int handleAssignEffectCommand(unsigned short id) override {
        assigned.push_back(id);
        return assignAnswer_;
    }

    std::string name;
    Census* census;
    std::vector<PToolBar*> menuBars;
    std::vector<GPoint> menuPoints;
    std::vector<unsigned short> assigned;

private:
    int effects_;
    int assignAnswer_;
};

inline void click(PCButton* b, int x = 3, int y = 3) {
    PostMessage(b->getHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessage(b->getHWND(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    platform::automation::pumpMessages();
}

inline void rightClick(PCButton* b, int x, int y) {
    PostMessage(b->getHWND(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
    PostMessage(b->getHWND(), WM_RBUTTONUP, 0, MAKELPARAM(x, y));
    platform::automation::pumpMessages();
}

} // namespace toolbar_test
