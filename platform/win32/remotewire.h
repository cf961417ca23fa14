// What another process of the same user may ask of a running program's
// windows over its socket in the runtime folder, and how the server reads it.
// The server lets through only what the program published: finding its
// top-level windows of the listed classes, and the listed messages, with both
// parameters 0 (no pointer crosses a process), sent to such a window.
#pragma once
#include "win32/wintypes.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::remote {

// What a program lets other processes of its user do with its windows.
struct RemoteAccess {
    std::vector<std::string> classes;  // window classes that can be found (case ignored)
    std::vector<UINT> messages;        // messages that can be sent to them
};

// One request, fixed in size; strings are zero-terminated within their field.
enum : uint32_t { kFindRequest = 1, kSendRequest = 2 };
struct WireRequest {
    uint32_t op;
    uint32_t msg;
    uint64_t handle;
    uint64_t wp;
    int64_t lp;
    char cls[128];
    char title[128];
    uint8_t hasCls;
    uint8_t hasTitle;
};
enum : uint32_t { kRefused = 0, kAnswered = 1 };
struct WireReply {
    int64_t result;
    uint32_t status;  // kAnswered when the request was carried out
};

// Reads one request from bytes as they arrive, however they are cut.
class RequestReader {
public:
    // Takes bytes; answers how many it used (none once the request is whole).
    size_t feed(const char* data, size_t size);
    bool complete() const { return got_ == sizeof request_; }
    // The whole request, its strings terminated.
    const WireRequest& request() const { return request_; }

private:
    WireRequest request_{};
    size_t got_ = 0;
};

enum class Verdict { Find, Send, Refuse };
// What a whole request may do under the access: Find for a find of a listed
// class, Send for a listed message with both parameters 0 (the server still
// checks that the target is a window of a listed class), Refuse otherwise.
Verdict judge(const WireRequest& request, const RemoteAccess& access);

}  // namespace platform::remote
