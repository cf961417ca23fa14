// The report mail as text: header lines, the text part's wrapping and
// encoding, Base64 attachments of every padding, dot-stuffing, and a missing
// attachment that stops the mail instead of leaving an empty part.
#include "mordrel/Base64.h"
#include "mordrel/MIMEMessage.h"
#include "mordrel/SMTP.h"
#include "testing/platform/TempDir.h"
#include <fcntl.h>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Finds a header line by its start, either at the very beginning or right after a line end, so the
// same words inside another line do not match. The result has no line end.
std::string lineOf(const std::string& header, const std::string& start) {
    size_t at = header.find("\r\n" + start);
    if (header.rfind(start, 0) == 0)
        at = 0;
    else if (at == std::string::npos)
        return "<missing>";
    else
        at += 2;
    return header.substr(at, header.find("\r\n", at) - at);
}

void writeBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A repeatable pattern beginning 7, 138, 13. As 131 is odd, 256 bytes in a row take every value,
// so longer files also hold zeros, line ends and 8-bit bytes.
std::string bytesOfSize(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + 7) & 0xFF);
    return s;
}

// The text of the attachment part named 'name', from its empty line to the
// next boundary.
std::string partText(const CMIMEMessage& m, const std::string& name) {
    // The part's Content-Type line says file=, not filename=, so the search lands on
    // Content-Disposition, the last header line before the text. The text returned keeps its final
    // line end.
    size_t at = m.m_sBody.find("filename=\"" + name + "\"");
    if (at == std::string::npos) return "<missing>";
    size_t start = m.m_sBody.find("\r\n\r\n", at) + 4;
    size_t end = m.m_sBody.find("--" + m.Boundary(), start);
    return m.m_sBody.substr(start, end - start);
}

}  // namespace

TEST(MailMessage, HeaderLinesNameTheRecipientsAndTheMimeStructure) {
    CMIMEMessage m;
    m.m_sFrom = "reports@example.test";
    // Each of the two line end characters becomes a blank, hence the two blanks expected below.
    // Were they kept, the user's text would add a Bcc line of its own.
    m.m_sSubject = "Failure Report - Ann\r\nBcc: everyone@example.test";
    EXPECT_TRUE(m.AddAddressList("a@example.test;Bo Smith <b@example.test>", CMailMessage::TO));
    m.BuildMessage();
    const std::string& h = m.HeaderText();
    EXPECT_EQ(lineOf(h, "From: "), "From: reports@example.test");
    EXPECT_EQ(lineOf(h, "To: "), "To: <a@example.test>,Bo Smith <b@example.test>");
    EXPECT_EQ(lineOf(h, "Cc: "), "Cc: ");
    // A subject from the user's input stays one header line.
    EXPECT_EQ(lineOf(h, "Subject: "), "Subject: Failure Report - Ann  Bcc: everyone@example.test");
    // Covers two things: no Bcc line is written for the message, and the one inside the subject
    // did not become a header line.
    EXPECT_EQ(lineOf(h, "Bcc: "), "<missing>");
    EXPECT_EQ(lineOf(h, "MIME-Version: "), "MIME-Version: 1.0");
    EXPECT_EQ(lineOf(h, "Content-Type: "), "Content-Type: multipart/mixed; boundary=" + m.Boundary());
    EXPECT_EQ(m.Boundary().size(), 30u);
    // The empty line that parts header from body belongs to the header text;
    // CSMTP::TransmitMessage sends the body straight after it.
    EXPECT_EQ(h.substr(h.size() - 4), "\r\n\r\n");
}

TEST(MailMessage, AddressListsStopAtAnUnclosedBracketKeepingEarlierPieces) {
    CMailMessage m;
    EXPECT_FALSE(m.AddAddressList("", CMailMessage::TO));
    // The entry before the broken one stays although the call returns false.
    EXPECT_FALSE(m.AddAddressList("x@example.test;Broken <y@example.test", CMailMessage::CC));
    EXPECT_EQ(m.RecipientCount(CMailMessage::CC), 1);
    std::string address = "kept", name = "kept";
    // Index 1 is past the single Cc entry, so both output strings must keep their old values.
    EXPECT_FALSE(m.RecipientAt(address, name, 1, CMailMessage::CC));
    EXPECT_EQ(address, "kept");
    EXPECT_TRUE(m.AddAddressList("z@example.test;", CMailMessage::BCC));
    EXPECT_EQ(m.RecipientCount(CMailMessage::BCC), 2);  // the trailing ';' adds an empty address
    // An unknown kind is accepted by the call, yet nothing can be counted under it.
    EXPECT_TRUE(m.AddRecipientEntry("q", "", 7));
    EXPECT_EQ(m.RecipientCount(7), 0);
    EXPECT_FALSE(m.AddAttachmentPath(""));
}

