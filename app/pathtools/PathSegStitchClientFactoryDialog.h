// Asking the person for a stitch type to add to a path segment and making a
// client of it, set up with the settings registered for that type.
#pragma once
#include "fosmere/PathSegGlobals.h"

class PWindowObject;
class StitchClientBase;
class StitchClientPath;

class StitchClientFactoryDialog {
public:
    virtual ~StitchClientFactoryDialog() = default;
    // Lets the person choose a stitch type and makes a client of it for the
    // path into client (owned by the caller); client stays as it was when
    // the person cancelled or nothing could be made.
    virtual void chooseClient(const StitchClientPath& path, StitchClientBase*& client) = 0;
};

class PathSegStitchClientFactoryDialog : public StitchClientFactoryDialog {
public:
    // The selector opens over parent (not owned).
    explicit PathSegStitchClientFactoryDialog(PWindowObject* parent) : parent_(parent) {}
    ~PathSegStitchClientFactoryDialog() override { parent_ = nullptr; }
    // Offers every registered type but those that cannot be added to a
    // segment's list (cross-stitch, cross-stitch fill and both stars).
    void chooseClient(const StitchClientPath& path, StitchClientBase*& client) override;

    // The window the selector opens over from now on (not owned).
    void setParent(PWindowObject* parent) { parent_ = parent; }
    // Whether the type is offered when registered.
    static bool isOffered(StitchClientType type);

private:
    PWindowObject* parent_;
};
