// The viewer's catalog settings: string values under the current user's key
// "Software\Tavikon\Pellory", read afresh at every use and never written.
#pragma once
#include "mfc/CString.h"
#include "win32/registry.h"

class CRegSettings {
public:
    // Opens the key for reading (none when it cannot be opened) and makes
    // this the instance GetRegSetting reads through.
    CRegSettings();
    // Closes the key and withdraws the instance.
    ~CRegSettings();
    CRegSettings(const CRegSettings&) = delete;
    CRegSettings& operator=(const CRegSettings&) = delete;

    // The text of "<subkey>\<value>" (or of a value directly under the key
    // when the path has no backslash); empty on any failure, for a value that
    // is not a string, or for one of 512 bytes or more with its terminator.
    CString GetString(const char* valuePath) const;
    // Makes this again the instance GetRegSetting reads through (after the
    // process's state was reset while the library stayed loaded).
    void Publish();

private:
    // Opened at construction, or at the first read after the key was made.
    mutable HKEY m_hRootKey = nullptr;
    HKEY m_hKey = nullptr;  // never set by the viewer; closed when set
};

// GetString on the current instance; empty when there is none.
CString GetRegSetting(const char* valuePath);
