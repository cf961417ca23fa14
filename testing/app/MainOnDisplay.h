// The main program as a person meets it at the test X server: started on a
// copy of a bundled design, its main window holding the keyboard, its menus
// opened by a click on the menu bar and chosen by their letters.
#pragma once
#include "testing/app/RealProgram.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/XClient.h"
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace apptest {

class MainOnDisplay {
public:
    static constexpr const char* kMainTitle = "Tavik Brindlemar";

    explicit MainOnDisplay(const std::string& programFile) : program(programFile) {
        program.setEnv("DISPLAY", XClient::testDisplay());
        std::filesystem::create_directories(work());
    }

    // The folder the design copies and the files a test writes live in.
    std::filesystem::path work() const { return program.folder().root() / "work"; }

    // Copies the design (a path below the bundled samples) into the work
    // folder and starts the program on it; the main window once it has the
    // keyboard, else 0.
    uint32_t startOn(const std::filesystem::path& samplesFolder, const std::string& design) {
        const auto copy = work() / std::filesystem::path(design).filename();
        std::filesystem::copy_file(samplesFolder / design, copy, std::filesystem::copy_options::overwrite_existing);
        if (!program.start({copy.string()})) return 0;
        main = person.findWindow(kMainTitle, 20000);
        return main && person.waitForFocus(main, 10000) ? main : 0;
    }

    // Opens the menu bar's pop-up at the index (File is 0) and types the
    // item's letter; true once `chosen` holds. A pop-up left open is closed
    // and the whole walk tried again, three times at most.
    bool chooseFromMenu(int index, uint32_t letter, const std::function<bool()>& chosen) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!person.findWindow("", 0)) {
                const XClient::Rect g = person.geometry(main);
                person.click(g.x + 15, g.y + 9);
            }
            if (!person.findWindow("", 4000)) continue;
            for (int i = 0; i < index; ++i) person.type(keysym::kRight);
            person.type(letter);
            if (chosen()) return true;
            person.type(keysym::kEscape);
        }
        return false;
    }

    // The same, waiting for a window of that title; the window, else 0.
    uint32_t chooseFromMenu(int index, uint32_t letter, const std::string& title, int timeoutMs = 8000) {
        uint32_t window = 0;
        chooseFromMenu(index, letter, [&] { return (window = person.findWindow(title, timeoutMs)) != 0; });
        return window;
    }

    XClient person;
    RealProgram program;
    uint32_t main = 0;
};

}  // namespace apptest
