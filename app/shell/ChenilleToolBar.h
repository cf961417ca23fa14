// The Chenille bar: the Chenille, Spiro Chenille, Chain Walk and Moss Walk
// entry tools, with the entry, exit and fill-angle tools that follow them in
// their sequences.
#pragma once
#include "outlinewin/ListedToolBar.h"
#include "pathtools/ToolBarPathServices.h"
#include <array>
#include <memory>

class ChenilleToolBar : public ListedToolBar {
public:
    // The sequence tools, in the bar's order.
    enum SequenceTool {
        ChenilleEntry,
        ChenilleExit,
        SpiroEntry,
        SpiroExit,
        MossEntry,
        ChainEntry,
        ChenilleFillAngle,
        kSequenceTools
    };

    ChenilleToolBar(PWindow* parent, const PString& caption, int x, int y, int buttonWidth, int buttonHeight);
    // Removes the setting lists the bar registered and takes its sequence
    // tools out of the registry before they go.
    ~ChenilleToolBar() override;
    const char* getClassName() const override { return "ChenilleToolBar"; }
    // The entry tool of the command, registered in the application, heading
    // its sequence of the bar's sequence tools.
    PTool* makeTool(int commandId, PString& tipText) override;

    VorPathUserConsole* getConsole() { return &paths_.console; }
    DesignWinPathWorkspace* getWorkspace() { return &paths_.workspace; }
    // The sequence tool at the index (a SequenceTool), or null until made.
    PTool* getSequenceTool(int i) const;

private:
    // Declared first, so that the tools it is lent to go before it.
    ToolBarPathServices paths_;
    std::array<std::unique_ptr<PTool>, kSequenceTools> sequence_;
};
