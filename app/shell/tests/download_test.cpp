// The download service's pieces: the manifest reader's line and key rules,
// META attributes as HTML writes them, where targets may go, and single
// downloads from a loopback HTTPS service (refusals, denied transfers split
// over reads, redirects, untrusted certificates), none leaving a partial file.
#include "shell/CIni.h"
#include "shell/HTMLMetaTags.h"
#include "shell/OrderDownload.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/FileText.h"
#include "testing/platform/LoopbackPeer.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Binary mode keeps CR and LF as the caller gives them, and text already in the file is replaced.
// The stream is a temporary that closes at the end of the statement, so another process can read
// the whole text as soon as the call returns.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

// Each case is one manifest text and one lookup in it. The cases that give -1 matter as much as
// the others: a line that breaks the rules has to make the key absent, not give it a trimmed or
// guessed value.
TEST(CIni, OnlyCrLfEndsLinesAndOneBlankEachSideOfTheEqualsGoes) {
    struct Case {
        std::string text, section, key;
        // What GetString returns: 0 when the key is there, -1 when it is not. The value is
        // compared only for 0, so an empty value with 0 means a key that is present but empty.
        int found;
        std::string value;
    } cases[] = {
        {"[1]\r\naction=DISPLAY\r\n", "1", "action", 0, "DISPLAY"},
        {"[1]\naction=DISPLAY\n", "1", "action", -1, ""},  // LF only: one line
        {"[1]\r\naction = RUN\r\n", "1", "action", 0, "RUN"},
        {"[1]\r\naction  =  RUN\r\n", "1", "action", -1, ""},  // two blanks: not the key
        {"[1]\r\n# note\r\n\r\n  file=a b\r\n", "1", "file", 0, "a b"},
        {"[1]\r\nx\r\nfile=a\r\n", "1", "file", -1, ""},  // a line without '=' ends the section
        {"[1]\r\nfile=\r\n", "1", "file", 0, ""},         // an empty value
        {"[1]\r\nf=\r\n", "1", "f", -1, ""},              // shorter than 3: no key line
        {"[1]\r\nfile=a\r\n[2]\r\ntarget=b\r\n", "1", "target", -1, ""},
        {"[1]\r\nfile=a\r\n[2]\r\ntarget=b", "2", "target", 0, "b"},  // no line end at the end
        {"[a]\r\nk=1\r", "a", "k", 0, "1\r"},                         // a CR as the last byte stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new reader for each case, so that no section of an earlier text can answer a lookup in
        // a later one.
        CIni ini;
        ini.LoadText(c.text);
        PString value;
        EXPECT_EQ(ini.GetString(c.section.c_str(), c.key.c_str(), value), c.found);
        if (c.found == 0) {
            EXPECT_EQ(value.str(), c.value);
        }
    }
    CIni ini;
    // The equals sign takes one of the two blanks with it. Reading the number skips the other and
    // stops at the x, which gives -12. A value without digits, such as abc, still counts as found
    // and gives 0; only a missing section or key gives -1.
    ini.LoadText("[NumberOfItems]\r\nnumber=  -12x\r\n[n]\r\nnumber=abc\r\n");
    int n = 5;
    EXPECT_EQ(ini.GetInt("NumberOfItems", "number", n), 0);
    EXPECT_EQ(n, -12);
    EXPECT_EQ(ini.GetInt("n", "number", n), 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(ini.GetInt("missing", "number", n), -1);
    // The answer to the message box has to be in place before the load that shows it.
    platform::automation::expectMessageBox("can't be opened for reading", IDOK);
    EXPECT_EQ(ini.Load("/nonexistent/folder/ORD.tmp"), -1);
    // A pipe is refused at once, not waited on for a writer.
    TempDir dir;
    const std::string pipe = (dir.path / "ORD.tmp").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    platform::automation::expectMessageBox("can't be opened for reading", IDOK);
    // The load runs on a thread of its own, so that one that blocks on the pipe fails the test
    // after two seconds and does not hang it.
    auto loaded = std::async(std::launch::async, [&] { return CIni().Load(PString(pipe)); });
    if (loaded.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
        // This failure does not end the test, because the blocked thread still has to be let go.
        // Opening and closing the write end wakes a reader that waits in open and gives it an end
        // of file; without that, the get below would never return.
        ADD_FAILURE() << "the load waits on the pipe";
        ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
    }
    EXPECT_EQ(loaded.get(), -1);
}

// An attribute counts only where HTML would see one: the text name= inside a quoted content value
// is not found. A quote that is never closed runs to the end of the text, so its value keeps the
// final bracket.
TEST(HTMLMetaTags, AttributesAreReadAsHtmlWritesThem) {
    struct Case {
        std::string html, name;
        // Here 1 means found and 0 not found, unlike the 0 and -1 of CIni.
        int found;
        std::string value;
    } cases[] = {
        {"<META name=\"OrderStatus\" content=\"Ready\">", "content", 1, "Ready"},
        {"<meta NAME=OrderID CONTENT=77>", "name", 1, "OrderID"},
        {"<meta name = \"OrderID\" content = '77'>", "content", 1, "77"},
        {"<meta content=\"username\" name=\"x\">", "name", 1, "x"},
        {"<meta content=\"name=evil\">", "name", 0, ""},
        {"<meta http-equiv=\"refresh\" content=\"0\">", "name", 0, ""},
        {"<meta name=\"a b\" content=\"Ready now\">", "content", 1, "Ready now"},
        {"<meta name=\"unterminated>", "name", 1, "unterminated>"},
        {"<meta name>", "name", 1, ""},
    };
    for (const Case& c : cases) {
        // The starting text shows that a found attribute without a value really sets the result to
        // empty: for <meta name> a value left alone would still read "untouched".
        PString value = "untouched";
        EXPECT_EQ(getMetaAttribute(c.html.c_str(), c.name.c_str(), value), c.found) << c.html;
        if (c.found) {
            EXPECT_EQ(value.str(), c.value) << c.html;
        }
    }
    // A tag set twice keeps the later value. Lookup tells upper from lower case, although
    // attribute names in the markup above are matched in either case.
    CHTMLMetaTags tags;
    tags.SetTag("OrderID", "1");
    tags.SetTag("OrderID", "2");
    PString v;
    EXPECT_EQ(tags.Lookup("OrderID", v), 1);
    EXPECT_EQ(v.str(), "2");
    EXPECT_EQ(tags.Lookup("orderid", v), 0);
}

// A keyword is replaced by its folder only as the first part of the target. With transfer set,
// just a forward slash ends the keyword, so fontPath\sub\rose.fnt stays below /prog/; without it
// the backslash does too, and the file goes to /data/Fonts/sub. Parent steps are judged by where
// they end: sub\..\x is /prog/x and allowed, while sub\..\..\x climbs out and is refused, as are
// absolute paths, drive letters and an empty target.
TEST(OrderTargets, KeywordsPickTheFolderAndNothingLeavesIt) {
    FolderMap map{{"startupPath", "/prog/"}, {"fontPath", "/data/Fonts"}, {"designPath", ""}};
    struct Case {
        std::string target;
        bool transfer, ok;
        std::string path;
    } cases[] = {
        {"fontPath/rose.fnt", true, true, "/data/Fonts/rose.fnt"},
        {"fontPath\\sub\\rose.fnt", true, true, "/prog/fontPath/sub/rose.fnt"},
        {"fontPath\\sub\\rose.fnt", false, true, "/data/Fonts/sub/rose.fnt"},
        {"update.exe", false, true, "/prog/update.exe"},
        {"Help\\new.htm", true, true, "/prog/Help/new.htm"},
        {"..\\..\\etc\\passwd", true, false, ""},
        {"fontPath\\..\\..\\x", false, false, ""},
        {"sub\\..\\..\\x", true, false, ""},
        {"sub\\..\\x", true, true, "/prog/x"},
        {"\\windows\\x.dll", true, false, ""},
        {"/etc/x", true, false, ""},
        {"C:\\x.exe", false, false, ""},
        {"", true, false, ""},
    };
    for (const Case& c : cases) {
        PString path;
        EXPECT_EQ(resolveTarget(c.target.c_str(), c.transfer, "/prog/", map, path), c.ok) << c.target;
        if (c.ok) {
            EXPECT_EQ(path.str(), c.path) << c.target;
        }
    }
    // Blanks, ampersands, equals signs and backslashes are encoded, so a value put into a query
    // stays one value and cannot add a parameter of its own.
    EXPECT_EQ(percentEncode("77").str(), "77");
    EXPECT_EQ(percentEncode("7 7&x=..\\y").str(), "7%207%26x%3D..%5Cy");
}

namespace {

// A loopback download service and the program configured to use it.
struct Service {
    // The order matters: the routes file exists before the peer is given its name, the peer must
    // run before its port is known, and the program needs that port and the authority's file in
    // its settings when it starts.
    Service() : ca(caDir.str()) {
        writeFile(routes(), "");
        peer =
            std::make_unique<LoopbackPeer>("https_peer.py",
                                           std::vector<std::string>{"--routes", routes(), "--out", dir.str(), "--cert",
                                                                    ca.serverCert(), "--key", ca.serverKey()},
                                           dir.file("port"));
        // The base ends in the question mark, so the name appended to it is the whole query, and
        // route() writes the same path and name.
        base = "https://127.0.0.1:" + std::to_string(peer->port()) + "/eVorWeb/download.asp?";
        program = std::make_unique<apptest::StartedMainApp>("[Online Services]\r\nDownloadBase=" + base +
                                                            "\r\nTrustedCertificates=" + ca.caFile() + "\r\n");
    }
    std::string routes() const { return dir.file("routes.txt"); }
    // The answer to base + name.
    void route(const std::string& name, int status, const std::string& body, const std::string& mode = "plain") {
        // The counter is shared by all calls, so each route has a body file of its own and a later
        // route cannot change the answer of an earlier one.
        static int n = 0;
        std::string file = dir.file("body" + std::to_string(++n));
        writeFile(file, body);
        // Routes are added while the peer is already running, one line of tab-separated fields
        // each, appended so that earlier ones stay. The body is written first, so a route does not
        // name a file that is not there yet.
        std::ofstream(routes(), std::ios::app)
            << "/eVorWeb/download.asp?" << name << "\t" << status << "\t" << file << "\t" << mode << "\n";
    }
    // Members are built in this order and destroyed in reverse: the authority needs its folder
    // first, and the program and the peer go before the folders they use. Downloads go to target,
    // apart from the peer's files, so that listing it shows only what they left.
    TempDir dir, caDir, target;
    TestAuthority ca;
    std::unique_ptr<LoopbackPeer> peer;
    std::string base;
    std::unique_ptr<apptest::StartedMainApp> program;
};

}  // namespace

// downloadFile returns 1 for a complete file and 0 for a failure, which it also reports in a
// message box; each box is therefore scripted just before the call that shows it.
TEST(DownloadFile, AnswersOfTheServiceLandCompleteOrNotAtAll) {
    Service s;
    s.route("ok.bin", 200, std::string(3000, 'q'));
    s.route("missing", 404, "");
    s.route("denied", 200, "Transfer Is Denied", "split");
    // This body begins with the words of the refusal but goes on, so it is ordinary data and must
    // be saved whole.
    s.route("longer", 200, "Transfer Is Denied, and more data");
    s.route("moved", 302, "",
            "redirect:https://127.0.0.1:" + std::to_string(s.peer->port()) + "/eVorWeb/download.asp?ok.bin");
    s.route("away", 302, "", "redirect:https://localhost:" + std::to_string(s.peer->port()) + "/x");
    std::string out = s.target.file("out.bin");

    EXPECT_EQ(downloadFile((s.base + "ok.bin").c_str(), out.c_str()), 1);
    EXPECT_EQ(readFile(out), std::string(3000, 'q'));
    EXPECT_EQ(downloadFile((s.base + "moved").c_str(), s.target.file("moved.bin").c_str()), 1);
    EXPECT_EQ(readFile(s.target.file("moved.bin")), std::string(3000, 'q'));
    EXPECT_EQ(downloadFile((s.base + "longer").c_str(), s.target.file("longer.bin").c_str()), 1);
    EXPECT_EQ(readFile(s.target.file("longer.bin")), "Transfer Is Denied, and more data");

    platform::automation::expectMessageBox("HTTP Error Code: 404", IDOK);
    EXPECT_EQ(downloadFile((s.base + "missing").c_str(), s.target.file("missing").c_str()), 0);
    platform::automation::expectMessageBox("Transfer Denied by Server", IDOK);
    EXPECT_EQ(downloadFile((s.base + "denied").c_str(), s.target.file("denied").c_str()), 0);
    platform::automation::expectMessageBox("may not go", IDOK);
    EXPECT_EQ(downloadFile((s.base + "away").c_str(), s.target.file("away").c_str()), 0);
    // Another host than the service's is never asked.
    platform::automation::expectMessageBox("while downloading a file", IDOK);
    EXPECT_EQ(downloadFile("https://localhost:1/eVorWeb/download.asp?ok.bin", s.target.file("other").c_str()), 0);
    // A copy that cannot be made is a failure too.
    platform::automation::expectMessageBox("while downloading a file:\nok.bin", IDOK);
    EXPECT_EQ(downloadFile((s.base + "ok.bin").c_str(), s.target.file("no/such/folder/x").c_str()), 0);
    // Five failed calls stand among the three good ones, so only the three good files may remain.
    // The names are sorted because a directory is listed in no fixed order.
    std::vector<std::string> left;
    for (auto& e : std::filesystem::directory_iterator(s.target.path)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"longer.bin", "moved.bin", "out.bin"}));

    // However the answer reaches the client, read by read, only the whole
    // refusal is one; every byte of anything else is kept.
    struct Body {
        std::string text;
        int denied;
    } bodies[] = {
        {"Transfer Is Denied", 1},  {"Transfer Is Denied, and more data", 0},
        {"Transfer Is Denie", 0},   {"Transfer Is DeniedX", 0},
        {"xTransfer Is Denied", 0}, {"", 0},
    };
    for (const Body& b : bodies) {
        // The refusal is 18 characters long, so 17 is the largest piece that still splits it, into
        // 17 and 1. The other sizes put the breaks elsewhere.
        for (size_t piece = 1; piece <= 17; ++piece) {
            SCOPED_TRACE(b.text + " in reads of " + std::to_string(piece));
            size_t at = 0;
            std::ostringstream copy;
            int denied = copyServiceAnswer(
                [&](char* buffer, size_t size) {
                    // Hands out at most one piece, never more than the buffer holds or the text
                    // has left. With pieces of 7 the refusal arrives as 7, 7 and 4 bytes, and then
                    // 0 marks the end.
                    size_t n = std::min({piece, size, b.text.size() - at});
                    b.text.copy(buffer, n, at);
                    at += n;
                    return n;
                },
                copy);
            EXPECT_EQ(denied, b.denied);
            // The refusal itself is copied out too, so the return value is the only sign of it and
            // the caller has to discard what was written.
            EXPECT_EQ(copy.str(), b.text);
        }
    }
}

// The peer shows a certificate that the authority in the program's settings does not vouch for.
// The set-up is written out here because Service starts its peer with the trusted one.
TEST(DownloadFile, AServerWithAnUntrustedCertificateIsRefused) {
    TempDir dir, caDir;
    TestAuthority ca(caDir.str());
    writeFile(dir.file("routes.txt"), "");
    LoopbackPeer peer("https_peer.py",
                      {"--routes", dir.file("routes.txt"), "--out", dir.str(), "--cert", ca.untrustedCert(), "--key",
                       ca.untrustedKey()},
                      dir.file("port"));
    std::string base = "https://127.0.0.1:" + std::to_string(peer.port()) + "/eVorWeb/download.asp?";
    apptest::StartedMainApp program("[Online Services]\r\nDownloadBase=" + base +
                                    "\r\nTrustedCertificates=" + ca.caFile() + "\r\n");
    platform::automation::expectMessageBox("certificate is not trusted", IDOK);
    EXPECT_EQ(downloadFile((base + "x").c_str(), dir.file("x").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("x")));
    // The connection ends at the certificate check, before a request is sent, so the peer has none
    // to record in its output folder.
    EXPECT_FALSE(std::filesystem::exists(dir.file("requests.txt")));
}
