// The panels the open and save dialogs show under the file list: their
// dialog templates (registered as the program's dialog resources on first
// use) and their controls' ids.
#pragma once

namespace filepanels {

// The open dialog's panel with the stitch-to-outline row, without it, and
// the save dialog's panel.
constexpr int kOpenWithRecognition = 7036, kOpen = 7037, kSave = 7039;

// The open panel's controls.
enum : int {
    kIconPreviewBox = 1000,
    kInformationBox = 1002,
    kInformationText = 1003,
    kOpenCartulonButton = 1004,
    kIconsButton = 1005,
    kRecognitionTypeList = 1006,
    kRecognitionSettingsButton = 1007,
    kOpenMachineFormatCombo = 1008,
    kOpenMachineFormatEdit = 1009,
    kIconPreviewFrame = 1010,
    kOpenMachineFormatLabel = 1011,
    kOpenMachineFormatNote = 1012
};

// The save panel's controls.
enum : int {
    kSelectionOnlyBox = 4011,
    kSaveMachineFormatCombo = 4012,
    kSaveMachineFormatEdit = 4013,
    kSaveIconBox = 4014,
    kSaveImagesBox = 4015,
    kMakeDefaultButton = 4016,
    kScaleLabel = 4017,
    kScaleXEdit = 4018,
    kScaleYEdit = 4019,
    kMirrorXBox = 4020,
    kMirrorYBox = 4021,
    kMirrorLabel = 4022,
    kRotateLabel = 4023,
    kSaveSettingsButton = 4024,
    kTraceDesignBox = 4025,
    kQuickChangeBox = 4026,
    kVerticalMoveEdit = 4027,
    kVerticalMoveLabel = 4028,
    kQuickChangeGroup = 4029,
    kMapCommandsBox = 4030,
    kTransformationGroup = 4031,
    kStitchParametersGroup = 4032,
    kScaleXLabel = 4033,
    kScaleYLabel = 4034,
    kAdvancedButton = 4035,
    kRotateEdit = 4036,
    kSingleHeadButton = 4037,
    kMultiHeadButton = 4038,
    kSaveCartulonButton = 4039,
    kExtraStopBox = 4041
};

// The save panel's height in template units, whole and with the advanced
// part cut off.
constexpr int kSavePanelHeight = 278, kSavePanelCollapsedHeight = 155;

// Registers the three templates unless they are there.
void ensureTemplates();

}  // namespace filepanels
