// Replies of a mail server: whatever a server sends, the reply reader takes
// it within its bounds, line by line, without crashing or waiting forever.
#include "mordrel/SMTP.h"
#include <cstdint>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 60000) return 0;  // within one socket buffer: no writer thread
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) return 0;
    int buffer = 1 << 17;
    setsockopt(fds[1], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    if (size) ::send(fds[1], data, size, MSG_NOSIGNAL);
    ::shutdown(fds[1], SHUT_WR);
    CSMTP smtp("unused", 25);
    smtp.SetTimeouts(100, 100);
    smtp.AttachSocket(fds[0]);
    for (int i = 0; i < 100 && smtp.ReadReply(i % 4); ++i) {
        if (smtp.ReplyLines().empty() || smtp.ReplyLines().back().size() > 1023) std::abort();
    }
    ::close(fds[1]);
    return 0;
}
