// Arbitrary bytes, cut anyhow, as a client's request to the running
// instance's server. The reader takes exactly one request; what the judge
// lets through is only finding the main window and the hand-over messages
// with both parameters 0.
#include "win32/remotewire.h"
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <strings.h>

using platform::remote::RemoteAccess;
using platform::remote::RequestReader;
using platform::remote::Verdict;
using platform::remote::WireRequest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte says how the bytes arrive.
    const size_t chunk = data[0] % 64 + 1;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    size -= 1;
    RequestReader reader;
    size_t used = 0;
    while (used < size && !reader.complete()) {
        size_t offered = std::min(chunk, size - used);
        size_t took = reader.feed(bytes + used, offered);
        if (took > offered || (took < offered && !reader.complete())) abort();
        used += took;
    }
    if (!reader.complete()) {
        if (used != size || size >= sizeof(WireRequest)) abort();
        return 0;
    }
    if (used != sizeof(WireRequest)) abort();
    const WireRequest& rq = reader.request();
    if (rq.cls[sizeof rq.cls - 1] != 0 || rq.title[sizeof rq.title - 1] != 0) abort();
    const RemoteAccess access{{"PMainWindow"}, {0x606, 0x612}};
    switch (platform::remote::judge(rq, access)) {
    case Verdict::Send:
        if (rq.op != platform::remote::kSendRequest || rq.wp != 0 || rq.lp != 0) abort();
        if (rq.msg != 0x606 && rq.msg != 0x612) abort();
        break;
    case Verdict::Find:
        if (rq.op != platform::remote::kFindRequest || !rq.hasCls || strcasecmp(rq.cls, "PMainWindow") != 0) abort();
        break;
    case Verdict::Refuse: break;
    }
    return 0;
}
