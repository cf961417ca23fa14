/*
 * Fetches an address with libcurl and hands back the whole answer in memory, from which
 * CHttpFile::Read then copies pieces. OpenURL makes a new curl handle for each hop, lets collect
 * gather the body up to the size limit, and either returns the answer or goes on to a redirect
 * target that the session's filter accepts. Failures leave as CInternetException pointers whose
 * code GetErrorMessage turns into text. libcurl is loaded and set up once, before the first
 * request.
 */
#include "mfc/CInternetSession.h"
#include "core/LazyLibrary.h"
#include "win32/windows.h"
#include <cstdio>
#include <cstring>
#include <curl/curl.h>

namespace {
// Passed through libcurl to collect; tooLarge lets OpenURL tell an oversized body from other
// failures.
struct Answer {
    std::string body;
    size_t limit;
    bool tooLarge = false;
};

// Returning fewer bytes than were offered makes libcurl abort the transfer. With a limit of 100
// and 90 bytes held, a piece of 16 is refused, while one of 10 just fits.
size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* a = static_cast<Answer*>(user);
    size_t n = size * count;
    if (a->body.size() + n > a->limit) {
        a->tooLarge = true;
        return 0;
    }
    a->body.append(data, n);
    return n;
}

platform::LazyLibrary& curlLibrary() {
    static platform::LazyLibrary library(CURL_SONAME);
    return library;
}
#define CURL_CALL(name) PLATFORM_LAZY_FUNCTION(curlLibrary(), name)

// Whether libcurl is there and set up; asked before each request, answered
// once (its set-up is not safe to run twice at once).
bool curlReady() {
    // A local static is initialised once even when threads arrive together. The result is kept, so
    // a failed set-up is not tried again.
    static const bool ready = [] {
        return curlLibrary().available() && CURL_CALL(curl_global_init)(CURL_GLOBAL_DEFAULT) == 0;
    }();
    return ready;
}
}  // namespace

BOOL CInternetException::GetErrorMessage(char* buffer, UINT size) const {
    if (!buffer || !size) return FALSE;
    const char* text = "The internet operation failed.";
    switch (m_dwError) {
    case ERROR_INTERNET_TIMEOUT: text = "The operation timed out."; break;
    case ERROR_INTERNET_NAME_NOT_RESOLVED: text = "The server name could not be resolved."; break;
    case ERROR_INTERNET_CANNOT_CONNECT: text = "The attempt to connect to the server failed."; break;
    case ERROR_INTERNET_SEC_CERT_INVALID: text = "The server's certificate is not trusted."; break;
    case ERROR_INTERNET_REDIRECT_REFUSED: text = "The server sent the request somewhere it may not go."; break;
    case ERROR_INTERNET_TOO_LARGE: text = "The server's answer is too large."; break;
    }
    // Cuts the text to fit and always ends it with a null: a size of 4 leaves "The".
    std::snprintf(buffer, size, "%s", text);
    return TRUE;
}

BOOL CHttpFile::QueryInfo(DWORD level, DWORD& value) const {
    // Other queries return FALSE and leave value untouched.
    if (level != (HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER)) return FALSE;
    value = status_;
    return TRUE;
}

UINT CHttpFile::Read(void* buffer, UINT count) {
    // Limited to what is left: with 10 bytes in the body and 8 read, a request for 5 gives 2, and
    // the next gives 0.
    size_t n = std::min<size_t>(count, body_.size() - pos_);
    if (n) std::memcpy(buffer, body_.data() + pos_, n);
    pos_ += n;
    return static_cast<UINT>(n);
}

CInternetSession::CInternetSession(LPCTSTR agent, DWORD context, DWORD accessType) {
    (void)agent;
    (void)context;
    (void)accessType;
}

CInternetSession::~CInternetSession() = default;

