// The program's save dialog for designs: the file dialog in save mode with
// the file types the design window can write, the machine format and the
// save-images choice it carries, and the "Selection only" box that the main
// window shows or hides per save.
#pragma once
#include "files/CCustomFileDialog.h"
#include "fosmere/AdvancedSaveInfo.h"
#include <memory>

class CMachineFormatsComboBox;
class CMachineFormatsEditButton;

class CCustomSaveDialog : public CCustomFileDialog {
public:
    CCustomSaveDialog();
    ~CCustomSaveDialog() override;

    // The writable file types as description/pattern pairs, in the dialog's
    // order, each only where a writer for it exists: the design, outline and
    // drawing types only when the window has a design of its own
    // (noOutlineFormats 0), condensed files only when they may be saved and
    // noCondensed is 0. Answers 0.
    int buildFilterList(PList<PString>& list, int noOutlineFormats, int noCondensed) override;
    // The machine formats offered are those the selected file type can
    // carry; "Save images in file" is offered for the types that keep
    // images.
    void onFilterChanged() override;

    // The proposed name without its extension: the type chosen gives it.
    void setFileName(const PString& name) override;
    // The chosen name with its type's extension; the user's choices are
    // taken only when the name could take it.
    void getChosenSaveName(PString& name) override;

    // ---- settings before a run ----
    void showSelectionOnly(int show) { selectionOnlyShown_ = show ? 1 : 0; }
    int isSelectionOnlyShown() const { return selectionOnlyShown_; }
    // The box's state: what the user left it at (unchecked at each run).
    int isSelectionOnly() const { return selectionOnly_; }
    void setSelectionOnly(int on) { selectionOnly_ = on ? 1 : 0; }
    void setSaveImages(int on) { saveImages_ = on ? 1 : 0; }
    int getSaveImages() const { return saveImages_; }
    // The window being saved (not owned; may be null).
    void setDesignWindow(void* window) { window_ = window; }
    // The save-time transform options: those the last confirmed run handed
    // over (hasTransformOptions nonzero) for the window being saved.
    const AdvancedSaveInfo& getTransformOptions() const { return transform_; }
    int hasTransformOptions() const { return transformTaken_; }

    // Runs the dialog with the proposed path: 1 OK (path is the chosen
    // file), 2 cancel, 0 failure.
    int chooseFileToSave(PString& path, const CString& title, const PList<PString>& filters);
    // The file format of the selected filter (the generation of a PES type
    // by its description): 0, or kNoSelectedFormat when no filter is
    // selected or its extension has no format.
    static constexpr int kNoSelectedFormat = static_cast<int>(0x80004005u);
    int getSelectedFileFormat(int& format) const;
    // The file format of the chosen filter; PDFF_None when it names none.
    int getChosenFilterFormat() const;

protected:
    // Sets the panel up: "Selection only" as the caller offers it, the
    // machine-format combo on the dialog's format, "Save images in file" as
    // the caller gave it, and the advanced part cut off.
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // The format chosen in the combo becomes the dialog's.
    void OnMachineFormatChanged();
    // A box was clicked: the members follow the boxes.
    void OnOptionClicked();
    // Opens the transform panel under the machine format.
    void OnAdvanced();
    // The transform controls changed: the options follow them.
    void OnTransformChanged();
    void OnActivateQuickChange();
    void OnRotateTyped();
    void OnScaleXTyped();
    void OnScaleYTyped();
    void OnVerticalMoveTyped();
    // Remembers the options for the selected type.
    void OnSaveSettings();

private:
    std::unique_ptr<CMachineFormatsComboBox> machineFormatCombo_;
    std::unique_ptr<CMachineFormatsEditButton> machineFormatEditButton_;
    // The type's own boxes and panel, as its extension allows them.
    void updateSaveIconBox(const PString& extension);
    void updateTransformControls(const PString& extension);
    void showTransformOptions();
    void collectTransformOptions();
    int saveImagesCheck_ = 0;
    int saveIcon_ = 0;
    int savedIconCheck_ = 0;
    int advancedShown_ = 0;
    int showingTransform_ = 0;
    // The edits typed into since their texts were shown.
    enum { kTypedRotate = 1, kTypedScaleX = 2, kTypedScaleY = 4, kTypedMove = 8 };
    void typedInto(int which);
    int typed_ = 0;
    int transformTaken_ = 0;
    AdvancedSaveInfo transform_;
    int selectionOnlyShown_ = 0;
    int selectionOnly_ = 0;
    int saveImages_ = 0;
    void* window_ = nullptr;
    DECLARE_MESSAGE_MAP()
};
