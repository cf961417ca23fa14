// Stand in for the dialogs the needle bar opens until the thread subsystem
// builds them, answered as the test scripts them. Each call is recorded
// ("stubs", "<name>"). The thread and palette commands are the real ones
// (threads/ThreadCommands.h).
#pragma once
#include "althrom/ThreadPalette.h"
#include "besko/PString.h"
#include "outlinewin/NeedleBarSeams.h"
#include <vector>

// A thread bar showing a brand's threads; reload is recorded.
class StubThreadBar : public IThreadBar {
public:
    int brand = 1;
    ThreadPalette palette;
    INeedleBar* needleBar = nullptr;
    int reloads = 0;
    int getBrand() const override { return brand; }
    const ThreadPalette& getPalette() const override { return palette; }
    void reload() override { ++reloads; }
    void setNeedleBar(INeedleBar* bar) override { needleBar = bar; }
};

// The answers the dialogs give, in the order they open.
struct NeedleBarDialogScript {
    // Thread chart: its answer and the index it chose; whether it changed
    // the custom threads.
    int chartAnswer = 2;
    int chartIndex = -1;
    int chartChangedDatabase = 0;
    // Property dialog answer.
    int propertiesAnswer = 2;
    // Rename dialog: answer and the text typed (empty keeps the proposal).
    int renameAnswer = 2;
    PString renameText;
    // Palette editor: answer, edited palette and mapping.
    int editAnswer = 2;
    ThreadPalette edited;
    std::vector<int> mapping;
    // Laser settings: entries of the design's plotter chart; the answer.
    int plotterChartEntries = 0;
    int plotterAnswer = 1;
    // What the dialogs were shown.
    PString proposedName;
    PString chartBrand;
    int chartStartIndex = -2;
};

// Fills the needle bar's dialog seams with the stand-ins; the script lives as
// long as the test (the seams return to none at every reset).
void installNeedleBarStubs(NeedleBarDialogScript& script);
