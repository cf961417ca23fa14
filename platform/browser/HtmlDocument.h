// A page as the web browser control gives it to its host: the HTML text
// parsed (libxml2's HTML parser, forgiving as browsers are, never fetching
// anything) into its elements in document order, each with its tag name in
// capitals and its outer HTML.
#pragma once
#include <string>
#include <vector>

namespace platform::browser {

struct HtmlElement {
    std::string tagName;    // "META", "BODY" ...
    std::string outerHtml;  // the element as HTML text
};

class HtmlDocument {
public:
    HtmlDocument() = default;
    // Parses the text; a text that is no HTML gives a document without
    // elements. Bounded: at most maxElements are kept.
    explicit HtmlDocument(const std::string& html, size_t maxElements = 100000);
    // The "all" collection.
    const std::vector<HtmlElement>& all() const { return elements_; }

private:
    std::vector<HtmlElement> elements_;
};

}  // namespace platform::browser
