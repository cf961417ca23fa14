// The entry and exit tool chains of the stitch types that have them: nine
// chains of an entry tool, an exit tool and, for some types, the angle-line,
// slice-line, fill-angle and wave tools that follow. The holder owns the
// tools; the application's registry refers to them.
#pragma once
#include <memory>

class PTool;
class VorPathUserConsole;
class DesignWinPathWorkspace;

class AdvanceEntryExitTools {
public:
    static constexpr int kNumChains = 9;
    static constexpr int kNumTools = 29;

    AdvanceEntryExitTools();
    AdvanceEntryExitTools(const AdvanceEntryExitTools&) = delete;
    AdvanceEntryExitTools& operator=(const AdvanceEntryExitTools&) = delete;
    // Deletes every tool it made, registered or not.
    ~AdvanceEntryExitTools();

    // Builds the chains that are not built yet and fills each empty registry
    // slot with its tool; a filled slot keeps its tool. Answers the number
    // of chains built (9), or 0 without a tool application.
    int createTools(VorPathUserConsole* console, DesignWinPathWorkspace* workspace, unsigned char generate,
                    unsigned char rightClick);

    // The tool at the holder's place (0 to 28, chain order), or null.
    PTool* getTool(int index) const;

private:
    std::unique_ptr<PTool> tools_[kNumTools];
};
