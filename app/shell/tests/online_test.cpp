// The online services window and its order download against a loopback
// service: the notice, META tags that start an order only on the service's
// own pages, manifests whose items show, transfer into keyword folders, run
// only fetched programs after asking, and targets, redirects and answers that
// are refused without anything landing outside the program's folders.
#include "browser/WebBrowser.h"
#include "hestor/PTemporaryFileManager.h"
#include "shell/EServicesFrame.h"
#include "shell/EServicesView.h"
#include "shell/MainApp.h"
#include "shell/OrderDownload.h"
#include "testing/app/StartedMainApp.h"
#include "testing/platform/FileText.h"
#include "testing/platform/Golden.h"
#include "testing/platform/LoopbackPeer.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/launch.h"
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

using platform::automation::expectMessageBox;

namespace {

struct OnlineService {
    OnlineService() : ca(caDir.str()) {
        // Creates an empty routes file, so the path handed to the peer exists before any test adds
        // a route.
        std::ofstream(routes()) << "";
        peer =
            std::make_unique<LoopbackPeer>("https_peer.py",
                                           std::vector<std::string>{"--routes", routes(), "--out", dir.str(), "--cert",
                                                                    ca.serverCert(), "--key", ca.serverKey()},
                                           dir.file("port"));
        // The numeric address is deliberate: tests use "localhost" with the same port as the
        // foreign host, so the two origins differ in the host name alone.
        origin = "https://127.0.0.1:" + std::to_string(peer->port());
        base = origin + "/eVorWeb/download.asp?";
        // This folder is the workstation's FontPath, where a target such as "fontPath/rose.fnt"
        // must land, apart from the program's own folder.
        std::filesystem::create_directories(fonts.path);
        program = std::make_unique<apptest::StartedMainApp>(
            "[Online Services]\r\nDownloadBase=" + base + "\r\nHomePage=" + origin + "/home\r\nTrustedCertificates=" +
            ca.caFile() + "\r\n[Workstation Context]\r\nFontPath=" + fonts.str() + "\r\n");
    }
    std::string routes() const { return dir.file("routes.txt"); }
    // Adds one answer while the peer is already running. Each body gets a file of its own, body1,
    // body2 and so on, written and closed before the line naming it is appended. Tabs separate the
    // fields and a newline ends the line, so a name may contain neither. The name is written
    // undecoded, as the order would spell it.
    void route(const std::string& name, int status, const std::string& body, const std::string& mode = "plain") {
        std::string file = dir.file("body" + std::to_string(++bodies));
        std::ofstream(file, std::ios::binary) << body;
        std::ofstream(routes(), std::ios::app)
            << "/eVorWeb/download.asp?" << name << "\t" << status << "\t" << file << "\t" << mode << "\n";
    }
    // The peer's log of the requests it got, read afresh at each call, so it also covers requests
    // made since the last look.
    std::string requests() const { return readFile(dir.path / "requests.txt"); }
    std::filesystem::path home() const { return program->folder.root(); }
    // A services frame with its view, as the window makes it.
    CEServicesFrame* openFrame() {
        // The frame lives on the heap and is not held by the fixture; a test ends it with
        // DestroyWindow or by letting a posted close run.
        auto* frame = new CEServicesFrame;
        CCreateContext context;
        context.m_pNewViewClass = [] { return new CEServicesView; };
        // ASSERT cannot be used in a function that returns a value, so a failed Create is recorded
        // and the frame is returned all the same.
        EXPECT_TRUE(frame->Create(nullptr, "Connection", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr, nullptr,
                                  0, &context));
        return frame;
    }
    // The order of the members matters. The folders come first because ca is built from caDir and
    // the peer writes into dir. Destruction runs backwards: the program ends first, then the peer,
    // and the folders go last.
    TempDir dir, caDir, fonts;
    TestAuthority ca;
    std::unique_ptr<LoopbackPeer> peer;
    std::string origin, base;
    std::unique_ptr<apptest::StartedMainApp> program;
    int bodies = 0;
};

// The starts an order asked for: start-up's diagnostics report runs the
// system's network tool, which is no part of an order.
std::vector<platform::launcher::Launch> programLaunches() {
    std::vector<platform::launcher::Launch> r;
    // rfind with position 0 matches at the very start only, so "ip addr" is left out while a
    // command that has "ip " further along is kept.
    for (const platform::launcher::Launch& l : platform::launcher::launches())
        if (l.commandLine.rfind("ip ", 0) != 0) r.push_back(l);
    return r;
}

const char kManifest[] =
    "[NumberOfItems]\r\nnumber=6\r\n"
    "[1]\r\naction=DISPLAY\r\nfile=Help\\news.htm\r\n"
    "[2]\r\naction=TRANSFER\r\nfile=fonts/rose.fnt\r\ntarget=fontPath/rose.fnt\r\n"
    "[3]\r\naction=TRANSFER\r\nfile=update.exe\r\ntarget=update.exe\r\n"
    "[4]\r\naction = RUN\r\ntarget=update.exe\r\n"
    "[5]\r\naction=EXIT_RUN\r\ntarget=update.exe\r\n";

}  // namespace

