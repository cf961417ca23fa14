// The library object and the process-wide string settings through which a
// host can hand named switches to the library.
#pragma once
#include "besko/PString.h"
#include "corvane/corvane_export.h"
#include "mfc/mfc.h"

// The library's application object: one static instance for the library's
// life, made without an application name.
class CORVANE_API CCorvaneApp : public CWinApp {
public:
    CCorvaneApp();
    ~CCorvaneApp() override;

    DECLARE_MESSAGE_MAP()
};

extern "C" {
// Stores the pair unless the key is already set: the first value set for a
// key stays for the life of the process.
CORVANE_API void CORVANE_SetSetting(const PString& key, const PString& value);
// Copies the value of the key into 'value'; a key never set makes it empty.
CORVANE_API void CORVANE_GetSetting(const PString& key, PString& value);
}
