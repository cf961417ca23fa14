// The tokenizer as the multi-file open uses it, and the icon directory's
// item equality.
#include "dialogs/PTokenizer.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> tokensOf(const char* text, const char* delimiters) {
    PTokenizer t(text, delimiters);
    std::vector<std::string> out;
    for (int i = 0; i < t.getCount(); ++i) out.push_back(t.getToken(i).str());
    return out;
}

TEST(Tokenizer, SplitsAtAnyDelimiterWithoutEmptyTokensBetweenARun) {
    using V = std::vector<std::string>;
    struct Case {
        const char* text;
        const char* delimiters;
        V tokens;
    } cases[] = {
        // A folder and two quoted names: the blank between them is a token.
        {R"(C:\Designs\ "a.tvx" "b.tvx")", "\"", V{R"(C:\Designs\ )", "a.tvx", " ", "b.tvx"}},
        {"\"a\"", "\"", V{"", "a"}},  // a leading delimiter gives an empty first token
        {"", ",", V{""}},
        {"a,,;b;", ",;", V{"a", "b"}},  // runs separate, trailing ones add nothing
        {"abc", ",", V{"abc"}},
        {",,,", ",", V{""}},
    };
    for (const Case& c : cases) EXPECT_EQ(tokensOf(c.text, c.delimiters), c.tokens) << c.text;
}

TEST(Tokenizer, ATokenOutsideTheCountIsEmpty) {
    PTokenizer t("a b", " ");
    ASSERT_EQ(t.getCount(), 2);
    EXPECT_EQ(t.getToken(-1).str(), "");
    EXPECT_EQ(t.getToken(2).str(), "");
    EXPECT_EQ(t.getToken(1).str(), "b");
}

TEST(IconDirItem, EqualOnlyWhenNameIndexAndPositionAgree) {
    const PIconDirItem a("Rose", 3, GPoint(10, 20));
    EXPECT_EQ(a, PIconDirItem("Rose", 3, GPoint(10, 20)));
    EXPECT_NE(a, PIconDirItem("Rose", 3, GPoint(10, 21)));
    EXPECT_NE(a, PIconDirItem("Rose", 4, GPoint(10, 20)));
    EXPECT_NE(a, PIconDirItem("Lily", 3, GPoint(10, 20)));
    PIconDirItem b;
    EXPECT_EQ(b.getName().str(), "");
    EXPECT_EQ(b.getIndex(), 0);
    b.setIndex(3);
    b.setPosition(GPoint(10, 20));
    EXPECT_NE(b, a);
}

}  // namespace
