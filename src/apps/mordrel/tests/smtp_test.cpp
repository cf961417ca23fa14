// The SMTP client against a scripted loopback server: the report mail as the
// server's mail parser reads it, refusals of every step, a silent server, a
// server offering STARTTLS with a trusted and with an untrusted certificate,
// and reply lines read within their bounds.
#include "mordrel/MIMEMessage.h"
#include "mordrel/SMTP.h"
#include "testing/platform/FileText.h"
#include "testing/platform/LoopbackPeer.h"
#include "testing/platform/TempDir.h"
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/socket.h>

namespace {

struct SmtpPeer {
    explicit SmtpPeer(const std::string& mode, std::vector<std::string> extra = {})
        : peer("smtp_peer.py", args(mode, extra), dir.file("port")) {}
    // Runs while peer is being initialised, so it may use dir but not peer. Extra options such as
    // --cert and --key follow the common ones.
    std::vector<std::string> args(const std::string& mode, std::vector<std::string> extra) {
        std::vector<std::string> a{"--mode", mode, "--out", dir.str()};
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
    std::string file(const std::string& name) const { return readFile(dir.file(name)); }
    // dir must stay above peer: members are initialised in this order, and peer's arguments and
    // port file both come from dir.
    TempDir dir;
    LoopbackPeer peer;
};

// Attachments are added in the order given, and the tests rely on that order when they number the
// parts. An empty list gives a mail with text alone.
void fillReport(CMIMEMessage& m, const std::vector<std::string>& attachments, const std::string& body) {
    m.AddRecipientEntry("failures@example.test", "", CMailMessage::TO);
    m.m_sFrom = "failures@example.test";
    m.m_sSubject = "Failure Report - Ann";
    m.m_sBody = body;
    for (const std::string& a : attachments) m.AddAttachmentPath(a);
}

// Reads one row for each nonblank line of parts.txt, split at tabs. The tests use column 0 as the
// content type, 1 as the file name and 3 as the path of the decoded bytes. An empty column between
// two tabs is kept, so the text part, which has no file name, still has its path in column 3.
std::vector<std::vector<std::string>> smtpParts(const SmtpPeer& p) {
    std::vector<std::vector<std::string>> r;
    std::istringstream in(p.file("parts.txt"));
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        std::vector<std::string> cols;
        std::istringstream l(line);
        for (std::string c; std::getline(l, c, '\t');) cols.push_back(c);
        r.push_back(cols);
    }
    return r;
}

}  // namespace

TEST(SMTP, TheReportArrivesInThreePartsWithItsBytesAndLinesIntact) {
    SmtpPeer server("ok");
    TempDir files;
    std::string stack(5000, '\0');
    // The values run from 0 to 250 and repeat, so the attachment contains zero bytes, bare CR and
    // LF, and bytes above 127. Treating it as text anywhere on the way would change it.
    for (size_t i = 0; i < stack.size(); ++i) stack[i] = static_cast<char>(i % 251);
    std::ofstream(files.file("Stack.log"), std::ios::binary) << stack;
    std::ofstream(files.file("Crash.zip"), std::ios::binary) << std::string(6913, 'z');
    // Mixes bare LF with CRLF, has lines that begin with dots, and ends in a line of 3000
    // characters, longer than SMTP allows for one line. The check below expects CRLF throughout,
    // the dots intact, the long line unbroken, and the first and last line breaks gone.
    std::string body = "\nUser name: Ann\nUser comments:\n.\r\n.hidden\r\n..two\r\n" + std::string(3000, 'x') + "\n";
    CMIMEMessage m;
    fillReport(m, {files.file("Stack.log"), files.file("Crash.zip")}, body);
    CSMTP smtp("127.0.0.1", server.peer.port());
    ASSERT_TRUE(smtp.OpenSession()) << smtp.LastErrorKind();
    EXPECT_FALSE(smtp.IsSecure());
    ASSERT_TRUE(smtp.SendMail(m)) << smtp.LastErrorKind();
    EXPECT_TRUE(smtp.CloseSession());
    ASSERT_TRUE(server.peer.waitForExit());
    auto p = smtpParts(server);
    // Has to be an ASSERT, since the checks below index three rows.
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0][0], "text/plain");
    EXPECT_EQ(readFile(p[0][3]),
              "User name: Ann\r\nUser comments:\r\n.\r\n.hidden\r\n..two\r\n" + std::string(3000, 'x'));
    EXPECT_EQ(p[1][0], "application/octet-stream");
    EXPECT_EQ(p[1][1], "Stack.log");
    EXPECT_EQ(readFile(p[1][3]), stack);
    EXPECT_EQ(p[2][1], "Crash.zip");
    EXPECT_EQ(readFile(p[2][3]), std::string(6913, 'z'));
    std::string transcript = server.file("transcript.txt");
    EXPECT_NE(transcript.find("EHLO "), std::string::npos);
    EXPECT_NE(transcript.find("MAIL From: <failures@example.test>"), std::string::npos);
    EXPECT_NE(transcript.find("RCPT TO: <failures@example.test>"), std::string::npos);
    EXPECT_NE(transcript.find("QUIT"), std::string::npos);
}

