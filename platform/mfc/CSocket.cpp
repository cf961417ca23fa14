/*
 * Implements stream sockets on non-blocking descriptors: waits for readiness go through waitFor, a
 * poll loop bounded by a time-out and ended by the cancel flag. Connect or Attach supplies the
 * descriptor, StartTLS may then wrap it, and Send and Receive take the TLS or the plain path by
 * whether tls_ is set. Failures store a WSA code per thread, so GetLastError must be called on the
 * thread whose call failed. Calls into OpenSSL share one LazyLibrary, which StartTLS checks before
 * its first use.
 */
#include "mfc/CSocket.h"
#include "core/LazyLibrary.h"
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
thread_local int tLastError = 0;

// Returns SOCKET_ERROR so that Send and Receive can record the code and return in one statement;
// BOOL callers ignore the result and return FALSE themselves.
int fail(int code) {
    tLastError = code;
    return SOCKET_ERROR;
}

platform::LazyLibrary& tlsLibrary() {
    static platform::LazyLibrary library(OPENSSL_SONAME);
    return library;
}
// libssl's functions, and through it libcrypto's (which it loads).
#define TLS_CALL(name) PLATFORM_LAZY_FUNCTION(tlsLibrary(), name)

// Reads the flags first so that the others are kept. Without O_NONBLOCK, a connect, send or recv
// could block past the time-out and miss a cancel.
void setNonBlocking(int fd) {
    int flags = ::fcntl(fd, F_GETFL, 0);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}
}  // namespace

struct CAsyncSocket::Tls {
    SSL_CTX* ctx = nullptr;
    SSL* ssl = nullptr;
    ~Tls() {
        if (ssl) TLS_CALL(SSL_free)(ssl);
        if (ctx) TLS_CALL(SSL_CTX_free)(ctx);
    }
};

BOOL AfxSocketInit() { return TRUE; }

CAsyncSocket::CAsyncSocket() = default;
CAsyncSocket::~CAsyncSocket() { Close(); }

int CAsyncSocket::GetLastError() { return tLastError; }

void CAsyncSocket::SetTimeouts(int connectMs, int ioMs) {
    connectMs_ = connectMs;
    ioMs_ = ioMs;
}

BOOL CAsyncSocket::Create(UINT port, int type, long events, LPCTSTR address) {
    (void)port;
    (void)type;
    (void)events;
    (void)address;
    Close();
    // A cancel stays set until here: neither Connect nor Attach clears it, so after
    // CancelBlockingCall each wait fails until Create is called.
    cancel_ = false;
    // The descriptor is made by Connect, once the address family is known.
    tLastError = 0;
    return TRUE;
}

BOOL CAsyncSocket::Attach(SOCKET handle) {
    Close();
    if (handle < 0) {
        fail(WSAENOTSOCK);
        return FALSE;
    }
    m_hSocket = handle;
    setNonBlocking(static_cast<int>(handle));
    return TRUE;
}

bool CAsyncSocket::waitFor(short events, int ms) {
    // In slices, so that a cancel from another thread is seen soon.
    int left = ms;
    for (;;) {
        if (cancel_) {
            fail(WSAEINTR);
            return false;
        }
        pollfd p{static_cast<int>(m_hSocket), events, 0};
        // With ms = 250 the slices are 100, 100 and 50.
        int slice = left < 100 ? left : 100;
        int r = ::poll(&p, 1, slice);
        // poll also returns a positive count for POLLERR or POLLHUP, so true means that the caller
        // should go on and learn the outcome, not that its call will succeed.
        if (r > 0) return true;
        if (r < 0 && errno != EINTR) {
            fail(WSAENOTSOCK);
            return false;
        }
        left -= slice;
        if (left <= 0) {
            fail(WSAETIMEDOUT);
            return false;
        }
    }
}

// Tries the resolved addresses in order until one connects. connectMs_ bounds each attempt, so
// with three addresses and 30000 ms the waits can add up to 90 s.
BOOL CAsyncSocket::Connect(LPCTSTR host, UINT port) {
    if (m_hSocket != INVALID_SOCKET) ::close(static_cast<int>(m_hSocket));
    m_hSocket = INVALID_SOCKET;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    std::string service = std::to_string(port);
    if (!host || ::getaddrinfo(host, service.c_str(), &hints, &list) != 0 || !list) {
        fail(WSAHOST_NOT_FOUND);
        return FALSE;
    }
    int error = WSAECONNREFUSED;
    for (addrinfo* a = list; a; a = a->ai_next) {
        int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        setNonBlocking(fd);
        m_hSocket = fd;
        int r = ::connect(fd, a->ai_addr, a->ai_addrlen);
        if (r != 0 && errno == EINPROGRESS) {
            if (waitFor(POLLOUT, connectMs_)) {
                // Becoming writable only means that the attempt has ended; SO_ERROR tells whether
                // it succeeded.
                int so = 0;
                socklen_t len = sizeof so;
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &so, &len);
                r = so == 0 ? 0 : -1;
                // Keeps the latest attempt's reason, which is reported if no address connects.
                if (so) error = so == ETIMEDOUT ? WSAETIMEDOUT : WSAECONNREFUSED;
            } else {
                error = tLastError;
                r = -1;
            }
        } else if (r != 0) {
            error = WSAECONNREFUSED;
        }
        if (r == 0) {
            ::freeaddrinfo(list);
            int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            tLastError = 0;
            return TRUE;
        }
        ::close(fd);
        m_hSocket = INVALID_SOCKET;
        // A cancel ends the whole search; other errors move on to the next address.
        if (error == WSAEINTR) break;
    }
    ::freeaddrinfo(list);
    fail(error);
    return FALSE;
}

