// A mouse cursor by name: one of the program's cursor resources or a system
// cursor (MAKEINTRESOURCE id). Copies name the same cursor.
#pragma once
#include "kestrow/PWindowObject.h"
#include <string>

class PCursor {
public:
    // The system's arrow.
    PCursor();
    explicit PCursor(const char* name);
    // Shows the cursor over the window (nothing for a window that is gone).
    void set(PWindowObject* window) const;
    // A resource name, or "#n" for a system cursor.
    const std::string& getName() const { return name_; }

private:
    std::string name_;
    LPCSTR id_ = nullptr;  // a system cursor's number when it has one
};
