/*
 * Runs one mail session over m_socket in strict turns: SendText writes a command, then ReadReply
 * reads the whole answer and compares its code. OpenSession connects, checks the greeting and
 * calls Greet; SendMail then builds the message and holds the mail dialogue, and CloseSession
 * sends QUIT. OpenSession sets m_bConnected only after Greet succeeds, and both sending and QUIT
 * depend on it. ReadReply leaves its reason in m_nLastError, SOCKET_FAILED for a failed or late
 * read and UNEXPECTED_REPLY for a wrong code, and callers branch on the difference.
 */
#include "mordrel/SMTP.h"
#include "mordrel/MailMessage.h"
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <unistd.h>

namespace {
// Same order as ReplyIndex: ReadReply(CONNECT_SUCCESS) takes entry 1 and wants 220, which is also
// the answer Greet wants to STARTTLS.
constexpr int kExpected[] = {250, 220, 354, 221};
constexpr size_t kResponseSize = 1024;
// A line may run on past the buffer (the rest is dropped) up to this many
// bytes; a peer sending more without a line end is refused.
constexpr size_t kMaxLineBytes = 16384;
constexpr int kMaxReplyLines = 512;

// Only s is raised to upper case, so p must be given in capitals.
bool startsWithNoCase(const std::string& s, const char* p) {
    for (size_t i = 0; p[i]; ++i)
        if (i >= s.size() || std::toupper(static_cast<unsigned char>(s[i])) != p[i]) return false;
    return true;
}
}  // namespace

CSMTP::CSMTP(const std::string& host, int port) : m_nPort(port), m_sHost(host) { AfxSocketInit(); }

// With a session open this sends QUIT and can wait up to m_replyMs for the answer.
CSMTP::~CSMTP() { CloseSession(); }

void CSMTP::SetServer(const std::string& host, int port) {
    if (host.empty()) return;
    m_sHost = host;
    m_nPort = port;
}

void CSMTP::SetTimeouts(int connectMs, int replyMs) {
    m_connectMs = connectMs;
    m_replyMs = replyMs;
    m_socket.SetTimeouts(connectMs, replyMs);
}

void CSMTP::CancelWait() {
    m_socket.CancelBlockingCall();
    CloseSocket();
}

void CSMTP::CloseSocket() {
    m_socket.Close();
    m_pResponse.reset();
}

void CSMTP::AttachSocket(SOCKET handle) {
    m_socket.SetTimeouts(m_connectMs, m_replyMs);
    m_socket.Attach(handle);
    if (!m_pResponse) m_pResponse.reset(new (std::nothrow) char[kResponseSize]);
}

// A partial send counts as a failure.
bool CSMTP::SendText(const std::string& text) {
    return m_socket.Send(text.data(), static_cast<int>(text.size())) == static_cast<int>(text.size());
}

bool CSMTP::OpenSession() {
    if (m_bConnected) return true;
    m_pResponse.reset(new (std::nothrow) char[kResponseSize]);
    if (!m_pResponse) {
        m_nLastError = NO_BUFFER;
        return false;
    }
    m_socket.SetTimeouts(m_connectMs, m_replyMs);
    if (!m_socket.Create()) {
        m_nLastError = SOCKET_FAILED;
        CloseSocket();
        return false;
    }
    if (!m_socket.Connect(m_sHost.c_str(), static_cast<UINT>(m_nPort))) {
        // A server that never answers the connection is a time-out.
        m_nLastError = CAsyncSocket::GetLastError() == WSAETIMEDOUT ? SOCKET_FAILED : CONNECT_FAILED;
        CloseSocket();
        return false;
    }
    if (!ReadReply(CONNECT_SUCCESS)) {
        // A wrong code becomes BAD_GREETING; a failed or timed-out read keeps SOCKET_FAILED.
        if (m_nLastError != SOCKET_FAILED) m_nLastError = BAD_GREETING;
        CloseSocket();
        return false;
    }
    if (!Greet()) {
        CloseSocket();
        return false;
    }
    m_bConnected = true;
    return true;
}

bool CSMTP::Greet() {
    // One byte less than the array is offered to gethostname, so the zeroed last byte still ends a
    // name that was cut short.
    char name[81] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || !name[0]) std::snprintf(name, sizeof name, "localhost");
    if (!SendText(std::string("EHLO ") + name + "\r\n")) {
        m_nLastError = SOCKET_FAILED;
        return false;
    }
    if (!ReadReply(GENERIC_SUCCESS)) {
        if (m_nLastError == SOCKET_FAILED) return false;
        // A server without the extended greeting gets the plain one.
        if (!SendText(std::string("HELO ") + name + "\r\n")) {
            m_nLastError = SOCKET_FAILED;
            return false;
        }
        return ReadReply(GENERIC_SUCCESS);
    }
    bool offersTls = false;
    for (size_t i = 1; i < m_replyLines.size(); ++i)
        if (m_replyLines[i].size() >= 4 && startsWithNoCase(m_replyLines[i].substr(4), "STARTTLS")) offersTls = true;
    if (!offersTls || m_socket.IsSecure()) return true;
    // Offered: the report goes encrypted to a server whose certificate is
    // checked, or not at all.
    if (!SendText("STARTTLS\r\n") || !ReadReply(CONNECT_SUCCESS)) {
        if (m_nLastError != SOCKET_FAILED) m_nLastError = CONNECT_FAILED;
        return false;
    }
    if (!m_socket.StartTLS(m_sHost.c_str(), m_sCaFile.empty() ? nullptr : m_sCaFile.c_str())) {
        m_nLastError = CONNECT_FAILED;
        return false;
    }
    // What the server announced before TLS no longer counts, so the session introduces itself
    // again over the encrypted stream.
    if (!SendText(std::string("EHLO ") + name + "\r\n")) {
        m_nLastError = SOCKET_FAILED;
        return false;
    }
    return ReadReply(GENERIC_SUCCESS);
}

