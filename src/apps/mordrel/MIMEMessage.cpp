/*
 * Builds a multipart body in the order preamble, text part, attachments, closing delimiter. The
 * one-call and the stepwise build share three private steps: StartBody turns the plain body and
 * the attachment paths into parts, AppendNextPart has the matching agent write the part at
 * m_cursor, and CloseBody ends the last part. FinishBody runs them in one go, the step overrides
 * one call at a time. The agents sit in one shared manager behind a lock.
 */
#include "mordrel/MIMEMessage.h"
#include "core/platform.h"

namespace {
const char kBoundary[] = "Mordrel_Part_Qx7Lm2Vd9Rk4Tz8Wb";
static_assert(sizeof kBoundary - 1 == 30, "the part boundary has 30 characters");

std::string trim(const std::string& s) {
    const char* blank = " \t\r\n";
    size_t b = s.find_first_not_of(blank);
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(blank);
    return s.substr(b, e - b + 1);
}

// A boundary delimiter counts only at the start of a line, so the body must end in CR LF before
// one is appended. Text that already does gets no second line end.
void endLine(std::string& body) {
    if (body.size() < 2 || body.compare(body.size() - 2, 2, "\r\n") != 0) body += "\r\n";
}
}  // namespace

void CMIMEMessage::CMIMETypeManager::Register(std::unique_ptr<CMIMEContentAgent> agent) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_agents.push_back(std::move(agent));
}

CMIMEContentAgent* CMIMEMessage::CMIMETypeManager::FindAgent(int contentType) {
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto& a : m_agents)
        if (a->HandlesType(contentType)) return a.get();
    return nullptr;
}

void CMIMEMessage::CMIMETypeManager::resetState() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_agents.clear();
}

CMIMEMessage::CMIMETypeManager& CMIMEMessage::TypeManager() { return platform::processState<CMIMETypeManager>(); }

CMIMEMessage::CMIMEMessage()
    : m_sNoMIMEText("This is a multi-part message in MIME format."),
      m_sPartBoundary(kBoundary),
      m_sMIMEContentType("multipart/mixed"),
      m_cursor(m_parts.end()) {
    RegisterAgent(std::make_unique<CTextPlain>(TEXT_PLAIN, LineWidth()));
    RegisterAgent(std::make_unique<CAppOctetStream>(APPLICATION_OCTETSTREAM));
}

bool CMIMEMessage::AddPart(const std::string& content, int contentType, const std::string& parameters, int encoding,
                           bool isPath) {
    CMIMEPart part{encoding, contentType, parameters, isPath, trim(content)};
    if (contentType == TEXT_PLAIN)
        m_parts.push_front(std::move(part));
    else
        m_parts.push_back(std::move(part));
    return true;
}

void CMIMEMessage::RegisterAgent(std::unique_ptr<CMIMEContentAgent> agent) {
    if (agent) TypeManager().Register(std::move(agent));
}

void CMIMEMessage::WriteHeader() {
    CMailMessage::WriteHeader();
    AddHeaderLine("MIME-Version: 1.0");
    // The boundary consists of letters, digits and underscores, so it can stand here without
    // quotes.
    AddHeaderLine("Content-Type: " + m_sMIMEContentType + "; boundary=" + m_sPartBoundary);
}

void CMIMEMessage::StartBody() {
    for (const std::string& path : AttachmentPaths()) AddPart(path, APPLICATION_OCTETSTREAM, "", BASE64, true);
    // The text is added after the attachments yet comes out first, because AddPart puts text at
    // the front. It must be stored as a part before the next line replaces m_sBody with the
    // preamble.
    if (!m_sBody.empty()) AddPart(m_sBody, TEXT_PLAIN, "", _7BIT, false);
    m_sBody = m_sNoMIMEText + "\r\n\r\n";
    // Set once the parts are in, since a text part put at the front would lie before a cursor
    // taken earlier.
    m_cursor = m_parts.begin();
}

void CMIMEMessage::CloseBody() {
    endLine(m_sBody);
    m_sBody += "--" + m_sPartBoundary + "--\r\n";
    CMailMessage::FinishBody();
}

bool CMIMEMessage::AppendNextPart() {
    if (m_cursor == m_parts.end()) return false;
    const CMIMEPart& part = *m_cursor++;
    CMIMEContentAgent* agent = TypeManager().FindAgent(part.m_nContentType);
    if (!agent) return true;
    // Taken before the line end and the delimiter go in, so that cutting back to it after a failed
    // write removes them too.
    size_t before = m_sBody.size();
    endLine(m_sBody);
    m_sBody += "--" + m_sPartBoundary + "\r\n";
    if (!agent->WritePart(part.m_sContent, part.m_sParameters, part.m_nEncoding, part.m_bPath, m_sBody)) {
        // No empty part: the message says it is incomplete instead.
        m_sBody.resize(before);
        m_bPartsComplete = false;
    }
    return true;
}

void CMIMEMessage::AppendAllParts() {
    m_cursor = m_parts.begin();
    while (AppendNextPart()) {
    }
}

void CMIMEMessage::FinishBody() {
    StartBody();
    AppendAllParts();
    CloseBody();
}

void CMIMEMessage::BeginBodyStep() { StartBody(); }
bool CMIMEMessage::NextPartStep() { return AppendNextPart(); }
void CMIMEMessage::EndBodyStep() { CloseBody(); }
