// Content agents: each writes the MIME parts of one content type.
#pragma once
#include <cstdio>
#include <string>

class CMIMEContentAgent {
public:
    explicit CMIMEContentAgent(int contentType) : m_nMIMEType(contentType) {}
    virtual ~CMIMEContentAgent() = default;
    // Appends the part (its header block and content) to 'body'; false when
    // the part could not be written, leaving 'body' as it was.
    virtual bool WritePart(const std::string& content, const std::string& parameters, int encoding, bool isPath,
                           std::string& body) = 0;
    // The MIME type name of the agent's parts.
    virtual std::string ContentTypeText() const = 0;
    // The header block of a part.
    virtual std::string PartHeader(const std::string& content, const std::string& parameters, int encoding,
                                   bool isPath) const = 0;
    bool HandlesType(int contentType) const { return contentType == m_nMIMEType; }

protected:
    int m_nMIMEType;
};

// text/plain: the text wrapped at blanks to the line width. Text that is
// 7-bit with lines of at most 998 characters goes as it is; other text goes
// quoted-printable, so that it arrives byte for byte.
class CTextPlain : public CMIMEContentAgent {
public:
    CTextPlain(int contentType, unsigned wrapWidth) : CMIMEContentAgent(contentType), m_nWrapPos(wrapWidth) {}
    bool WritePart(const std::string& content, const std::string& parameters, int encoding, bool isPath,
                   std::string& body) override;
    std::string ContentTypeText() const override { return "text/plain"; }
    std::string PartHeader(const std::string& content, const std::string& parameters, int encoding,
                           bool isPath) const override;
    // The text with CR LF line ends, each line longer than the width broken
    // at a blank (a line without a blank stays whole).
    std::string WrapLines(const std::string& text) const;

private:
    unsigned m_nWrapPos;
};

// application/octet-stream: a file, Base64-encoded.
class CAppOctetStream : public CMIMEContentAgent {
public:
    explicit CAppOctetStream(int contentType) : CMIMEContentAgent(contentType) {}
    bool WritePart(const std::string& content, const std::string& parameters, int encoding, bool isPath,
                   std::string& body) override;
    std::string ContentTypeText() const override { return "application/octet-stream"; }
    std::string PartHeader(const std::string& content, const std::string& parameters, int encoding,
                           bool isPath) const override;
    // Appends the Base64 text of the open file; false when a read failed.
    virtual bool EncodeFile(FILE* file, int encoding, std::string& body);
};

// Quoted-printable text of CR LF-ended lines, no line over 76 characters.
std::string quotedPrintable(const std::string& text);
