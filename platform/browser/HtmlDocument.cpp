/*
 * Parses HTML text with libxml2 and flattens the tree into a list of elements, parents before
 * their children. The constructor owns the parsed tree only while collect copies names and tags
 * out of it, so the finished document holds plain strings and no libxml2 pointers.
 */
#include "browser/HtmlDocument.h"
#include <cctype>
#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/tree.h>

namespace platform::browser {

namespace {
void collect(htmlDocPtr doc, xmlNodePtr node, std::vector<HtmlElement>& out, size_t max) {
    for (xmlNodePtr n = node; n && out.size() < max; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        HtmlElement e;
        for (const xmlChar* c = n->name; c && *c; ++c) e.tagName += static_cast<char>(std::toupper(*c));
        if (xmlBufferPtr buf = xmlBufferCreate()) {
            // Only the element's own tag matters to its readers: the element
            // without its children keeps a huge page cheap.
            xmlNodePtr children = n->children;
            // The children must be hooked back right after the dump: the recursion below walks
            // them, and xmlFreeDoc frees only what is still linked.
            n->children = nullptr;
            htmlNodeDump(buf, doc, n);
            n->children = children;
            e.outerHtml.assign(reinterpret_cast<const char*>(xmlBufferContent(buf)),
                               static_cast<size_t>(xmlBufferLength(buf)));
            xmlBufferFree(buf);
            while (!e.outerHtml.empty() && (e.outerHtml.back() == '\n' || e.outerHtml.back() == '\r'))
                e.outerHtml.pop_back();
        }
        out.push_back(std::move(e));
        collect(doc, n->children, out, max);
    }
}
}  // namespace

HtmlDocument::HtmlDocument(const std::string& html, size_t maxElements) {
    // The 64 MiB bound also keeps the size within the int that htmlReadMemory takes.
    if (html.empty() || html.size() > (64u << 20)) return;
    htmlDocPtr doc = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "windows-1252",
                                    HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
                                        HTML_PARSE_NOIMPLIED | HTML_PARSE_COMPACT);
    if (!doc) return;
    // Starts at the first top-level node, not the root element: without implied html and body
    // tags, a fragment may have several siblings there.
    collect(doc, xmlDocGetRootElement(doc) ? doc->children : nullptr, elements_, maxElements);
    xmlFreeDoc(doc);
}

}  // namespace platform::browser
