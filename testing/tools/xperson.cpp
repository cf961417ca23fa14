// A person at the test X server (BRIND_TEST_DISPLAY), for scripts that start
// the built programs as a person would: one action per call, on the shown
// top-level window of a title, every wait bounded.
//   xperson shown TITLE [MS]        the window shows before the time is up
//   xperson gone TITLE [MS]         no window of the title shows before then
//   xperson key TITLE NAME [N]      the window has the keyboard; the key is
//                                   typed N times (Return, Escape, Tab,
//                                   Space, Up, Down, Left, Right, or one
//                                   character)
//   xperson type TITLE TEXT         the text is typed into it
//   xperson close TITLE             the window is asked to close
// Exit code 0 when done, 1 when the window did not do as asked, 2 for a
// wrong call or no server.
#include "testing/platform/XClient.h"
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {
constexpr int kDefaultWaitMs = 20000;

uint32_t keysymOf(const std::string& name) {
    static const std::map<std::string, uint32_t> named{{"Return", 0xff0d}, {"Escape", 0xff1b}, {"Tab", 0xff09},
                                                       {"Space", 0x20},    {"Up", 0xff52},     {"Down", 0xff54},
                                                       {"Left", 0xff51},   {"Right", 0xff53}};
    auto it = named.find(name);
    if (it != named.end()) return it->second;
    return name.size() == 1 ? static_cast<unsigned char>(name[0]) : 0;
}

int usage() {
    std::fprintf(stderr, "usage: xperson shown|gone|key|type|close TITLE [ARG]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string action = argv[1], title = argv[2];
    const std::string arg = argc > 3 ? argv[3] : "";
    if (XClient::testDisplay().empty()) {
        std::fprintf(stderr, "xperson: no test X server (BRIND_TEST_DISPLAY)\n");
        return 2;
    }
    XClient person;
    if (!person.ok()) {
        std::fprintf(stderr, "xperson: the test X server cannot be reached\n");
        return 2;
    }
    const int waitMs = action == "shown" || action == "gone" ? (arg.empty() ? kDefaultWaitMs : std::atoi(arg.c_str()))
                                                             : kDefaultWaitMs;
    if (action == "gone") {
        const bool gone = XClient::waitFor([&] { return !person.isShown(title); }, waitMs);
        if (!gone) std::fprintf(stderr, "xperson: \"%s\" still shows\n", title.c_str());
        return gone ? 0 : 1;
    }
    const uint32_t window = person.findWindow(title, waitMs);
    if (!window) {
        std::fprintf(stderr, "xperson: no window \"%s\" shows\n", title.c_str());
        return 1;
    }
    if (action == "shown") return 0;
    if (action == "close") {
        person.close(window);
        person.sync();
        return 0;
    }
    if (action != "key" && action != "type") return usage();
    // A person types only into the window they see focused.
    if (!person.waitForFocus(window, waitMs)) {
        const XClient::Rect r = person.geometry(window);
        person.click(r.x + r.width / 2, r.y + 4);
        if (!person.waitForFocus(window, waitMs)) {
            std::fprintf(stderr, "xperson: \"%s\" does not get the keyboard\n", title.c_str());
            return 1;
        }
    }
    bool typed = false;
    if (action == "key") {
        const uint32_t keysym = keysymOf(arg);
        const int times = argc > 4 ? std::atoi(argv[4]) : 1;
        typed = keysym != 0;
        for (int i = 0; typed && i < times; ++i) typed = person.type(keysym);
    } else {
        typed = person.typeText(arg);
    }
    person.sync();
    if (!typed) std::fprintf(stderr, "xperson: the keyboard has no key for \"%s\"\n", arg.c_str());
    return typed ? 0 : 1;
}
