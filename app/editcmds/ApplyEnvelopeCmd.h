// "Apply Envelope...": the selected outlines bent into an envelope shape of
// the "Envelope" setting, the envelope's box shown as the selection's
// handles. Manual-stitch segments of a larger selection turn their own box
// upside down under the envelope; undo gives them back the box they had and
// every outline its shape, and a redo turns them from that same box again.
#pragma once
#include "corvane/PBaseCmd.h"
#include "fosmere/UnifiedSegmentCommand.h"
#include "kestrow/PDialog.h"
#include "wexlin/PBoxForm.h"
#include <map>
#include <memory>

class GenericSegment;
class PGroupFormMemento;
class PImgListBox;
class PSelection;
class PSelectionGroupForm;
class PSetting;

class ApplyEnvelopeCmd : public PBaseCmd {
public:
    // The window's selection (envelope ones too) is copied; generate: the
    // changed segments' stitches are made at once in a unified window.
    ApplyEnvelopeCmd(IDesignWin* window, int envelopeIndex, int generate);
    ~ApplyEnvelopeCmd() override;
    // Bends the outlines and shows the envelope's handles; 1.
    int execute() override;
    // Puts the outlines and the manual segments' boxes back; 1.
    int undo() override;
    int canUndo() override { return 1; }
    // 1 unless generating would lose stitches edited by hand.
    int canPreserveStcEdits() override;
    int canLog() override { return 1; }

private:
    void prepareManualSegments();
    void handOverSelection(int usingEnvelope);
    void markSelectedOutOfDate();

    IDesignWin* window_;  // not owned
    std::unique_ptr<PSelection> selection_;
    std::unique_ptr<PSelectionGroupForm> plainForm_;
    std::unique_ptr<PSelectionGroupForm> envelopeForm_;
    std::unique_ptr<PGroupFormMemento> memento_;
    int generate_;
    // Each manual segment's box before the command, and the box it turns.
    std::map<GenericSegment*, std::pair<PBoxForm, PBoxForm>> manualForms_;
    StitchGenState genState_;
    UnifiedCommandMap commandData_;
};

// Picks an envelope shape from the list of the "Envelope" setting's choices;
// on OK the chosen index goes to the caller's int.
class ApplyEnvelopeDlg : public PDialog {
public:
    enum : int { kPictureList = 7071 };
    static constexpr const char* kTemplate = "APPLYENVELOPEDLG";
    ApplyEnvelopeDlg(PWindowObject* parent, int* chosenIndex);
    ~ApplyEnvelopeDlg() override;
    const char* getClassName() const override { return "ApplyEnvelopeDlg"; }
    int setupWindow() override;
    void okEvent() override;

private:
    PImgListBox* list_ = nullptr;        // a child of the dialog
    std::unique_ptr<PSetting> setting_;  // the "Envelope" setting
    int* chosen_;
};

// Fills the list with the choices of the list setting and selects its
// current one.
void fillPictureListFromSetting(PImgListBox& list, const PSetting& setting);
