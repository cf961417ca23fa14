/*
 * Asks the I/O component manager for machine formats, and reduces format text to a bare name. The
 * queries first clear their out parameters, then read inside a lambda given to
 * withComponentManager. Options and default names are read into locals and copied out on code 0,
 * so a failed read leaves no half-filled result.
 */
#include "broskel/CMachineFormats.h"
#include "broskel/ComponentManager.h"
#include "broskel/Resources.h"

int CMachineFormats::GetMachineFormats(CStringList& names, CString& defaultName) {
    names.RemoveAll();
    defaultName.Empty();
    return withComponentManager([&](IIOComponentManager& m) {
        int r = m.ListMachineFormats(names);
        if (r != 0) {
            names.RemoveAll();
            return r;
        }
        CString def;
        // A missing default is no error: the list still counts, the answer stays 0 and defaultName
        // stays empty.
        if (m.QueryDefaultMachineFormat(def, nullptr) == 0) defaultName = def;
        return 0;
    });
}

int CMachineFormats::GetMachineFormatOptions(CString name, StitchOptions& options) {
    options = StitchOptions();
    if (name.IsEmpty()) return 87;
    return withComponentManager([&](IIOComponentManager& m) {
        StitchOptions read;
        int r = m.LoadMachineFormat(name, read);
        if (r == 0) options = read;
        return r;
    });
}

int CMachineFormats::GetDefaultMachineFormat(CString& name, StitchOptions& options) {
    name.Empty();
    options = StitchOptions();
    return withComponentManager([&](IIOComponentManager& m) {
        CString def;
        StitchOptions read;
        int r = m.QueryDefaultMachineFormat(def, &read);
        if (r == 0) {
            name = def;
            options = read;
        }
        return r;
    });
}

CString CMachineFormats::filterString(CString text) {
    if (text.IsEmpty()) return CString();
    std::string s = text.GetString();
    std::string unknown = broskelString(IDS_UNKNOWN_FORMAT).str();
    if (unknown.empty()) unknown = "<unknown>";
    if (s.find(unknown) != std::string::npos) return CString(unknown);
    // Keeps what stands before the first '<', so " Rose <v1>" becomes "Rose"; text that starts
    // with '<' gives an empty string.
    s = s.substr(0, s.find('<'));
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return CString();
    size_t e = s.find_last_not_of(" \t\r\n");
    return CString(s.substr(b, e - b + 1));
}