// Reads byte by byte, so nothing past the line feed is requested from the socket. False means
// time-out, receive failure, end of stream or too long a line. At most 1023 characters are kept,
// while seen also counts the dropped ones.
bool CSMTP::ReadLine(std::string& line, std::chrono::steady_clock::time_point deadline) {
    line.clear();
    size_t kept = 0, seen = 0;
    char* buffer = m_pResponse.get();
    for (;;) {
        // The whole reply has one time-out, however slowly it trickles in.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        m_socket.SetTimeouts(m_connectMs, static_cast<int>(left.count()));
        char c;
        int n = m_socket.Receive(&c, 1);
        if (n != 1) return false;
        if (c == '\n') break;
        if (c == '\r') continue;
        if (++seen > kMaxLineBytes) return false;
        if (kept < kResponseSize - 1) {
            if (buffer) buffer[kept] = c;
            ++kept;
            line += c;
        }
    }
    if (buffer) buffer[kept] = '\0';
    return true;
}

bool CSMTP::ReadReply(int index) {
    m_replyLines.clear();
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_replyMs);
    for (;;) {
        if (!ReadLine(line, deadline) || static_cast<int>(m_replyLines.size()) >= kMaxReplyLines) {
            m_nLastError = SOCKET_FAILED;
            return false;
        }
        m_replyLines.push_back(line);
        // "250-..." continues the reply; the fourth character decides.
        bool more = line.size() >= 1 && line.substr(0, 4).back() == '-';
        if (!more) break;
    }
    const std::string& last = m_replyLines.back();
    // The last line's code decides: "250 OK" gives 2, 25, 250, while "25x" stops at 25 and is
    // refused.
    int code = 0;
    for (size_t i = 0; i < 3 && i < last.size() && std::isdigit(static_cast<unsigned char>(last[i])); ++i)
        code = code * 10 + (last[i] - '0');
    if (code == kExpected[index]) return true;
    m_nLastError = UNEXPECTED_REPLY;
    return false;
}

bool CSMTP::SendMail(CMailMessage& message) {
    if (!m_bConnected) {
        m_nLastError = NOT_CONNECTED;
        return false;
    }
    if (!PrepareMessage(message)) return false;
    return TransmitMessage(message);
}

// Cc or Bcc recipients alone are not enough. PartsComplete is asked after BuildMessage, since
// building is what finds an unreadable attachment.
bool CSMTP::PrepareMessage(CMailMessage& message) {
    if (message.RecipientCount(CMailMessage::TO) < 1) {
        m_nLastError = NO_RECIPIENTS;
        return false;
    }
    message.BuildMessage();
    if (!message.PartsComplete()) {
        m_nLastError = INCOMPLETE_MESSAGE;
        return false;
    }
    return true;
}

bool CSMTP::TransmitMessage(CMailMessage& message) {
    if (!m_bConnected) {
        m_nLastError = NOT_CONNECTED;
        return false;
    }
    if (!SendText("MAIL From: <" + oneLine(message.m_sFrom) + ">\r\n") || !ReadReply(GENERIC_SUCCESS)) return false;
    // Bcc recipients are named to the server here like the others, though the header text has no
    // line for them.
    for (int kind = CMailMessage::TO; kind <= CMailMessage::BCC; ++kind) {
        for (int i = 0; i < message.RecipientCount(kind); ++i) {
            std::string address, name;
            message.RecipientAt(address, name, i, kind);
            if (!SendText("RCPT TO: <" + oneLine(address) + ">\r\n")) return false;
            // A refused recipient does not stop the others; a broken
            // connection does.
            if (!ReadReply(GENERIC_SUCCESS) && m_nLastError == SOCKET_FAILED) return false;
        }
    }
    if (!SendText("DATA\r\n") || !ReadReply(DATA_SUCCESS)) return false;
    // Header and body are escaped separately, each beginning at a line start; this fits because
    // the header ends with an empty line. The closing text starts with its own line end, so the
    // lone full stop gets a line to itself even after an unfinished last line.
    if (!SendText(EscapeBody(message.HeaderText())) || !SendText(EscapeBody(message.m_sBody)) ||
        !SendText("\r\n.\r\n")) {
        m_nLastError = SOCKET_FAILED;
        return false;
    }
    return ReadReply(GENERIC_SUCCESS);
}

std::string CSMTP::EscapeBody(const std::string& body) {
    std::string out;
    out.reserve(body.size() + body.size() / 64 + 2);
    bool lineStart = true;
    for (char c : body) {
        if (lineStart && c == '.') out += '.';
        out += c;
        lineStart = c == '\n';
    }
    return out;
}

bool CSMTP::CloseSession() {
    if (!m_bConnected) return true;
    // The socket is closed whether or not the server answers QUIT with 221.
    bool ok = SendText("QUIT\r\n") && ReadReply(QUIT_SUCCESS);
    CloseSocket();
    m_bConnected = false;
    return ok;
}
