// Stitch clients: the object of a path segment that turns its outline into
// stitches of one stitch type, the factories that make them, and the
// post-process that a new segment's client runs after it was made.
#pragma once
#include "besko/geometry.h"

// The outline a stitch client works on: the segment's paths as the client
// sees them.
class StitchClientPath {
public:
    virtual ~StitchClientPath() = default;
};

class StitchClientBase {
public:
    virtual ~StitchClientBase() = default;
    // The stitch-client type (0 to 33).
    virtual int getClientType() const = 0;
};

// Makes clients of one stitch type.
class StitchClientFactory {
public:
    virtual ~StitchClientFactory() = default;
    // A new client for the path, owned by the caller; null when none can be
    // made.
    virtual StitchClientBase* createClient(const StitchClientPath& path) = 0;
};

// The work a new client does once it exists, such as placing its entry near
// the point where the previous segment stopped.
class StitchClientPostProcess {
public:
    // clientType -1: for a client of any type.
    StitchClientPostProcess(int clientType, const DPoint* stop)
        : clientType_(clientType), hasStop_(stop != nullptr), stop_(stop ? *stop : DPoint()) {}
    virtual ~StitchClientPostProcess() = default;
    int getClientType() const { return clientType_; }
    // The previous segment's stop point, when there was one.
    int hasStop() const { return hasStop_ ? 1 : 0; }
    const DPoint& getStop() const { return stop_; }

private:
    int clientType_;
    bool hasStop_;
    DPoint stop_;
};

// The plain post-process factory serves clients of any type; the stitch
// types that need their own derive from it.
class StitchClientPostProcessFactory {
public:
    virtual ~StitchClientPostProcessFactory() = default;
    // A new post-process, owned by the caller, for a client on the path;
    // stop is the previous segment's stop point (null: none).
    virtual StitchClientPostProcess* createPostProcess(const StitchClientPath& path, const DPoint* stop) {
        (void)path;
        return new StitchClientPostProcess(getClientType(), stop);
    }
    // The stitch-client type served (-1: any).
    virtual int getClientType() const { return -1; }
};
