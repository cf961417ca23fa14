// The program's open dialog for designs: the file dialog with the list of
// design file types, the machine format and, for the callers that want them,
// the stitch-to-outline options.
#pragma once
#include "files/CCustomFileDialog.h"
#include "imaging/Image.h"
#include <memory>

class CMachineFormatsComboBox;
class CMachineFormatsEditButton;
class StoOptions;

class CCustomOpenDialog : public CCustomFileDialog {
public:
    // recognitionMode: 0 no stitch-to-outline controls, 1 and 2 with them;
    // recognitionOptions: the caller's options (not owned; may be null);
    // clientSkip: nonzero keeps the design-management client out.
    CCustomOpenDialog(int recognitionMode = 0, StoOptions* recognitionOptions = nullptr, int clientSkip = 0);
    ~CCustomOpenDialog() override;

    // The design file types: description/pattern pairs, the program's own
    // types left out when noOwnTypes is set and the condensed type when
    // either flag is; the last pair names every pattern listed. Answers 0.
    int buildFilterList(PList<PString>& list, int noOwnTypes, int noCondensed) override;
    // Files chosen in a temporary database folder never become the next
    // initial folder.
    int keepsInitialDir(const PString& folder) override;
    // The machine formats offered are those the selected file type can
    // carry; without a type, every one.
    void onFilterChanged() override;

    // Stores the preview boxes' states, then the chosen paths as the base
    // gives them.
    void getChosenFiles(PList<PString>& paths) override;

    int getRecognitionMode() const { return recognitionMode_; }
    StoOptions* getRecognitionOptions() const { return recognitionOptions_; }

protected:
    // Sets the panel up: the machine-format combo shows the dialog's format
    // (or, without one, offers its selection as the dialog's).
    BOOL OnInitDialog() override;
    // The format chosen in the combo becomes the dialog's.
    void OnMachineFormatChange();
    // A design's own format left selected is the dialog's when it closes.
    void OnDestroy();
    // The selection changed: the previews follow it.
    void OnFileNameChange() override;
    void OnIconPreview();
    void OnInformation();
    // "&Settings": the recognition options edited in "Stitch File Options"
    // and, when confirmed, kept for this road.
    void RunRecognitionOptionsDialog();
    // "I&cons...": the design browser on the current folder and type; the
    // designs picked there become the chosen names, opened at once after a
    // double click.
    void OnIcons();
    // Paints the picture frame: a raised edge round white, the picture on
    // it.
    LRESULT OnDrawItem(WPARAM id, LPARAM item);

    // The selected design's picture, made for the frame and shown.
    void DrawIconPreview();
    void ClearIconPreview();
    // The selected design's figures in the information box.
    void ShowInfoPreview();
    void ClearInfoPreview();
    void ShowSelectedCount(unsigned count);

private:
    std::unique_ptr<CMachineFormatsComboBox> machineFormats_;
    std::unique_ptr<CMachineFormatsEditButton> machineFormatsEdit_;
    StoOptions* recognitionOptions_;
    int recognitionMode_;
    int clientSkip_;
    int iconPreviewOn_ = 0;
    int infoPreviewOn_ = 0;
    imaging::Image preview_;
    DECLARE_MESSAGE_MAP()
};