TEST(OnlineServices, TheNoticeOpensTheWindowAtHomeOrCancels) {
    OnlineService s;
    // The answer is queued before the call because the dialog is modal: openEServices returns only
    // after it has closed.
    platform::automation::expectDialog("#1005", [](platform::automation::ModalDialog& d) { d.click(IDCANCEL); });
    EXPECT_EQ(openEServices(), 0);
    EXPECT_TRUE(platform::browser::navigations().empty());
    platform::automation::expectDialog("#1005", [](platform::automation::ModalDialog& d) {
        d.click(1006);  // do not show again: stored at once
        d.click(IDOK);
    });
    // The result is 0 after Cancel and after OK alike, so the list of navigations is what tells
    // the two apart.
    EXPECT_EQ(openEServices(), 0);
    ASSERT_EQ(platform::browser::navigations().size(), 1u);
    EXPECT_EQ(platform::browser::navigations()[0], s.origin + "/home");
    // No dialog answer is queued for this call; the count going from 1 to 2 shows that the window
    // went straight to the home page.
    EXPECT_EQ(openEServices(), 0);  // no notice any more
    EXPECT_EQ(platform::browser::navigations().size(), 2u);
}

// As a person first sees the notice: the box "Do not show this notice
// again." clear.
TEST(OnlineServices, TheNoticeLooksAsReviewed) {
    apptest::StartedMainApp program;
    TempDir dir;
    const std::string png = dir.file("dialog-online-notice.png");
    // The picture has to be taken inside the callback, while the dialog is still open; the Cancel
    // click then closes it before anything is navigated.
    platform::automation::expectDialog("#1005", [&](platform::automation::ModalDialog& d) {
        ASSERT_TRUE(platform::automation::renderWindowToPng(d.hwnd(), png));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(openEServices(), 0);
    EXPECT_TRUE(platform::browser::navigations().empty());
    EXPECT_GOLDEN(png, "dialog-online-notice");
}

TEST(OnlineServices, AFinishedOrderRunsItsManifestItemByItem) {
    OnlineService s;
    // The service decodes the address: an id sent as it stands would ask
    // for another manifest ("%41" is "A") or none at all.
    s.route("INI\\7%41 7#x.INI", 200, kManifest);
    s.route("fonts/rose.fnt", 200, "font bytes");
    s.route("update.exe", 200, "program bytes");
    // The page gives the id raw. For the route above to match after decoding, "%" must travel as
    // "%25" and "#" as "%23"; a bare "#" would start the fragment and cut the address off there.
    // One attribute is quoted and the other is not, and both forms must be read.
    platform::browser::servePage(s.origin + "/order",
                                 "<html><head><meta name=\"OrderStatus\" content=\"Ready\">"
                                 "<meta name=OrderID content=\"7%41 7#x\"></head></html>");
    // Counts the downloaded manifests by their "ORD" prefix in the temporary folder. The check for
    // 0 before the order makes the 0 at the end meaningful: a leftover file would otherwise spoil
    // it.
    auto manifests = [] {
        int n = 0;
        for (auto& e : std::filesystem::directory_iterator(PTemporaryFileManager::getTempFolder().str()))
            n += e.path().filename().string().rfind("ORD", 0) == 0 ? 1 : 0;
        return n;
    };
    ASSERT_EQ(manifests(), 0);
    // The launch and both answers are queued up front, in the manifest's order, because the
    // navigation below runs the whole order.
    platform::launcher::expectLaunch("update.exe", true);
    expectMessageBox("Run ", IDYES);                   // RUN asks first
    expectMessageBox("Do you want to upgrade", IDNO);  // EXIT_RUN answered No: the run goes on
    CEServicesFrame* frame = s.openFrame();
    // The order has finished when Navigate returns, so the checks that follow need no waiting.
    frame->Navigate((s.origin + "/order").c_str());
    EXPECT_EQ(readFile(s.fonts.path / "rose.fnt"), "font bytes");
    EXPECT_EQ(readFile(s.home() / "update.exe"), "program bytes");
    // One launch in total: RUN was answered Yes, while EXIT_RUN was answered No and must add none.
    ASSERT_EQ(programLaunches().size(), 1u);
    EXPECT_EQ(programLaunches()[0].application, (s.home() / "update.exe").string());
    const auto& nav = platform::browser::navigations();
    ASSERT_GE(nav.size(), 3u);
    // Entry 0 is the order page itself, so the DISPLAY item comes at 1. Its backslash stays as the
    // manifest wrote it; only the program's folder is put in front.
    EXPECT_EQ(nav[1], (s.home() / "Help\\news.htm").string());
    EXPECT_EQ(nav.back(), s.origin + "/home");
    // The order's id went into the address encoded; the manifest is gone.
    EXPECT_NE(s.requests().find("INI\\7%41 7#x.INI\n"), std::string::npos) << s.requests();
    EXPECT_EQ(manifests(), 0);
    EXPECT_FALSE(frame->IsBusy());
    frame->DestroyWindow();
}

TEST(OnlineServices, OrdersAndItemsThatMayNotRunAreRefused) {
    OnlineService s;
    // Four transfers that must leave no file: a target climbing out with "..", one starting at the
    // root, a redirect to another host, and a denial.
    s.route("INI\\1.INI", 200,
            "[NumberOfItems]\r\nnumber=4\r\n"
            "[1]\r\naction=TRANSFER\r\nfile=a\r\ntarget=..\\..\\evil.txt\r\n"
            "[2]\r\naction=TRANSFER\r\nfile=a\r\ntarget=\\evil.txt\r\n"
            "[3]\r\naction=TRANSFER\r\nfile=away\r\ntarget=away.txt\r\n"
            "[4]\r\naction=TRANSFER\r\nfile=denied\r\ntarget=denied.txt\r\n");
    s.route("a", 200, "x");
    s.route("away", 302, "", "redirect:https://localhost:" + std::to_string(s.peer->port()) + "/x");
    // The denial arrives with status 200, so only the text of the body tells it from a file's
    // content.
    s.route("denied", 200, "Transfer Is Denied", "split");
    s.route("INI\\2.INI", 200, "[NumberOfItems]\r\nnumber=1\r\n[1]\r\naction=RUN\r\ntarget=..\\bin\\sh\r\n");
    s.route("INI\\3.INI", 404, "");
    s.route("INI\\4.INI", 200, "[NumberOfItems]\r\nnumber=0\r\n");
    s.route("INI\\5.INI", 200, "[NumberOfItems]\n number=1\n");  // LF only: no section
    CEServicesFrame* frame = s.openFrame();

    expectMessageBox("may not go", IDOK);
    expectMessageBox("Transfer Denied by Server", IDOK);
    // Refused transfers do not fail the order: the result is still 1. A program that may not run,
    // a manifest answered with 404 and one without a readable section give 0 below.
    EXPECT_EQ(runOrderDownload(frame, "1"), 1);
    EXPECT_FALSE(std::filesystem::exists(s.home().parent_path() / "evil.txt"));
    EXPECT_FALSE(std::filesystem::exists("/evil.txt"));
    EXPECT_FALSE(std::filesystem::exists(s.home() / "denied.txt"));
    EXPECT_FALSE(std::filesystem::exists(s.home() / "away.txt"));

    expectMessageBox("An error occurred while executing the file", IDOK);
    EXPECT_EQ(runOrderDownload(frame, "2"), 0);  // not fetched in this run, not inside the program folder
    expectMessageBox("HTTP Error Code: 404", IDOK);
    EXPECT_EQ(runOrderDownload(frame, "3"), 0);
    // Taken just before order 4, since the orders above may already have navigated. An order with
    // no items still counts as done and leads home.
    size_t before = platform::browser::navigations().size();
    EXPECT_EQ(runOrderDownload(frame, "4"), 1);
    EXPECT_EQ(platform::browser::navigations().size(), before + 1);  // home again
    EXPECT_EQ(runOrderDownload(frame, "5"), 0);
    EXPECT_TRUE(programLaunches().empty());

    // "Ready" on another host's page starts nothing.
    platform::browser::servePage("https://localhost:" + std::to_string(s.peer->port()) + "/order",
                                 "<meta name=OrderStatus content=Ready><meta name=OrderID content=9>");
    frame->Navigate(("https://localhost:" + std::to_string(s.peer->port()) + "/order").c_str());
    EXPECT_EQ(s.requests().find("INI\\9.INI"), std::string::npos);
    // Order 1 has a manifest and gave 1 above, so the 0 here comes from the missing frame.
    EXPECT_EQ(runOrderDownload(nullptr, "1"), 0);
    frame->DestroyWindow();
}

TEST(OnlineServices, AnUpgradeAnsweredYesStartsAndClosesTheWindow) {
    OnlineService s;
    s.route("INI\\8.INI", 200,
            "[NumberOfItems]\r\nnumber=3\r\n[1]\r\naction=TRANSFER\r\nfile=setup\r\ntarget=setup.exe\r\n"
            "[2]\r\naction=EXIT_RUN\r\ntarget=setup.exe\r\n[3]\r\naction=DISPLAY\r\nfile=http://never\r\n");
    s.route("setup", 200, "setup");
    CEServicesFrame* frame = s.openFrame();
    platform::launcher::expectLaunch("setup.exe", true);
    expectMessageBox("Do you want to upgrade", IDYES);
    EXPECT_EQ(runOrderDownload(frame, "8"), 1);
    EXPECT_EQ(programLaunches().size(), 1u);
    for (const auto& n : platform::browser::navigations()) EXPECT_NE(n, "http://never");
    platform::automation::pumpMessages();  // the posted close ends the window
}

// In the running program RUN starts the program it fetched, for real, once
// the person has said yes; a program they said no to never starts.
TEST(OnlineServices, RunStartsTheFetchedProgramAfterTheQuestion) {
    OnlineService s;
    // Switched only after the fixture is up, so the program's start-up still runs under the
    // earlier mode. From here on launches start real processes, and no launch is scripted.
    platform::launcher::setScripted(false);
    const std::string marker = s.dir.file("ran.txt"), refused = s.dir.file("refused.txt");
    // The refused program comes first. That proves a No lets the order go on to the next item, and
    // by the time update.exe has left its mark, other.exe has already had its turn.
    s.route("INI\\78.INI", 200,
            "[NumberOfItems]\r\nnumber=4\r\n"
            "[1]\r\naction=TRANSFER\r\nfile=update.exe\r\ntarget=update.exe\r\n"
            "[2]\r\naction=TRANSFER\r\nfile=other.exe\r\ntarget=other.exe\r\n"
            "[3]\r\naction=RUN\r\ntarget=other.exe\r\n"
            "[4]\r\naction=RUN\r\ntarget=update.exe\r\n");
    // The script writes "$0", the path it was started by, so the marker shows which file ran and
    // not merely that something did.
    s.route("update.exe", 200, "#!/bin/sh\necho \"$0\" > \"" + marker + "\"\n");
    s.route("other.exe", 200, "#!/bin/sh\necho ran > \"" + refused + "\"\n");
    platform::browser::servePage(s.origin + "/order",
                                 "<html><head><meta name=\"OrderStatus\" content=\"Ready\">"
                                 "<meta name=OrderID content=78></head></html>");
    expectMessageBox("other.exe", IDNO);
    expectMessageBox("update.exe", IDYES);
    CEServicesFrame* frame = s.openFrame();
    frame->Navigate((s.origin + "/order").c_str());
    // The shell creates the file before it writes the line: wait for the line.
    for (int i = 0; i < 500 && readFile(marker).find('\n') == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait above gives up after 500 rounds of 10 ms, about 5 seconds; a program that never
    // started then fails here instead of hanging the test.
    EXPECT_EQ(readFile(marker), (s.home() / "update.exe").string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(refused));
    frame->DestroyWindow();
}

TEST(OnlineServices, ItsStatusBarShowsTheLockTheSecuredTextAndTheProgressBelowThePage) {
    OnlineService s;
    TempDir out;
    CEServicesFrame* frame = s.openFrame();
    // openFrame only records a failed Create, so the test must stop here itself before it uses the
    // window.
    ASSERT_TRUE(frame && frame->GetSafeHwnd());
    ::MoveWindow(frame->GetSafeHwnd(), 0, 0, 640, 480, TRUE);
    COXStatusBar& bar = frame->StatusBar();
    const auto& panes = bar.Panes();
    ASSERT_EQ(panes.size(), 3u);
    EXPECT_EQ(panes[0].id, 3087u);
    EXPECT_EQ(panes[1].id, 3088u);
    EXPECT_EQ(panes[2].id, 3086u);
    EXPECT_EQ(panes[0].width, 12);
    EXPECT_TRUE(panes[0].text.empty());
    ASSERT_NE(panes[0].icon, nullptr);
    BITMAP lock{};
    // The structure starts zeroed, so if GetObject fills nothing in, the size checks fail on 0.
    GetObject(reinterpret_cast<HGDIOBJ>(panes[0].icon), sizeof lock, &lock);
    EXPECT_EQ(lock.bmWidth, 12);
    EXPECT_EQ(lock.bmHeight, 12);

    // The bar lies along the frame's bottom, the page above it.
    RECT client, barRect, page;
    GetClientRect(frame->GetSafeHwnd(), &client);
    GetWindowRect(bar.GetSafeHwnd(), &barRect);
    HWND view = GetDlgItem(frame->GetSafeHwnd(), static_cast<int>(AFX_IDW_PANE_FIRST));
    ASSERT_NE(view, nullptr);
    GetWindowRect(view, &page);
    // Client rectangles start at 0,0 while window rectangles are in screen coordinates.
    // Subtracting the client origin makes them comparable: with the origin at y 20, a bar bottom
    // of 480 matches a client height of 460.
    POINT origin{0, 0};
    ClientToScreen(frame->GetSafeHwnd(), &origin);
    EXPECT_EQ(barRect.bottom - origin.y, client.bottom);
    EXPECT_EQ(barRect.right - barRect.left, client.right);
    EXPECT_LE(page.bottom, barRect.top);
    EXPECT_GT(page.bottom - page.top, 400);

    // Drawn: the padlock in its pane, the secured-connection text, and a
    // progress bar filled to the position.
    frame->SetProgressRange(10, 1);
    frame->SetProgressPos(5, 1);
    ASSERT_TRUE(platform::automation::renderWindowToPng(frame->GetSafeHwnd(), out.file("frame.png")));
    // A COLORREF keeps red in its lowest byte, while the pixels compared here have red on top.
    // RGB(10, 36, 106) is 0x6A240A as a COLORREF and becomes 0x0A246A.
    const COLORREF faceRef = GetSysColor(COLOR_BTNFACE);
    const uint32_t face =
        (uint32_t(GetRValue(faceRef)) << 16) | (uint32_t(GetGValue(faceRef)) << 8) | GetBValue(faceRef);
    // Counts the matching pixels of a pane, leaving out 2 pixels on each side so that its border
    // does not count.
    auto count = [&](const RECT& r, const std::function<bool(uint32_t)>& is) {
        int n = 0;
        for (int y = r.top + 2; y < r.bottom - 2; ++y)
            for (int x = r.left + 2; x < r.right - 2; ++x)
                n += is(platform::automation::pixelAt(bar.GetSafeHwnd(), x, y));
        return n;
    };
    // The low limit on blue is what keeps greys out: (200, 160, 40) passes, (192, 192, 192) does
    // not.
    auto yellowish = [](uint32_t c) { return ((c >> 16) & 0xFF) > 150 && ((c >> 8) & 0xFF) > 120 && (c & 0xFF) < 100; };
    auto dark = [](uint32_t c) { return ((c >> 16) & 0xFF) < 80 && ((c >> 8) & 0xFF) < 80 && (c & 0xFF) < 80; };
    EXPECT_GT(count(bar.PaneRect(0), yellowish), 4) << "the padlock's body";
    EXPECT_GT(count(bar.PaneRect(1), dark), 30) << "the text";
    const RECT progress = bar.PaneRect(2);
    const LONG middle = (progress.left + progress.right) / 2;
    // Leaves a gap around the bar's end, where rounding may move the edge. For a pane from 400 to
    // 600 the middle is 500 and the halves end at 498 and start at 502; with the trim in count,
    // the pixels read stop at 495 and resume at 504.
    const RECT filled{progress.left, progress.top, middle - 2, progress.bottom},
        empty{middle + 2, progress.top, progress.right, progress.bottom};
    const COLORREF highlightRef = GetSysColor(COLOR_HIGHLIGHT);
    const uint32_t highlight =
        (uint32_t(GetRValue(highlightRef)) << 16) | (uint32_t(GetGValue(highlightRef)) << 8) | GetBValue(highlightRef);
    EXPECT_GT(count(filled, [&](uint32_t c) { return c == highlight; }), 0);
    // Together with the line above, this pins the position: highlight must appear left of the
    // middle and not at all to the right, where the plain face colour has to show.
    EXPECT_EQ(count(empty, [&](uint32_t c) { return c == highlight; }), 0);
    EXPECT_GT(count(empty, [&](uint32_t c) { return c == face; }), 0);
    frame->DestroyWindow();
}
