/*
 * Plays a navigation from pages held in memory: servePage stores HTML by address, and Navigate2
 * logs the address, parses the stored text and calls the host's events in turn, all before it
 * returns. The pages and the log are shared by every WebBrowser in the process.
 */
#include "browser/WebBrowser.h"
#include "core/platform.h"
#include <map>

namespace platform::browser {

namespace {
struct Pages {
    std::map<std::string, std::string> byUrl;
    std::vector<std::string> navigations;
};
Pages& pages() { return platform::processState<Pages>(); }
}  // namespace

void servePage(const std::string& url, const std::string& html) { pages().byUrl[url] = html; }
const std::vector<std::string>& navigations() { return pages().navigations; }

void WebBrowser::Navigate2(const std::string& url) {
    pages().navigations.push_back(url);
    platform::record("browser", "Navigate2", url);
    if (events_) events_->OnBeforeNavigate2(url);
    if (events_) events_->OnDownloadBegin();
    // Looked up only after the first two events, so a host may still serve the page from within
    // them.
    auto it = pages().byUrl.find(url);
    document_ = HtmlDocument(it == pages().byUrl.end() ? std::string() : it->second);
    url_ = url;
    navigated_ = true;
    if (events_) events_->OnProgressChange(100, 100);
    if (events_) events_->OnNavigateComplete2(url);
    if (events_) events_->OnDownloadComplete();
    if (events_) events_->OnDocumentComplete(url);
}

IDispatch* WebBrowser::External() {
    IDispatch* external = nullptr;
    if (handler_ && handler_->GetExternal(&external) != S_OK) return nullptr;
    return external;
}

}  // namespace platform::browser
