// A multipart/mixed MIME message: the text part first, then one Base64 part
// per attachment, written by the content agents of the shared type manager.
#pragma once
#include "mordrel/MIMEContentAgent.h"
#include "mordrel/MailMessage.h"
#include <list>
#include <memory>
#include <mutex>
#include <vector>

class CMIMEMessage : public CMailMessage {
public:
    enum ContentType { TEXT_PLAIN = 0, APPLICATION_OCTETSTREAM = 1 };
    enum Encoding { _7BIT = 0, BASE64 = 4 };

    struct CMIMEPart {
        int m_nEncoding;
        int m_nContentType;
        std::string m_sParameters;
        bool m_bPath;
        std::string m_sContent;
    };

    // The program's content agents, shared by every message; it owns them.
    class CMIMETypeManager {
    public:
        // Appends the agent (taking it over).
        void Register(std::unique_ptr<CMIMEContentAgent> agent);
        // The first agent in registration order handling the type; null if none.
        CMIMEContentAgent* FindAgent(int contentType);
        void resetState();

    private:
        std::mutex m_lock;
        std::vector<std::unique_ptr<CMIMEContentAgent>> m_agents;
    };

    CMIMEMessage();

    // Stores a part with its content trimmed; a text part goes first, any
    // other to the end.
    bool AddPart(const std::string& content, int contentType, const std::string& parameters, int encoding, bool isPath);
    // Hands an agent to the shared type manager; null is ignored.
    static void RegisterAgent(std::unique_ptr<CMIMEContentAgent> agent);
    static CMIMETypeManager& TypeManager();

    const std::string& Boundary() const { return m_sPartBoundary; }

protected:
    void WriteHeader() override;
    void FinishBody() override;
    void BeginBodyStep() override;
    bool NextPartStep() override;
    void EndBodyStep() override;
    // Writes every part in order.
    virtual void AppendAllParts();

private:
    void StartBody();
    void CloseBody();
    bool AppendNextPart();

    std::string m_sNoMIMEText;
    std::string m_sPartBoundary;
    std::string m_sMIMEContentType;
    std::list<CMIMEPart> m_parts;
    std::list<CMIMEPart>::iterator m_cursor;
};
