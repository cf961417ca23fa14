// Data exchange for the program's dialogs that names the offending field: a
// refused value shows a warning whose text starts with the field's label
// (the text of the label control, trimmed, with a colon), then fails the
// exchange, which keeps the dialog open with the focus on the field. Each
// does nothing without an exchange.
#pragma once
#include "corvane/corvane_export.h"
#include "mfc/CDataExchange.h"

// An edit's integer: loading writes it, saving takes a whole integer text
// (blanks around it allowed) or shows 3856 and puts the fallback back.
CORVANE_API void DDX_Text(CDataExchange* dx, int id, int& value, int fallback, int labelId);
// On save: the edit's integer within lower..upper, else 3857 and the field
// gets the fallback clamped into the bounds.
CORVANE_API void DDV_MinMaxInt(CDataExchange* dx, int id, int fallback, int lower, int upper, int labelId);
// On save: at most max bytes, else 3858.
CORVANE_API void DDV_MaxChars(CDataExchange* dx, const CString& text, int max, int labelId);
// On save: a path shorter than 261 bytes (else 3858 naming 260) that can be
// made a full path (else 3859).
CORVANE_API void DDV_Path(CDataExchange* dx, const CString& path, int labelId);
// An edit's currency amount in the user's locale, both ways; an unreadable
// text shows 3860.
CORVANE_API void DDX_Currency(CDataExchange* dx, int id, double& amount, int labelId);
// On save: lower <= amount <= upper, else 3857 with the bounds as currency.
CORVANE_API void DDV_MinMaxCurrency(CDataExchange* dx, double amount, double lower, double upper, int labelId);
// An edit's stitch density with its unit, both ways (base unit: millimetres
// between lines); a text that is no density leaves the value as it was, and
// so does the very text loading wrote, so that a density shown in another
// unit does not come back a hair off.
CORVANE_API void DDX_Density(CDataExchange* dx, int id, double& density, int unit, int labelId);
// A density as the settings keep it, in whole tenths: truncated toward zero,
// but a value a conversion left a hair below its tenth still counts as it.
CORVANE_API int densityTenths(double density);
// On save: lower <= density <= upper, else 3857 with the bounds in the unit
// (for lines per inch, 6, the upper bound is named first).
CORVANE_API void DDV_MinMaxDensity(CDataExchange* dx, double density, double lower, double upper, int unit,
                                   int labelId);