int CAsyncSocket::Send(const void* buffer, int length, int flags) {
    (void)flags;
    if (m_hSocket == INVALID_SOCKET) return fail(WSAENOTCONN);
    const char* p = static_cast<const char*>(buffer);
    int sent = 0;
    while (sent < length) {
        ssize_t n;
        if (tls_) {
            // SSL_get_error also looks at the thread's error queue, so an old entry left there
            // could make a plain retry look like a failure.
            TLS_CALL(ERR_clear_error)();
            int r = TLS_CALL(SSL_write)(tls_->ssl, p + sent, length - sent);
            if (r > 0) {
                sent += r;
                continue;
            }
            int e = TLS_CALL(SSL_get_error)(tls_->ssl, r);
            // TLS may have to read before it can write, so the wait follows what OpenSSL asks for.
            // The retry passes the same pointer and length, as SSL_write requires, because sent
            // has not moved.
            if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) {
                if (!waitFor(e == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, ioMs_)) return SOCKET_ERROR;
                continue;
            }
            return fail(WSAECONNRESET);
        }
        // MSG_NOSIGNAL turns a write to a closed peer into an error; otherwise SIGPIPE would by
        // default end the process.
        n = ::send(static_cast<int>(m_hSocket), p + sent, static_cast<size_t>(length - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<int>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            if (!waitFor(POLLOUT, ioMs_)) return SOCKET_ERROR;
        } else {
            return fail(WSAECONNRESET);
        }
    }
    return sent;
}

int CAsyncSocket::Receive(void* buffer, int length, int flags) {
    (void)flags;
    if (m_hSocket == INVALID_SOCKET) return fail(WSAENOTCONN);
    if (length <= 0) return 0;
    for (;;) {
        if (tls_) {
            TLS_CALL(ERR_clear_error)();
            int r = TLS_CALL(SSL_read)(tls_->ssl, buffer, length);
            if (r > 0) return r;
            int e = TLS_CALL(SSL_get_error)(tls_->ssl, r);
            // The peer's close_notify is an orderly end, reported as 0 just as the plain path
            // does.
            if (e == SSL_ERROR_ZERO_RETURN) return 0;
            if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) {
                if (!waitFor(e == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, ioMs_)) return SOCKET_ERROR;
                continue;
            }
            return fail(WSAECONNRESET);
        }
        ssize_t n = ::recv(static_cast<int>(m_hSocket), buffer, static_cast<size_t>(length), 0);
        if (n >= 0) return static_cast<int>(n);
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return fail(WSAECONNRESET);
        if (!waitFor(POLLIN, ioMs_)) return SOCKET_ERROR;
    }
}

// Builds the session in a local Tls and moves it to tls_ only after the handshake and the checks
// pass, so after a failure IsSecure stays false and the descriptor stays open until Close.
BOOL CAsyncSocket::StartTLS(LPCTSTR host, LPCTSTR caFile) {
    if (m_hSocket == INVALID_SOCKET || tls_) {
        fail(WSAENOTCONN);
        return FALSE;
    }
    if (!tlsLibrary().available()) {
        fail(WSA_TLS_FAILED);
        return FALSE;
    }
    auto tls = std::make_unique<Tls>();
    tls->ctx = TLS_CALL(SSL_CTX_new)(TLS_CALL(TLS_client_method)());
    bool ok = tls->ctx != nullptr;
    if (ok) {
        TLS_CALL(SSL_CTX_ctrl)(tls->ctx, SSL_CTRL_SET_MIN_PROTO_VERSION, TLS1_2_VERSION, nullptr);
        TLS_CALL(SSL_CTX_set_verify)(tls->ctx, SSL_VERIFY_PEER, nullptr);
        ok = caFile && *caFile ? TLS_CALL(SSL_CTX_load_verify_locations)(tls->ctx, caFile, nullptr) == 1
                               : TLS_CALL(SSL_CTX_set_default_verify_paths)(tls->ctx) == 1;
    }
    if (ok) ok = (tls->ssl = TLS_CALL(SSL_new)(tls->ctx)) != nullptr;
    if (ok && host) {
        // The name is sent in the handshake (SNI) so that a server with several names can choose
        // its certificate; SSL_set1_host then sets the name that certificate must match.
        TLS_CALL(SSL_ctrl)(tls->ssl, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name, const_cast<char*>(host));
        ok = TLS_CALL(SSL_set1_host)(tls->ssl, host) == 1;
    }
    if (ok) ok = TLS_CALL(SSL_set_fd)(tls->ssl, static_cast<int>(m_hSocket)) == 1;
    while (ok) {
        TLS_CALL(ERR_clear_error)();
        int r = TLS_CALL(SSL_connect)(tls->ssl);
        if (r == 1) break;
        int e = TLS_CALL(SSL_get_error)(tls->ssl, r);
        if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) {
            // A time-out or cancel keeps the code waitFor set instead of WSA_TLS_FAILED.
            if (!waitFor(e == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, ioMs_)) return FALSE;
            continue;
        }
        ok = false;
    }
    if (ok) ok = TLS_CALL(SSL_get_verify_result)(tls->ssl) == X509_V_OK;
    if (!ok) {
        fail(WSA_TLS_FAILED);
        return FALSE;
    }
    tls_ = std::move(tls);
    return TRUE;
}

BOOL CAsyncSocket::IsSecure() const { return tls_ ? TRUE : FALSE; }

void CAsyncSocket::Close() {
    // The close_notify needs the descriptor still open, so TLS is ended before ::close. A second
    // Close finds both members reset and does nothing.
    if (tls_ && tls_->ssl) TLS_CALL(SSL_shutdown)(tls_->ssl);
    tls_.reset();
    if (m_hSocket != INVALID_SOCKET) ::close(static_cast<int>(m_hSocket));
    m_hSocket = INVALID_SOCKET;
}
