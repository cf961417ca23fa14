// The base of the clipboard edits: small objects that a clipboard command
// makes for one window just before it copies, cuts or pastes through them.
// Each kind registers its own clipboard format by name and keeps that
// number for itself, so making one kind of edit never changes the format
// another kind reads or writes. Beside the base, the tests the menus ask
// whether something can be pasted.
#pragma once
#include "besko/PString.h"
#include "win32/wintypes.h"

class PWindowObject;

// The clipboard format names of the program's own clipboard records.
inline constexpr const char* kOutlineClipboardFormatName = "OUTLINECLIPBOARD";
inline constexpr const char* kStitchClipboardFormatName = "STITCHCLIPBOARD";
// The formats other programs read pictures of copied outlines in, named as
// the desktop names them.
inline constexpr const char* kPngClipboardFormatName = "image/png";
inline constexpr const char* kSvgClipboardFormatName = "image/svg+xml";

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

// Whether the clipboard holds data in the format of that name: 1 or 0.
int isClipboardFormatAvailable(const PString& name);
// Whether an outline paste finds something: outlines of this program (of
// any running instance) or an enhanced metafile. 1 or 0.
int isOutlineClipboardAvailable();
// Whether the clipboard holds stitches copied by a stitch layer: 1 or 0.
int isStitchClipboardAvailable();
