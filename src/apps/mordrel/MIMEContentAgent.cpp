/*
 * Builds the parts of a mail message: plain text, wrapped and sent as 7-bit or quoted-printable,
 * and files attached as Base64. WritePart appends a part's header and then its content to the
 * body. For text, wrapping comes first, because both the choice of encoding and the encoder work
 * on the wrapped lines. For an attachment the content is a path, and the file is read and encoded
 * block by block, so it is never held whole in memory as raw bytes.
 */
#include "mordrel/MIMEContentAgent.h"
#include "core/SafeFile.h"
#include "mordrel/Base64.h"
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

const char* const kBlank = " \t\r\n";

std::string trimRight(const std::string& s) {
    size_t e = s.find_last_not_of(kBlank);
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}
std::string trimLeft(const std::string& s) {
    size_t b = s.find_first_not_of(kBlank);
    return b == std::string::npos ? std::string() : s.substr(b);
}

// The lines of a text, each line end (CR LF, LF or CR) taken as one.
template <class Fn>
void forEachLine(const std::string& text, Fn&& fn) {
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        fn(text.substr(start, i - start), true);
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Text after the last line end is passed with false, so that no line end is added to it. A
    // text that closes with a line end gives no extra empty line.
    if (start < text.size()) fn(text.substr(start), false);
}

// Expects the CR LF ends that WrapLines writes. Bytes above 7F, a zero byte or an overlong line
// cannot go as 7-bit; the CR counts towards the 998.
bool needsEncoding(const std::string& wrapped) {
    size_t lineLength = 0;
    for (char c : wrapped) {
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\0') return true;
        if (c == '\n') {
            lineLength = 0;
        } else if (++lineLength > 998) {
            return true;
        }
    }
    return false;
}

// "name.ext" of a path written with either separator, as a quoted string.
std::string quotedFileName(const std::string& path) {
    size_t slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string r = "\"";
    for (char c : name) {
        // A line break inside the name would end the header line early, so it becomes a space.
        if (c == '\r' || c == '\n') c = ' ';
        if (c == '"' || c == '\\') r += '\\';
        r += c;
    }
    return r + "\"";
}

}  // namespace

std::string quotedPrintable(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    size_t col = 0;
    auto put = [&](const std::string& piece) {
        // 75 characters leave room for the "=" of the soft break, which makes 76. A piece is
        // placed whole, so an escape such as =E9 is not cut in two.
        if (col + piece.size() > 75) {
            out += "=\r\n";
            col = 0;
        }
        out += piece;
        col += piece.size();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "\r\n";
            col = 0;
            ++i;
            continue;
        }
        // A blank before a line end may be stripped on the way, so there it is written as =20 or
        // =09.
        bool lineEnd = i + 1 == text.size() || text[i + 1] == '\r';
        bool plain = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !lineEnd);
        // A full stop opening a line is encoded too, so that no relay can
        // take it for the end of the data.
        if (c == '.' && col == 0) plain = false;
        if (plain)
            put(std::string(1, static_cast<char>(c)));
        else
            put(std::string{'=', hex[c >> 4], hex[c & 15]});
    }
    return out;
}

// Width 11 turns "hello brave world" into "hello brave" and "world": the blank at index 11 still
// counts, as it is dropped at the break. A word longer than the width stays whole.
std::string CTextPlain::WrapLines(const std::string& text) const {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    const size_t width = m_nWrapPos;
    forEachLine(text, [&](std::string line, bool ended) {
        while (line.size() > width) {
            // The last blank within the width, else the first one after it.
            size_t at = line.find_last_of(' ', width);
            if (at == std::string::npos || at == 0) at = line.find(' ', width + 1);
            if (at == std::string::npos) break;
            std::string left = trimRight(line.substr(0, at));
            std::string right = trimLeft(line.substr(at));
            // Only blanks lie on one side of the break, so the line is kept as it is rather than
            // split off an empty one.
            if (left.empty() || right.empty()) break;
            out += left + "\r\n";
            line = right;
        }
        out += line;
        if (ended) out += "\r\n";
    });
    return out;
}

