// Pages of the online services window: parsed as the browser control gives
// them to the window, every META element's name and content read. Nothing
// may crash or run away.
#include "browser/HtmlDocument.h"
#include "shell/HTMLMetaTags.h"
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::browser::HtmlDocument doc(std::string(reinterpret_cast<const char*>(data), size), 2000);
    CHTMLMetaTags tags;
    for (const auto& e : doc.all()) {
        if (e.tagName != "META") continue;
        PString name, content;
        if (getMetaAttribute(e.outerHtml.c_str(), "name", name) &&
            getMetaAttribute(e.outerHtml.c_str(), "content", content))
            tags.SetTag(name, content);
    }
    // The attribute reader alone, on the raw text as one tag.
    PString v;
    getMetaAttribute(PString(std::string(reinterpret_cast<const char*>(data), size)), "content", v);
    return 0;
}
