// The Sequin tool: the user draws a path and gets one sequin segment whose
// sequins are laid along it at the spacing and in the pattern of the sequin
// settings. Space, Enter (right-click mode) or a right release create the
// segment.
#pragma once
#include "texttools/SequinEntryTool.h"

class SequinTool : public SequinEntryTool {
public:
    SequinTool(VorPathUserConsole* console, DesignWinPathWorkspace* workspace, StitchClientFactory* factory,
               StitchClientPostProcessFactory* postProcess, int rightClick);
    ~SequinTool() override;
    int processEvent(PEvent& e, int& done) override;
    void getSettingList(PList<PSetting*>& list) override;
    void generateSequins(int dragValue) override;
    // Lays the sequins of the path entered so far; the path stays in the
    // engine until the tool is cleaned up.
    void finishPath(PEvent& e);
    int onKeyDown(PEvent& e, int& done);
    int onKeyUp(PEvent& e);

protected:
    int settingsToolType() const override;
};
