// A minimal SMTP client: one connection, the greeting, EHLO (HELO when the
// server knows no EHLO), STARTTLS with a checked certificate when the server
// offers it, one message and QUIT. No authentication. Every wait has a
// time-out and every reply line is bounded.
#pragma once
#include "mfc/CSocket.h"
#include <chrono>
#include <memory>
#include <string>
#include <vector>

class CMailMessage;

class CSMTP {
public:
    // Error kinds kept by LastErrorKind.
    enum ErrorKind {
        NO_ERROR_KIND = 0,
        SOCKET_FAILED = 1,      // no socket, a receive failed or timed out
        NOT_CONNECTED = 2,      // a message to send without an open session
        NO_RECIPIENTS = 3,      // the message has no To recipient
        BAD_GREETING = 4,       // the greeting is missing or not 220
        CONNECT_FAILED = 5,     // the connection (or its TLS) failed
        NO_BUFFER = 6,          // the reply buffer cannot be had
        UNEXPECTED_REPLY = 7,   // a reply's code differs from the expected one
        INCOMPLETE_MESSAGE = 8  // a part of the message could not be written
    };
    // Indexes of the expected reply codes.
    enum ReplyIndex { GENERIC_SUCCESS = 0, CONNECT_SUCCESS = 1, DATA_SUCCESS = 2, QUIT_SUCCESS = 3 };

    CSMTP(const std::string& host, int port);
    virtual ~CSMTP();
    CSMTP(const CSMTP&) = delete;
    CSMTP& operator=(const CSMTP&) = delete;

    // Opens the session; true when connected (at once when already open).
    bool OpenSession();
    // Sends one message; true when the server accepted it.
    bool SendMail(CMailMessage& message);
    // Ends the session; true when the server confirmed (or none was open).
    bool CloseSession();

    int LastErrorKind() const { return m_nLastError; }
    const std::string& ServerHost() const { return m_sHost; }
    int ServerPort() const { return m_nPort; }
    // Replaces host and port when a host is given.
    void SetServer(const std::string& host, int port);
    // Ends a wait in progress and closes the socket.
    void CancelWait();
    // The connect and reply time-outs in milliseconds.
    void SetTimeouts(int connectMs, int replyMs);
    // Authorities that a STARTTLS server's certificate must chain to; empty:
    // the system's.
    void SetTrustedCertificates(const std::string& caFile) { m_sCaFile = caFile; }
    // True once the session runs over TLS.
    bool IsSecure() const { return m_socket.IsSecure() != FALSE; }

    // Reads one reply; true when its code is the one expected at the index.
    bool ReadReply(int index);
    // The lines of the last reply.
    const std::vector<std::string>& ReplyLines() const { return m_replyLines; }
    // The body ready for the DATA phase: every line that starts with a full
    // stop gets one more.
    static std::string EscapeBody(const std::string& body);
    // Uses a connected stream as the session's socket (tests, fuzzing).
    void AttachSocket(SOCKET handle);

protected:
    // Builds the message; false (with the error kind) when it cannot go.
    virtual bool PrepareMessage(CMailMessage& message);
    // The mail dialogue for one message.
    virtual bool TransmitMessage(CMailMessage& message);

private:
    bool SendText(const std::string& text);
    bool ReadLine(std::string& line, std::chrono::steady_clock::time_point deadline);
    bool Greet();
    void CloseSocket();

    int m_nLastError = 0;
    bool m_bConnected = false;
    int m_nPort;
    std::string m_sHost;
    CSocket m_socket;
    std::unique_ptr<char[]> m_pResponse;
    std::vector<std::string> m_replyLines;
    std::string m_sCaFile;
    int m_connectMs = 30000;
    int m_replyMs = 60000;
};