std::unique_ptr<CHttpFile> CInternetSession::OpenURL(LPCTSTR url, DWORD context, DWORD flags, LPCTSTR headers,
                                                     DWORD headersLength) {
    (void)context;
    (void)flags;
    (void)headers;
    (void)headersLength;
    if (!url || !curlReady()) throw new CInternetException(ERROR_INTERNET_CANNOT_CONNECT);
    std::string current = url;
    // Redirects are followed here, one by one, so that each target is checked.
    for (int hop = 0; hop < 10; ++hop) {
        CURL* curl = CURL_CALL(curl_easy_init)();
        if (!curl) throw new CInternetException(ERROR_INTERNET_CANNOT_CONNECT);
        // Fresh for each hop, so the body of a redirect neither reaches the caller nor counts
        // toward the next limit.
        Answer answer{std::string(), maxAnswer_};
        CURL_CALL(curl_easy_setopt)(curl, CURLOPT_URL, current.c_str());
        // A redirect target comes from the server and could name another scheme, such as file.
        CURL_CALL(curl_easy_setopt)(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        CURL_CALL(curl_easy_setopt)(curl, CURLOPT_FOLLOWLOCATION, 0L);
        CURL_CALL(curl_easy_setopt)(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 requires the certificate to match the host name, not just to be valid.
        CURL_CALL(curl_easy_setopt)(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caFile_.empty()) CURL_CALL(curl_easy_setopt)(curl, CURLOPT_CAINFO, caFile_.c_str());
        CURL_CALL(curl_easy_setopt)(curl, CURLOPT_CONNECTTIMEOUT_MS, connectMs_);
        // The time limits apply to each hop separately.
        CURL_CALL(curl_easy_setopt)(curl, CURLOPT_TIMEOUT_MS, totalMs_);
        // Keeps libcurl from using signals for time-outs, which would disturb a program with
        // several threads.
        CURL_CALL(curl_easy_setopt)(curl, CURLOPT_NOSIGNAL, 1L);
        CURL_CALL(curl_easy_setopt)(curl, CURLOPT_WRITEFUNCTION, &collect);
        CURL_CALL(curl_easy_setopt)(curl, CURLOPT_WRITEDATA, &answer);
        CURLcode rc = CURL_CALL(curl_easy_perform)(curl);
        long status = 0;
        char* location = nullptr;
        CURL_CALL(curl_easy_getinfo)(curl, CURLINFO_RESPONSE_CODE, &status);
        CURL_CALL(curl_easy_getinfo)(curl, CURLINFO_REDIRECT_URL, &location);
        // Copied now because the string belongs to the curl handle and goes away with the cleanup
        // below.
        std::string next = location ? location : "";
        CURL_CALL(curl_easy_cleanup)(curl);
        if (rc != CURLE_OK) {
            DWORD error = ERROR_INTERNET_CANNOT_CONNECT;
            // Tested first: an aborted write has its own curl code, which would otherwise end up
            // as a connection error.
            if (answer.tooLarge)
                error = ERROR_INTERNET_TOO_LARGE;
            else if (rc == CURLE_OPERATION_TIMEDOUT)
                error = ERROR_INTERNET_TIMEOUT;
            else if (rc == CURLE_COULDNT_RESOLVE_HOST)
                error = ERROR_INTERNET_NAME_NOT_RESOLVED;
            else if (rc == CURLE_PEER_FAILED_VERIFICATION || rc == CURLE_SSL_CACERT_BADFILE ||
                     rc == CURLE_SSL_CONNECT_ERROR)
                error = ERROR_INTERNET_SEC_CERT_INVALID;
            throw new CInternetException(error);
        }
        // A 3xx answer without a target, such as 304, is returned like any other.
        if (status >= 300 && status < 400 && !next.empty()) {
            // The filter sees the target before any request goes to it. The curl handle is already
            // freed, so throwing here leaks nothing.
            if (allowRedirect_ && !allowRedirect_(next)) throw new CInternetException(ERROR_INTERNET_REDIRECT_REFUSED);
            current = next;
            continue;
        }
        // HTTP errors such as 404 arrive here too and do not throw; callers must check the status
        // code.
        return std::make_unique<CHttpFile>(static_cast<DWORD>(status), std::move(answer.body), current);
    }
    throw new CInternetException(ERROR_INTERNET_REDIRECT_REFUSED);
}
