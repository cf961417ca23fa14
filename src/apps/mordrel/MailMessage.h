// An Internet mail message: addresses, subject, body and attachment paths,
// turned into the header text and the body text that the SMTP client sends.
// Line ends are CR LF.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CMailMessage {
public:
    enum RecipientKind { TO = 0, CC = 1, BCC = 2 };

    struct CRecipient {
        std::string m_sEmailAddress;
        std::string m_sFriendlyName;
    };

    CMailMessage();
    virtual ~CMailMessage() = default;
    CMailMessage(const CMailMessage&) = delete;
    CMailMessage& operator=(const CMailMessage&) = delete;

    // Adds every address of a ';'-separated list ("Name <addr>" or "addr");
    // false for an empty text or a '<' without a following '>' (earlier
    // pieces stay added).
    bool AddAddressList(const std::string& list, int kind);
    // Appends one recipient to the list of the kind; another kind adds nothing.
    bool AddRecipientEntry(const std::string& address, const std::string& name, int kind);
    int RecipientCount(int kind) const;
    // False, outputs untouched, for an index outside the kind's list.
    bool RecipientAt(std::string& address, std::string& name, int index, int kind) const;
    // Refuses an empty path.
    bool AddAttachmentPath(const std::string& path);
    const std::vector<std::string>& AttachmentPaths() const { return m_attachments; }
    unsigned LineWidth() const { return m_nCharsPerLine; }

    // Builds header and body once; a built message is not built again.
    void BuildMessage();
    // The stepwise build: true while more steps remain.
    bool BuildStep();
    int StepCount() const { return static_cast<int>(m_attachments.size()) + 2; }
    // Body length in mebibytes of a built message; -1 before.
    float BodySizeMegabytes() const;
    bool IsFormatted() const { return m_bFormatted; }
    // False when a part of the body could not be written (an attachment that
    // cannot be read): such a message must not be sent.
    bool PartsComplete() const { return m_bPartsComplete; }

    const std::string& HeaderText() const { return m_sHeader; }
    int64_t DateTime() const { return m_tDateTime; }

    // Set directly by the caller.
    std::string m_sFrom;
    std::string m_sSubject;
    std::string m_sBody;

protected:
    // Writes the header lines.
    virtual void WriteHeader();
    // Completes the body once the header is written.
    virtual void FinishBody();
    // Ends the header block with an empty line.
    virtual void CloseHeader();
    // Empties the header text.
    virtual void ClearHeader();
    // Starts the stepwise body.
    virtual void BeginBodyStep();
    // Writes the next step of the body; false when nothing was left.
    virtual bool NextPartStep();
    // Ends the stepwise body.
    virtual void EndBodyStep();
    // Appends one header line and its CR LF.
    virtual void AddHeaderLine(const std::string& line);

    // The recipients of a kind as the To and Cc header lines write them.
    std::string RecipientHeader(int kind) const;

    std::string m_sMailerTag;
    std::string m_sHeader;
    int64_t m_tDateTime = 0;
    unsigned m_nCharsPerLine = 76;
    std::vector<CRecipient> m_recipients[3];
    std::vector<std::string> m_attachments;
    bool m_bFormatted = false;
    bool m_bFirstStep = true;
    bool m_bPartsComplete = true;
};

// A header field value on one line: CR and LF become blanks, so a value
// taken from the user cannot start header lines or commands of its own.
std::string oneLine(const std::string& text);