TEST(SMTP, RefusalsAtEachStepGiveTheirErrorKinds) {
    {
        SmtpPeer server("greet554");
        CSMTP smtp("127.0.0.1", server.peer.port());
        EXPECT_FALSE(smtp.OpenSession());
        // The server did answer, so the kind differs from the one for a port where nobody listens.
        EXPECT_EQ(smtp.LastErrorKind(), CSMTP::BAD_GREETING);
        EXPECT_TRUE(smtp.CloseSession());  // closed: nothing sent
    }
    {
        // A refused recipient does not stop the mail; DATA is still sent.
        SmtpPeer server("rcpt550");
        CMIMEMessage m;
        fillReport(m, {}, "text");
        CSMTP smtp("127.0.0.1", server.peer.port());
        ASSERT_TRUE(smtp.OpenSession());
        EXPECT_TRUE(smtp.SendMail(m));
        smtp.CloseSession();
        EXPECT_NE(server.file("transcript.txt").find("DATA"), std::string::npos);
    }
    {
        SmtpPeer server("data503");
        CMIMEMessage m;
        fillReport(m, {}, "text");
        CSMTP smtp("127.0.0.1", server.peer.port());
        ASSERT_TRUE(smtp.OpenSession());
        // The session opens normally here. The refusal comes inside SendMail and is reported as an
        // unexpected reply.
        EXPECT_FALSE(smtp.SendMail(m));
        EXPECT_EQ(smtp.LastErrorKind(), CSMTP::UNEXPECTED_REPLY);
    }
    {
        // Without recipients nothing is sent; an unopened session sends nothing.
        SmtpPeer server("helo");
        CMIMEMessage m;
        CSMTP smtp("127.0.0.1", server.peer.port());
        // The message has no recipients either, yet the error is NOT_CONNECTED: the connection is
        // checked first. The same message gives NO_RECIPIENTS once the session is open.
        EXPECT_FALSE(smtp.SendMail(m));
        EXPECT_EQ(smtp.LastErrorKind(), CSMTP::NOT_CONNECTED);
        ASSERT_TRUE(smtp.OpenSession()) << "a server without EHLO gets HELO";
        EXPECT_FALSE(smtp.SendMail(m));
        EXPECT_EQ(smtp.LastErrorKind(), CSMTP::NO_RECIPIENTS);
        EXPECT_TRUE(smtp.CloseSession());
        EXPECT_EQ(server.file("transcript.txt").find("MAIL"), std::string::npos);
    }
    {
        // Nobody listening.
        CSMTP smtp("127.0.0.1", 1);
        EXPECT_FALSE(smtp.OpenSession());
        EXPECT_EQ(smtp.LastErrorKind(), CSMTP::CONNECT_FAILED);
    }
}

TEST(SMTP, ASilentServerFailsWithKindOneWithinTheTimeOut) {
    SmtpPeer server("silent");
    CSMTP smtp("127.0.0.1", server.peer.port());
    // Set before OpenSession, because the wait under test is the one for the greeting.
    smtp.SetTimeouts(2000, 400);
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(smtp.OpenSession());
    auto took = std::chrono::steady_clock::now() - start;
    // Connecting works and then nothing arrives, which counts as a socket failure and not as a
    // failed connection.
    EXPECT_EQ(smtp.LastErrorKind(), CSMTP::SOCKET_FAILED);
    EXPECT_LT(took, std::chrono::seconds(3));
}

