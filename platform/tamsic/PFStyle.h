// Styles: named sets of settings the user keeps and applies by name. Each
// style has an identifier of its own besides its name; either finds it in the
// style library.
#pragma once
#include "besko/StringConv.h"
#include "tamsic/tamsic.h"

class PFStyle : public PSetBag {
public:
    PFStyle() = default;
    explicit PFStyle(const PString& name, const PString& id = PString()) : name_(name), id_(id) {}

    const PString& getName() const { return name_; }
    void setName(const PString& n) { name_ = n; }
    const PString& getId() const { return id_; }
    void setId(const PString& id) { id_ = id; }
    // Nonzero when the style has this name; letter case is ignored, as for the
    // style files the names stand for.
    int matchName(const PWideString& name) const;

    // Fills 'style' with the library's style whose identifier is 'text', or
    // else whose name matches it; answers 0, or -1 when there is none.
    static int loadStyle(const PString& text, PFStyle& style);

    // The style library (process-wide). A stored style without an identifier
    // gets its name as identifier; storing under a present identifier
    // replaces that style.
    static void storeStyle(const PFStyle& style);
    static void clearStyles();

private:
    PString name_;
    PString id_;
};