TEST(MailMessage, AttachmentsOfEveryLengthPadRightAndDecodeToTheirBytes) {
    TempDir dir;
    // Three bytes make four characters, so 54 bytes fill one line of 72 and 6912 bytes fill 128. A
    // full line has its own line end before the one that closes the part, hence the double ending;
    // 6913 leaves one byte over and so two padding signs.
    struct Case {
        size_t size;
        std::string tail;  // how the part's text ends
    } cases[] = {{0, "\r\n"}, {1, "==\r\n"}, {2, "=\r\n"}, {54, "\r\n\r\n"}, {6912, "\r\n\r\n"}, {6913, "==\r\n"}};
    CMIMEMessage m;
    m.AddRecipientEntry("a@example.test", "", CMailMessage::TO);
    for (const Case& c : cases) {
        std::string path = dir.file("f" + std::to_string(c.size) + ".bin");
        writeBytes(path, bytesOfSize(c.size));
        m.AddAttachmentPath(path);
    }
    m.BuildMessage();
    ASSERT_TRUE(m.PartsComplete());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::string text = partText(m, "f" + std::to_string(c.size) + ".bin");
        ASSERT_GE(text.size(), c.tail.size());
        // The tail "=" would also match "==", so the padding is only settled by the decoding
        // below.
        EXPECT_EQ(text.substr(text.size() - c.tail.size()), c.tail);
        // Lines of at most 72 characters.
        size_t lineStart = 0;
        for (size_t nl; (nl = text.find("\r\n", lineStart)) != std::string::npos; lineStart = nl + 2)
            EXPECT_LE(nl - lineStart, 72u);
        std::string joined;
        for (char ch : text)
            if (ch != '\r' && ch != '\n') joined += ch;
        // The extra byte keeps the buffer from being empty for the file of size 0.
        std::string out(joined.size() + 1, '\0');
        CBase64 b64;
        int n = b64.DecodeText(joined.data(), static_cast<int>(joined.size()),
                               reinterpret_cast<unsigned char*>(out.data()));
        EXPECT_EQ(out.substr(0, static_cast<size_t>(n)), bytesOfSize(c.size));
    }
    EXPECT_EQ(partText(m, "f54.bin").find("\r\n"), 72u);
    EXPECT_NE(m.m_sBody.find("Content-Type: application/octet-stream; file=\"f1.bin\"\r\n"
                             "Content-Transfer-Encoding: base64\r\n"
                             "Content-Disposition: attachment; filename=\"f1.bin\"\r\n\r\n"),
              std::string::npos);
}

