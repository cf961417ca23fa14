// What a tool hands the window with the stitch-client menu it opened: the
// picked client's command session and the path segment holding the client,
// kept as the window's pending stitch-client session until a chosen command
// consumes it (the menu posts its choice, so the session outlives the tool's
// call).
#pragma once
#include "corvane/StitchClientBaseCommandSession.h"
#include "outlinewin/OutlineSeams.h"
#include <memory>

class PathSeg;

namespace outlinewin {
class StitchClientMenuSession : public StitchClientEditContext {
public:
    StitchClientMenuSession(std::unique_ptr<StitchClientBaseCommandSession> session, PathSeg* segment)
        : session_(std::move(session)), segment_(segment) {}
    StitchClientBaseCommandSession* getSession() const { return session_.get(); }
    PathSeg* getSegment() const { return segment_; }

private:
    std::unique_ptr<StitchClientBaseCommandSession> session_;
    PathSeg* segment_;  // the design's
};
}  // namespace outlinewin
