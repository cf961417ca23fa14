// The base of the clipboard edits: small objects that a clipboard command
// makes for one window just before it copies, cuts or pastes through them.
// Each kind registers its own clipboard format by name and keeps that
// number for itself, so making one kind of edit never changes the format
// another kind reads or writes.
#pragma once
#include "win32/wintypes.h"

class PWindowObject;

class PClipboardEdit {
public:
    // The window the edit works for (not owned; handed to the clipboard
    // when it is opened).
    explicit PClipboardEdit(PWindowObject* owner);
    virtual ~PClipboardEdit();
    PClipboardEdit(const PClipboardEdit&) = delete;
    PClipboardEdit& operator=(const PClipboardEdit&) = delete;

    // Each answers 1 done, 0 failed or not supported.
    virtual int copy() = 0;
    virtual int cut() = 0;
    virtual int paste() = 0;
    virtual int undoCut() = 0;
    virtual int undoPaste() = 0;

    PWindowObject* getOwner() const { return owner_; }
    // The number of the format this edit registered (0 before it did).
    UINT getFormat() const { return format_; }

protected:
    // Registers the kind's format name and keeps its number.
    void registerFormat(const char* name);

private:
    PWindowObject* owner_;
    UINT format_ = 0;
};
