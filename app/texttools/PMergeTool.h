// The Merge Design tool of the File bar: asks for a design or stitch file,
// shows a rectangle of its size under the pointer and, on a click or Enter,
// builds the one command that puts the file into the active design there.
// Ctrl while placing puts a colour change before it.
#pragma once
#include "besko/PString.h"
#include "besko/geometry.h"
#include "firrow/StitchOptions.h"
#include "outlinewin/DozWinTool.h"
#include "zenmor/StoOptions.h"
#include <memory>

class CCustomOpenDialog;
class PCommand;
class UnifiedDesign;

class PMergeTool : public DozWinTool {
public:
    // useDialog 0 leaves nothing to choose a file with: every activation
    // fails.
    explicit PMergeTool(int useDialog = 1);
    ~PMergeTool() override;
    // The command the last placement built, handed over once.
    PCommand* makeCommand(PEvent& e) override;
    int processEvent(PEvent& e, int& done) override;
    // A repaint took the rectangle away.
    int paintEvent(GContext& gc) override;
    // Asks for the file and reads it; 0 (not activated) without an editable
    // outline window, for a cancelled dialog or an unreadable file.
    int beforeActivation() override;
    // Takes the rectangle away and forgets what was loaded.
    void afterActivation() override;
    void setActiveWindow(PWindowObject* w) override { DozWinTool::setActiveWindow(w); }

    int isStitchLoaded() const { return stitchLoaded_; }
    int isOutlineLoaded() const { return outlineLoaded_; }
    double getHalfWidth() const { return halfWidth_; }
    double getHalfHeight() const { return halfHeight_; }
    const PString& getPath() const { return path_; }

private:
    // Reads the chosen file: 0, non-zero after the error box was shown.
    int loadChosenFile(DozWin& window);
    void drawBox(DozWin& window);
    void eraseBox(DozWin& window);
    void place(DozWin& window, const PEvent& e);
    void cancel(int& done);

    int activating_ = 0;
    std::unique_ptr<PCommand> pending_;
    double halfHeight_ = 0, halfWidth_ = 0;
    DPoint at_;
    int outlineLoaded_ = 0;
    int boxDrawn_ = 0;
    PString path_;
    std::unique_ptr<UnifiedDesign> loaded_;
    double mergedUnitFactor_ = 0;
    DPoint centre_;
    int stitchLoaded_ = 0;
    int leftDown_ = 0;
    int enterDown_ = 0;
    int useDialog_;
    PString formatName_;
    StitchOptions stitchOptions_;
    StoOptions stoOptions_;
    std::unique_ptr<CCustomOpenDialog> dialog_;
};
