// The Machine Formats dialog's class and its static queries of the stored
// machine formats, which the host programs call directly. Each query takes
// the component manager's lock for its calls: 0 success, 6 no manager, 87 a
// bad argument, else the store's answer (2 not found, 4 failed).
#pragma once
#include "broskel/BroskelApi.h"
#include "firrow/StitchOptions.h"
#include "mfc/CString.h"
#include "mfc/CStringList.h"

class BROSKEL_API CMachineFormats {
public:
    // The stored formats' names and the default's name (empty when none);
    // both outputs emptied first.
    static int GetMachineFormats(CStringList& names, CString& defaultName);
    // The stored options of the named format (default options first): 2 when
    // no such format is stored, 87 for an empty name.
    static int GetMachineFormatOptions(CString name, StitchOptions& options);
    // The default format's name and options (emptied and default first): 2
    // when there is no default or its file is gone.
    static int GetDefaultMachineFormat(CString& name, StitchOptions& options);
    // The format name an entry text stands for: empty for empty, "<unknown>"
    // for a text holding it, else the text before its first "<", trimmed.
    static CString filterString(CString text);
};
