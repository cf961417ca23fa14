// Pages as the browser control hands them over: elements in document order
// with capital tag names and their own tags as HTML, forgiving of broken
// markup, bounded in size.
#include "browser/HtmlDocument.h"
#include <gtest/gtest.h>

using platform::browser::HtmlDocument;

TEST(HtmlDocument, ElementsComeInOrderWithTheirOwnTags) {
    HtmlDocument doc(
        "<html><head><meta name=\"OrderStatus\" content=\"Ready\"><META NAME=OrderID CONTENT=77></head>"
        "<body><p>text<meta name='late' content='x'></body></html>");
    std::vector<std::string> tags;
    for (const auto& e : doc.all()) tags.push_back(e.tagName);
    EXPECT_EQ(tags, (std::vector<std::string>{"HTML", "HEAD", "META", "META", "BODY", "P", "META"}));
    EXPECT_EQ(doc.all()[2].outerHtml, "<meta name=\"OrderStatus\" content=\"Ready\">");
    EXPECT_EQ(doc.all()[3].outerHtml, "<meta name=\"OrderID\" content=\"77\">");
    EXPECT_EQ(doc.all()[0].outerHtml, "<html></html>");  // children are not repeated
}

TEST(HtmlDocument, BrokenOrEmptyPagesGiveWhatCanBeRead) {
    EXPECT_TRUE(HtmlDocument("").all().empty());
    HtmlDocument broken("<meta name=\"a\" content=\"b\"<p><<<>");
    ASSERT_FALSE(broken.all().empty());
    EXPECT_EQ(broken.all()[0].tagName, "META");
    std::string many;
    for (int i = 0; i < 500; ++i) many += "<p>";
    EXPECT_EQ(HtmlDocument(many, 100).all().size(), 100u);
}