TEST(SMTP, AServerOfferingStartTlsGetsTheMailOverCheckedTls) {
    TempDir caDir;
    TestAuthority ca(caDir.str());
    {
        SmtpPeer server("starttls", {"--cert", ca.serverCert(), "--key", ca.serverKey()});
        CMIMEMessage m;
        fillReport(m, {}, "over TLS");
        CSMTP smtp("127.0.0.1", server.peer.port());
        // The authority has to be named before OpenSession, since the switch to TLS and the
        // certificate check happen there. IsSecure is already true when it returns.
        smtp.SetTrustedCertificates(ca.caFile());
        ASSERT_TRUE(smtp.OpenSession()) << smtp.LastErrorKind();
        EXPECT_TRUE(smtp.IsSecure());
        EXPECT_TRUE(smtp.SendMail(m));
        EXPECT_TRUE(smtp.CloseSession());
        ASSERT_TRUE(server.peer.waitForExit());
        EXPECT_EQ(server.file("secure.txt"), "1");
    }
    {
        // A certificate nobody vouches for: nothing is sent, in clear or not.
        SmtpPeer server("starttls", {"--cert", ca.untrustedCert(), "--key", ca.untrustedKey()});
        CMIMEMessage m;
        fillReport(m, {}, "secret");
        CSMTP smtp("127.0.0.1", server.peer.port());
        smtp.SetTrustedCertificates(ca.caFile());
        EXPECT_FALSE(smtp.OpenSession());
        EXPECT_EQ(smtp.LastErrorKind(), CSMTP::CONNECT_FAILED);
        // The client does not fall back to sending in clear after the failed check.
        EXPECT_FALSE(smtp.SendMail(m));
        // The result is ignored on purpose: the wait gives the server time to finish its
        // transcript before it is read.
        server.peer.waitForExit(5000);
        EXPECT_EQ(server.file("transcript.txt").find("MAIL"), std::string::npos);
    }
}

TEST(SMTPReply, MultiLineShortAndOverlongRepliesAreReadWithinBounds) {
    // wire is what the server sends, index the reply expected, and kind is compared only when ok
    // is false. Two rows mark the bounds: a line of 5004 characters with an end is accepted and
    // kept shortened, while 20004 characters without an end fail. "250-cut" announces more lines
    // that never come.
    struct Case {
        std::string wire;
        int index;
        bool ok;
        int kind;
    } cases[] = {
        {"250-first\r\n250 last\r\n", CSMTP::GENERIC_SUCCESS, true, 0},
        {"250\r\n", CSMTP::GENERIC_SUCCESS, true, 0},
        {"2-\r\n250 ok\r\n", CSMTP::GENERIC_SUCCESS, true, 0},
        {"354 go\n", CSMTP::DATA_SUCCESS, true, 0},
        {"550 no\r\n", CSMTP::GENERIC_SUCCESS, false, CSMTP::UNEXPECTED_REPLY},
        {"xyz\r\n", CSMTP::GENERIC_SUCCESS, false, CSMTP::UNEXPECTED_REPLY},
        {"221 " + std::string(5000, 'b') + "\r\n", CSMTP::QUIT_SUCCESS, true, 0},
        {"250 " + std::string(20000, 'b'), CSMTP::GENERIC_SUCCESS, false, CSMTP::SOCKET_FAILED},
        {"250-cut", CSMTP::GENERIC_SUCCESS, false, CSMTP::SOCKET_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wire.substr(0, 20));
        int fds[2];
        // A connected pair replaces the server: the client reads from fds[0] and the test writes
        // to fds[1].
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        // Writing takes its own thread because a long reply may fill the socket's buffer and block
        // until the client reads. The shutdown gives the client an end of stream, so a cut reply
        // fails without waiting for the time limit.
        std::thread writer([&] {
            ::send(fds[1], c.wire.data(), c.wire.size(), MSG_NOSIGNAL);
            ::shutdown(fds[1], SHUT_WR);
        });
        CSMTP smtp("unused", 25);
        smtp.SetTimeouts(1000, 1000);
        // Hands over a connected socket in place of OpenSession, so the host and port given above
        // are not dialled.
        smtp.AttachSocket(fds[0]);
        EXPECT_EQ(smtp.ReadReply(c.index), c.ok);
        if (c.ok) {
            EXPECT_LE(smtp.ReplyLines().back().size(), 1023u);
        } else {
            EXPECT_EQ(smtp.LastErrorKind(), c.kind);
        }
        // The writer uses fds and c by reference, so it must finish before the descriptor is
        // closed and the iteration ends.
        writer.join();
        ::close(fds[1]);
    }
}
