// The drag of a stitch client's handle on a path segment: it hands every
// move to the client's session on the segment's stitch-client path and
// wraps the resulting action in one undoable command.
#pragma once
#include "corvane/Seg2PickSession.h"
#include <memory>

class PathSeg;
class StitchClientBase;
class StitchClientBasePickSession;

class CORVANE_API StitchClientSeg2PickSession : public Seg2PickSession {
public:
    // Takes ownership of the client's session (by raw pointer, as the
    // factory hands it over); the segment and client are not owned. Writes
    // a blank status line 1 as wide as the session's display id.
    StitchClientSeg2PickSession(PathSeg& segment, StitchClientBase& client, StitchClientBasePickSession* session,
                                double tolerance, const PString& description);
    ~StitchClientSeg2PickSession() override;
    StitchClientSeg2PickSession(const StitchClientSeg2PickSession&) = delete;
    StitchClientSeg2PickSession& operator=(const StitchClientSeg2PickSession&) = delete;

    // Hands the move to the client's session; nothing without a path.
    void pickerMoved(const Input& input) override;
    // The client's session's picture; nothing without a path.
    void xorDraw(GDevice& device) override;
    // A stitch-client action command, or null outside outline editing or
    // when nothing moved.
    PCommand* createCommand(IDesignWin& window, int regenerate) override;
    // "seg2picksession_sc".
    const char* getId() const override { return "seg2picksession_sc"; }
    // The description given at construction.
    PString getStringDescription() const override { return description_; }
    // The client's session's status text.
    PString getStatusMessage() const override;

    StitchClientBasePickSession& getSession() const { return *session_; }
    PathSeg& getSegment() const { return segment_; }
    StitchClientBase& getClient() const { return client_; }

private:
    PathSeg& segment_;
    StitchClientBase& client_;
    std::unique_ptr<StitchClientBasePickSession> session_;
    double tolerance_;
    PString description_;
};
