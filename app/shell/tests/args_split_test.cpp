// Splitting the command line into arguments.
#include "shell/CommandLine.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
std::vector<std::string> split(const char* text) {
    PList<PString> args;
    splitCommandLine(text, args);
    std::vector<std::string> r;
    for (const auto& a : args) r.push_back(a.str());
    return r;
}

TEST(SplitCommandLine, Cases) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"prog.exe", {"prog.exe"}},
        // A program installed in a folder with blanks: its quoted path is one argument.
        {"\"C:\\Program Files\\Vanth\\prog.exe\" design.tvx", {"\"C:\\Program Files\\Vanth\\prog.exe\"", "design.tvx"}},
        // Two blanks give no empty argument; trailing blanks add nothing.
        {"prog.exe  a.tvx", {"prog.exe", "a.tvx"}},
        {"prog.exe a.tvx   ", {"prog.exe", "a.tvx"}},
        // Leading blanks make no empty first argument that would stand for the program.
        {"  prog.exe a.tvx", {"prog.exe", "a.tvx"}},
        // Blanks after a closing quote are skipped.
        {"\"a b\"   c", {"\"a b\"", "c"}},
        // A closing quote that ends the text ends the scan.
        {"prog \"x y\"", {"prog", "\"x y\""}},
        // An unclosed quote makes the rest of the text one argument.
        {"prog \"unclosed arg  here", {"prog", "\"unclosed arg  here"}},
        // A closing quote followed by another character ends its argument there.
        {"\"a b\"c d", {"\"a b\"", "c", "d"}},
        // A quote inside a word opens quoting there.
        {"/opt=\"x y\" z", {"/opt=\"x y\"", "z"}},
        // An empty quoted argument is kept with its quotes.
        {"prog \"\" b", {"prog", "\"\"", "b"}},
        // Only the blank separates: tabs belong to the argument.
        {"a\tb c", {"a\tb", "c"}},
    };
    for (const auto& c : cases) EXPECT_EQ(split(c.text), c.args) << "[" << c.text << "]";
}

TEST(SplitCommandLine, AppendsToTheList) {
    PList<PString> args;
    args.add("first");
    splitCommandLine("x y", args);
    ASSERT_EQ(args.length(), 3);
    EXPECT_EQ(args[0], PString("first"));
    EXPECT_EQ(args[2], PString("y"));
}

TEST(SplitCommandLine, TheSystemCommandLineStartsWithThisProgram) {
    PList<PString> args;
    splitCommandLine(systemCommandLine(), args);
    ASSERT_GE(args.length(), 1);
    EXPECT_NE(args[0].find("shell_tests"), -1) << args[0].str();
}
}  // namespace
