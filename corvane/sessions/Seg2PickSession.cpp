/*
 * Gives sessions empty texts by default and defines the destructors of the two session bases.
 */
#include "corvane/Seg2PickSession.h"
#include "corvane/StitchClientBasePickSession.h"

Seg2PickSession::~Seg2PickSession() = default;
PString Seg2PickSession::getStringDescription() const { return PString(); }
PString Seg2PickSession::getStatusMessage() const { return PString(); }

StitchClientBasePickSession::~StitchClientBasePickSession() = default;
PString StitchClientBasePickSession::getStatusMessage() const { return PString(); }
