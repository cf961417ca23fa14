// Styles: named sets of settings the user keeps and applies by name. Each
// style has an identifier of its own besides its name; either finds it in the
// style library. The library keeps one file per style in the Styles folder
// ("<identifier>.style", our own text format, read back bounded and checked);
// until a folder is set (tests that need no files) it keeps styles in
// process memory.
#pragma once
#include "besko/PList.h"
#include "besko/StringConv.h"
#include "tamsic/tamsic.h"
#include <string>

class PFStyle : public PSetBag {
public:
    // The identifiers of the stored styles, in the library's order (by
    // identifier).
    class List {
    public:
        const PList<PString>& getIds() const { return ids_; }
        PList<PString>& ids() { return ids_; }

    private:
        PList<PString> ids_;
    };

    // A style file larger than this is not read.
    static constexpr size_t kMaxFileBytes = 1 << 20;
    // A style keeps at most this many settings.
    static constexpr int kMaxSettings = 4096;

    PFStyle() = default;
    explicit PFStyle(const PString& name, const PString& id = PString()) : name_(name), id_(id) {}

    const PString& getName() const { return name_; }
    void setName(const PString& n) { name_ = n; }
    const PString& getId() const { return id_; }
    void setId(const PString& id) { id_ = id; }
    const PString& getDescription() const { return description_; }
    void setDescription(const PString& d) { description_ = d; }
    int getReadOnly() const { return readOnly_; }
    void setReadOnly(int on) { readOnly_ = on ? 1 : 0; }
    // The style's settings become copies of these (null entries left out).
    void copySettings(const PList<PSetting*>& settings);
    // Nonzero when the style has this name; letter case is ignored, as for the
    // style files the names stand for.
    int matchName(const PWideString& name) const;

    // Fills 'style' with the library's style whose identifier is 'text', or
    // else whose name matches it; answers 0, or -1 when there is none or it
    // cannot be read.
    static int loadStyle(const PString& text, PFStyle& style);
    // Fills the list with the identifiers of the stored styles; answers 0.
    static int getStyles(List& list);
    // Stores the style (a style without identifier takes its name as one),
    // replacing the stored style of that identifier: 0, or -1 when the name
    // or identifier is not a file name of its own (empty, or holding "/",
    // "\" or ".."), or writing failed (the stored style is then as it was).
    static int saveStyle(const PFStyle& style);
    // Removes the stored style: 0, or -1 when there is none or it could not
    // be removed.
    static int deleteStyle(const PString& id);
    // The same as saveStyle, for callers that do not look at the answer.
    static void storeStyle(const PFStyle& style) { saveStyle(style); }
    static void clearStyles();

    // The Styles folder ("" keeps styles in memory).
    static void setFolder(const std::string& folder);
    static std::string getFolder();
    // Whether a text can name a stored style.
    static bool isValidName(const PString& name);

    // The style file's text, and reading it back: 0, or -1 for a text that
    // is not a whole style file (the style is then left as it was).
    static std::string toText(const PFStyle& style);
    static int fromText(const std::string& text, PFStyle& style);

    // ---- for tests: the next save or delete fails ----
    static void failNextSave();
    static void failNextDelete();

private:
    PString name_;
    PString id_;
    PString description_;
    int readOnly_ = 0;
};
