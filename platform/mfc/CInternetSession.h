// Internet sessions over libcurl: an address is opened, its answer read in
// pieces. HTTPS certificates are checked against the system's authorities
// (or a given file); redirects are followed only where the session's filter
// allows; every answer is bounded in time and size.
#pragma once
#include "mfc/CString.h"
#include "mfc/mfc.h"
#include <functional>
#include <memory>
#include <string>

enum : DWORD {
    INTERNET_FLAG_RELOAD = 0x80000000,
    INTERNET_FLAG_TRANSFER_BINARY = 0x00000002,
    INTERNET_OPEN_TYPE_PRECONFIG = 0
};
enum : DWORD { HTTP_QUERY_STATUS_CODE = 19, HTTP_QUERY_FLAG_NUMBER = 0x20000000 };
// Errors of an internet exception.
enum : DWORD {
    ERROR_INTERNET_TIMEOUT = 12002,
    ERROR_INTERNET_NAME_NOT_RESOLVED = 12007,
    ERROR_INTERNET_CANNOT_CONNECT = 12029,
    ERROR_INTERNET_SEC_CERT_INVALID = 12045,
    ERROR_INTERNET_REDIRECT_REFUSED = 12010,
    ERROR_INTERNET_TOO_LARGE = 12004
};

class CInternetException : public CException {
public:
    explicit CInternetException(DWORD error) : m_dwError(error) {}
    BOOL GetErrorMessage(char* buffer, UINT size) const override;
    DWORD m_dwError;
};

// An opened address's answer.
class CHttpFile : public CObject {
public:
    CHttpFile(DWORD status, std::string body, std::string url)
        : status_(status), body_(std::move(body)), url_(std::move(url)) {}
    // HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER: the status code.
    BOOL QueryInfo(DWORD level, DWORD& value) const;
    BOOL QueryInfoStatusCode(DWORD& code) const {
        return QueryInfo(HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, code);
    }
    // The next bytes of the answer; 0 at its end.
    UINT Read(void* buffer, UINT count);
    void Close() {}
    // The address the answer finally came from (after redirects).
    CString GetFileURL() const { return CString(url_); }

private:
    DWORD status_;
    std::string body_;
    size_t pos_ = 0;
    std::string url_;
};

class CInternetSession : public CObject {
public:
    explicit CInternetSession(LPCTSTR agent = nullptr, DWORD context = 1,
                              DWORD accessType = INTERNET_OPEN_TYPE_PRECONFIG);
    ~CInternetSession() override;
    CInternetSession(const CInternetSession&) = delete;
    CInternetSession& operator=(const CInternetSession&) = delete;

    // Opens the address and reads its answer. Throws CInternetException when
    // it cannot be had (no connection, a certificate that is not trusted, a
    // refused redirect, a time-out, an answer over the size limit).
    std::unique_ptr<CHttpFile> OpenURL(LPCTSTR url, DWORD context = 1, DWORD flags = INTERNET_FLAG_TRANSFER_BINARY,
                                       LPCTSTR headers = nullptr, DWORD headersLength = 0);
    void Close() {}

    // Authorities that HTTPS servers' certificates must chain to; empty: the
    // system's.
    void SetTrustedCertificates(const std::string& caFile) { caFile_ = caFile; }
    // Which redirect targets may be followed (none refused while unset).
    void SetRedirectFilter(std::function<bool(const std::string& url)> allow) { allowRedirect_ = std::move(allow); }
    // Connection and whole-answer time-outs in milliseconds.
    void SetTimeouts(long connectMs, long totalMs) {
        connectMs_ = connectMs;
        totalMs_ = totalMs;
    }
    // The largest answer taken, in bytes.
    void SetMaxAnswer(size_t bytes) { maxAnswer_ = bytes; }

private:
    std::string caFile_;
    std::function<bool(const std::string&)> allowRedirect_;
    long connectMs_ = 30000;
    long totalMs_ = 300000;
    size_t maxAnswer_ = 256u << 20;
};
