/*
 * Collects addresses, texts and attachment paths, then turns them into a header string and a body
 * string. BuildMessage does this in one call and BuildStep over several, and m_bFormatted keeps
 * both from building again once the body is finished. Both write the header first and leave the
 * body to virtual hooks, which a derived message can replace.
 */
#include "mordrel/MailMessage.h"
#include <ctime>

namespace {
const char kMailerTag[] = "Mordrel Report Mailer";
}  // namespace

std::string oneLine(const std::string& text) {
    std::string r = text;
    for (char& c : r)
        if (c == '\r' || c == '\n') c = ' ';
    return r;
}

CMailMessage::CMailMessage() : m_sMailerTag(kMailerTag) {}

bool CMailMessage::AddAddressList(const std::string& list, int kind) {
    if (list.empty()) return false;
    size_t start = 0;
    // The loop runs one past the last character, so the end of the list closes the last piece as a
    // ';' does. In "N <a>;b" the ';' at 5 yields the piece "N <a>", giving address "a" and name "N
    // " with its blank; i = 7 then yields "b" without a name.
    for (size_t i = 0; i <= list.size(); ++i) {
        if (i < list.size() && list[i] != ';') continue;
        std::string piece = list.substr(start, i - start);
        start = i + 1;
        size_t lt = piece.find('<');
        if (lt == std::string::npos) {
            AddRecipientEntry(piece, std::string(), kind);
            continue;
        }
        size_t gt = piece.find('>');
        if (gt == std::string::npos || gt < lt) return false;
        AddRecipientEntry(piece.substr(lt + 1, gt - lt - 1), piece.substr(0, lt), kind);
    }
    return true;
}

bool CMailMessage::AddRecipientEntry(const std::string& address, const std::string& name, int kind) {
    if (kind >= TO && kind <= BCC) m_recipients[kind].push_back(CRecipient{address, name});
    return true;
}

int CMailMessage::RecipientCount(int kind) const {
    return kind >= TO && kind <= BCC ? static_cast<int>(m_recipients[kind].size()) : 0;
}

bool CMailMessage::RecipientAt(std::string& address, std::string& name, int index, int kind) const {
    if (kind < TO || kind > BCC || index < 0 || index >= RecipientCount(kind)) return false;
    address = m_recipients[kind][static_cast<size_t>(index)].m_sEmailAddress;
    name = m_recipients[kind][static_cast<size_t>(index)].m_sFriendlyName;
    return true;
}

bool CMailMessage::AddAttachmentPath(const std::string& path) {
    if (path.empty()) return false;
    m_attachments.push_back(path);
    return true;
}

void CMailMessage::BuildMessage() {
    if (m_bFormatted) return;
    ClearHeader();
    WriteHeader();
    CloseHeader();
    FinishBody();
    m_bFormatted = true;
}

// The call that finds no part left is the one that ends the body, and it returns false. A MIME
// message with a text and two attachments returns true four times, once for the start and once for
// each of three parts, as StepCount says; the fifth call finishes it.
bool CMailMessage::BuildStep() {
    if (m_bFormatted) return false;
    if (m_bFirstStep) {
        ClearHeader();
        WriteHeader();
        CloseHeader();
        BeginBodyStep();
        m_bFirstStep = false;
        return true;
    }
    if (NextPartStep()) return true;
    EndBodyStep();
    m_bFormatted = true;
    return false;
}

float CMailMessage::BodySizeMegabytes() const {
    if (!m_bFormatted) return -1.0f;
    return static_cast<float>(m_sBody.size()) / 1048576.0f;
}

// The kind is used as an index unchecked, so callers must pass TO, CC or BCC.
std::string CMailMessage::RecipientHeader(int kind) const {
    std::string r;
    for (size_t i = 0; i < m_recipients[kind].size(); ++i) {
        if (i) r += ",";
        r += m_recipients[kind][i].m_sFriendlyName + "<" + m_recipients[kind][i].m_sEmailAddress + ">";
    }
    return r;
}

void CMailMessage::WriteHeader() {
    AddHeaderLine("From: " + oneLine(m_sFrom));
    AddHeaderLine("To: " + oneLine(RecipientHeader(TO)));
    // Bcc recipients get no header line, so the header text does not reveal them.
    AddHeaderLine("Cc: " + oneLine(RecipientHeader(CC)));
    m_tDateTime = static_cast<int64_t>(std::time(nullptr));
    std::string date;
    std::time_t t = static_cast<std::time_t>(m_tDateTime);
    std::tm local{};
    char buf[128];
    // When the time cannot be converted or formatted, the date stays empty and the line is written
    // without a value.
    if (localtime_r(&t, &local) && std::strftime(buf, sizeof buf, "%a, %d %b %y %H:%M:%S %Z", &local) > 0) date = buf;
    AddHeaderLine("Date: " + date);
    AddHeaderLine("Subject: " + oneLine(m_sSubject));
    AddHeaderLine("X-Mailer: " + m_sMailerTag);
}

void CMailMessage::FinishBody() {
    if (m_sBody.size() < 2 || m_sBody.compare(m_sBody.size() - 2, 2, "\r\n") != 0) m_sBody += "\r\n";
}

void CMailMessage::CloseHeader() { m_sHeader += "\r\n"; }
void CMailMessage::ClearHeader() { m_sHeader.clear(); }
void CMailMessage::BeginBodyStep() { FinishBody(); }
bool CMailMessage::NextPartStep() { return false; }
void CMailMessage::EndBodyStep() {}
void CMailMessage::AddHeaderLine(const std::string& line) { m_sHeader += line + "\r\n"; }