TEST(MailMessage, TheTextPartComesFirstWrappedAtBlanksAndEncodedWhenItMustBe) {
    struct Case {
        std::string body;
        std::string text;      // the part's text as written
        std::string encoding;  // its transfer encoding
    } cases[] = {
        // Short lines ending in a single line feed keep their own lines.
        {"\nUser name: Ann\nUser phone: 1\n", "User name: Ann\r\nUser phone: 1", "7Bit"},
        // A long line breaks at its last blank within the width.
        {std::string(70, 'a') + " " + std::string(20, 'b'), std::string(70, 'a') + "\r\n" + std::string(20, 'b'),
         "7Bit"},
        // A long line without a blank is never broken in front of itself.
        {std::string(100, 'c'), std::string(100, 'c'), "7Bit"},
        // Over 998 characters it goes quoted-printable (soft breaks).
        {std::string(1200, 'd'), "", "quoted-printable"},
        // 8-bit text is labelled and encoded, never called 7-bit.
        {"Caf\xE9 au lait", "Caf=E9 au lait", "quoted-printable"},
        // Only blanks: a text part, empty after trimming.
        {"   \r\n  ", "", "7Bit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.substr(0, 40));
        CMIMEMessage m;
        m.AddRecipientEntry("a@example.test", "", CMailMessage::TO);
        m.m_sBody = c.body;
        m.BuildMessage();
        const std::string& b = m.m_sBody;
        std::string first = "--" + m.Boundary() + "\r\nContent-Type: text/plain";
        // The first boundary in the body must be the one that opens the text part.
        ASSERT_EQ(b.find(first), b.find("--" + m.Boundary())) << b;
        size_t enc = b.find("Content-Transfer-Encoding: ");
        // 27 is the length of "Content-Transfer-Encoding: ".
        EXPECT_EQ(b.substr(enc + 27, c.encoding.size()), c.encoding);
        size_t start = b.find("\r\n\r\n", enc) + 4;
        std::string text = b.substr(start, b.find("--" + m.Boundary(), start) - start);
        // One line end before the boundary is taken off, as it closes the part and is no text of
        // the case.
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
        // An empty expected text with 7Bit is a real expectation, the case of blanks only. With
        // quoted-printable it means that just the line lengths are checked.
        if (!c.text.empty() || c.encoding == "7Bit") {
            EXPECT_EQ(text, c.text);
        }
        if (c.encoding != "7Bit") {
            size_t longest = 0, run = 0;
            for (char ch : text) run = ch == '\n' ? 0 : run + 1, longest = std::max(longest, run);
            EXPECT_LE(longest, 77u);  // 76 and the CR
        }
    }
}

TEST(MailMessage, AMissingAttachmentLeavesNoEmptyPartAndMarksTheMessage) {
    TempDir dir;
    writeBytes(dir.file("there.txt"), "abc");
    CMIMEMessage m;
    m.AddRecipientEntry("a@example.test", "", CMailMessage::TO);
    m.m_sBody = "text";
    // The missing file comes first, to show that a later attachment is still added after a
    // failure.
    m.AddAttachmentPath(dir.file("missing.log"));
    m.AddAttachmentPath(dir.file("there.txt"));
    // A pipe in an attachment's place is left out at once, not waited on.
    ASSERT_EQ(::mkfifo(dir.file("pipe.log").c_str(), 0600), 0);
    m.AddAttachmentPath(dir.file("pipe.log"));
    // Opening a pipe for reading can block until a writer comes, so the build runs on its own
    // thread and the test can give up after two seconds.
    auto built = std::async(std::launch::async, [&] { m.BuildMessage(); });
    if (built.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
        ADD_FAILURE() << "the message waits on the pipe";
        ::close(::open(dir.file("pipe.log").c_str(), O_WRONLY | O_NONBLOCK));
    }
    // If the build did hang, the brief opening for writing above lets the reader go on; otherwise
    // this call would never return.
    built.get();
    EXPECT_FALSE(m.PartsComplete());
    size_t boundaries = 0;
    // The closing boundary starts with the same characters, so it is counted too.
    for (size_t at = 0; (at = m.m_sBody.find("--" + m.Boundary(), at)) != std::string::npos; ++at) ++boundaries;
    EXPECT_EQ(boundaries, 3u);  // text, there.txt, closing
    EXPECT_EQ(m.m_sBody.find("missing.log"), std::string::npos);
    EXPECT_EQ(m.m_sBody.find("pipe.log"), std::string::npos);
}

TEST(MailMessage, BuildingTwiceOrStepwiseGivesTheSameTexts) {
    TempDir dir;
    writeBytes(dir.file("a.bin"), bytesOfSize(100));
    auto fill = [&](CMIMEMessage& m) {
        m.AddRecipientEntry("a@example.test", "", CMailMessage::TO);
        m.m_sBody = "line one\nline two";
        m.AddAttachmentPath(dir.file("a.bin"));
    };
    CMIMEMessage once, steps;
    fill(once);
    fill(steps);
    once.BuildMessage();
    std::string body = once.m_sBody;
    // The second build starts with m_sBody already holding the built text, and must not wrap it in
    // another layer of parts.
    once.BuildMessage();
    EXPECT_EQ(once.m_sBody, body);
    EXPECT_EQ(steps.StepCount(), 3);
    // Before the body is built there is no size to report, and -1 stands for that.
    EXPECT_FLOAT_EQ(steps.BodySizeMegabytes(), -1.0f);
    int calls = 0;
    while (steps.BuildStep()) ++calls;
    EXPECT_EQ(calls, 3);  // header and start, the text part, the attachment
    // The boundary lines are compared too, so two objects filled alike must arrive at the same
    // boundary.
    EXPECT_EQ(steps.m_sBody, body);
    EXPECT_GT(steps.BodySizeMegabytes(), 0.0f);
}

TEST(SMTPEscape, EveryLineStartingWithAFullStopGetsAnother) {
    // The receiver takes one full stop off again, so a line of two must go out as three. A full
    // stop inside a line stays single.
    struct Case {
        std::string in, out;
    } cases[] = {
        {".\r\nrest", "..\r\nrest"},
        {"a\r\n.\r\nb", "a\r\n..\r\nb"},
        {"a\r\n.hidden line\r\n", "a\r\n..hidden line\r\n"},
        {"a.b\r\n", "a.b\r\n"},
        {"\r\n..\r\n", "\r\n...\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(CSMTP::EscapeBody(c.in), c.out) << c.in;
}
