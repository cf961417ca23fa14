// Shared pieces of the tool-bar tests: a tool that reports what is done to
// it, and the shared input helpers.
#pragma once
#include "corvane/PTool.h"
#include "kestrow/PCButton.h"
#include "testing/corvane/Input.h"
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

using testinput::click;
using testinput::rightClick;

}  // namespace toolbar_test
