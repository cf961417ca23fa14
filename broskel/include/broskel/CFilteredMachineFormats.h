// The Machine Formats dialog offering only the stored formats compatible with
// one disk file format (with filter 0 it is the plain dialog).
#pragma once
#include "broskel/CMachineFormats.h"
#include "firrow/PDiskFileFormat.h"

class BROSKEL_API CFilteredMachineFormats : public CMachineFormats {
public:
    CFilteredMachineFormats(int filterActive, PDiskFileFormat filterFormat, CWnd* parent = nullptr,
                            void* context = nullptr, MachineFormatsCallback callback = nullptr);

    // The compatible formats; the caller's selection, the design format, the
    // default or the preferred compatible format becomes current, in that
    // order.
    int initialize() override;

    int filterActive;
    PDiskFileFormat filterFormat;
};
