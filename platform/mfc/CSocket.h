// The framework's sockets over POSIX sockets. Every call that waits has a
// time-out; a stream can be turned into TLS (OpenSSL) with the peer's
// certificate checked against the system's authorities or a given file.
#pragma once
#include "mfc/mfc.h"
#include <atomic>
#include <memory>

typedef intptr_t SOCKET;
#define INVALID_SOCKET (static_cast<SOCKET>(-1))
#define SOCKET_ERROR (-1)
enum : int { SOCK_STREAM_TYPE = 1 };
// Socket errors as the framework reports them.
enum : int {
    WSAEINTR = 10004,
    WSAEINVAL = 10022,
    WSAENOTSOCK = 10038,
    WSAECONNRESET = 10054,
    WSAENOTCONN = 10057,
    WSAETIMEDOUT = 10060,
    WSAECONNREFUSED = 10061,
    WSAEHOSTUNREACH = 10065,
    WSAHOST_NOT_FOUND = 11001,
    // The peer's certificate or the TLS handshake was refused.
    WSA_TLS_FAILED = 0x7F01
};
enum : long { FD_ALL_EVENTS = 63 };

// Starts the socket support; always succeeds here.
BOOL AfxSocketInit();

class CAsyncSocket : public CObject {
public:
    CAsyncSocket();
    ~CAsyncSocket() override;
    CAsyncSocket(const CAsyncSocket&) = delete;
    CAsyncSocket& operator=(const CAsyncSocket&) = delete;

    // A stream socket (the port and events are accepted and unused).
    BOOL Create(UINT port = 0, int type = SOCK_STREAM_TYPE, long events = FD_ALL_EVENTS, LPCTSTR address = nullptr);
    // Takes over a connected stream descriptor (closed by Close).
    BOOL Attach(SOCKET handle);
    // Connects to a host name or address within the connect time-out.
    BOOL Connect(LPCTSTR host, UINT port);
    // Sends all bytes, each wait within the I/O time-out; the count or
    // SOCKET_ERROR.
    int Send(const void* buffer, int length, int flags = 0);
    // Receives what is there (waiting within the I/O time-out): the count, 0
    // when the peer closed, SOCKET_ERROR on an error or a time-out.
    int Receive(void* buffer, int length, int flags = 0);
    void Close();

    // Time-outs in milliseconds (30 s each at first).
    void SetTimeouts(int connectMs, int ioMs);
    // Turns the connected stream into TLS: the peer's certificate must chain
    // to the system's authorities (or to those of caFile when given) and name
    // 'host'. False, with WSA_TLS_FAILED, otherwise.
    BOOL StartTLS(LPCTSTR host, LPCTSTR caFile = nullptr);
    BOOL IsSecure() const;
    // Ends a wait in progress (from another thread): the waiting call fails
    // with WSAEINTR.
    void CancelBlockingCall() { cancel_ = true; }

    // The last error of this thread's socket calls.
    static int GetLastError();

    SOCKET m_hSocket = INVALID_SOCKET;

protected:
    struct Tls;
    // Waits for the events (POLLIN/POLLOUT) within ms; false on a time-out or
    // cancel, with the error set.
    bool waitFor(short events, int ms);

    int connectMs_ = 30000;
    int ioMs_ = 30000;
    std::atomic<bool> cancel_{false};
    std::unique_ptr<Tls> tls_;
};

// The blocking socket: the same calls, waiting until done or timed out.
class CSocket : public CAsyncSocket {};