namespace {
std::string textPartHeader(const std::string& type, const std::string& parameters, bool encoded) {
    // The empty line at the end closes the header; the content must follow directly.
    return "Content-Type: " + type + parameters + (encoded ? "; charset=\"windows-1252\"" : "") + "\r\n" +
           "Content-Transfer-Encoding: " + (encoded ? "quoted-printable" : "7Bit") + "\r\n\r\n";
}
}  // namespace

std::string CTextPlain::PartHeader(const std::string& content, const std::string& parameters, int encoding,
                                   bool isPath) const {
    (void)isPath;
    (void)encoding;  // the text decides: 7-bit as it is, else quoted-printable
    // Wraps the text just as WritePart does, so both come to the same encoding.
    return textPartHeader(ContentTypeText(), parameters, needsEncoding(WrapLines(content)));
}

bool CTextPlain::WritePart(const std::string& content, const std::string& parameters, int encoding, bool isPath,
                           std::string& body) {
    (void)encoding;
    (void)isPath;
    std::string wrapped = WrapLines(content);
    bool encoded = needsEncoding(wrapped);
    body += textPartHeader(ContentTypeText(), parameters, encoded);
    body += encoded ? quotedPrintable(wrapped) : wrapped;
    return true;
}

std::string CAppOctetStream::PartHeader(const std::string& content, const std::string& parameters, int encoding,
                                        bool isPath) const {
    (void)parameters;
    (void)encoding;
    std::string name = quotedFileName(content);
    std::string r = "Content-Type: " + ContentTypeText() + (isPath ? "; file=" + name : std::string()) + "\r\n";
    r += "Content-Transfer-Encoding: base64\r\n";
    r += "Content-Disposition: attachment; filename=" + name + "\r\n";
    r += "\r\n";
    return r;
}

bool CAppOctetStream::WritePart(const std::string& content, const std::string& parameters, int encoding, bool isPath,
                                std::string& body) {
    (void)isPath;
    if (content.empty()) return false;
    // Only a regular file is attached: a pipe or a device is not waited on.
    int fd = platform::files::openRegularFile(content);
    FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "rb");
    if (!f) {
        // fdopen takes over the descriptor only when it succeeds; after that, fclose closes it.
        if (fd >= 0) ::close(fd);
        return false;
    }
    size_t before = body.size();
    body += PartHeader(content, parameters, encoding, true);
    bool ok = EncodeFile(f, 4, body);
    std::fclose(f);
    // Takes back the header and any blocks already added, so a failed attachment leaves the body
    // as it was.
    if (!ok) body.resize(before);
    return ok;
}

bool CAppOctetStream::EncodeFile(FILE* file, int encoding, std::string& body) {
    (void)encoding;  // every code is Base64
    if (!file) return false;
    auto encoder = std::make_unique<CBase64>();
    // It is also 128 lines of 54 bytes, so each full block ends on a line break and the line count
    // can start afresh in the next.
    constexpr size_t kBlock = 6912;  // a multiple of 3: blocks join without padding
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[kBlock]);
    size_t last = 0;
    for (;;) {
        size_t n = std::fread(buffer.get(), 1, kBlock, file);
        // A short read is either the end of the file or an error, and only the first may end the
        // part.
        if (n < kBlock && std::ferror(file)) return false;
        encoder->AppendBlock(buffer.get(), n, body);
        last = n;
        if (n != kBlock) break;
    }
    // Full blocks are multiples of 3, so the last read alone decides the padding: 6914 bytes leave
    // 2 and get one "=". A file that ends on a block gives a last read of 0 and no padding.
    body.append((3 - last % 3) % 3, '=');
    body += "\r\n";
    return true;
}
