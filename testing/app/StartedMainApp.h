// The program's own application started as its entry starts it, on a
// temporary program folder: contexts read, main window and tool bars made,
// splash screen off, no event loop yet.
#pragma once
#include "shell/MainApp.h"
#include "testing/platform/TempDir.h"
#include <filesystem>
#include <string>

namespace apptest {

struct StartedMainApp {
    ProgramFolder folder;
    MainApp app;
    // config: the configuration profile's text, or none; charts: a folder of
    // thread charts laid down as the data folder's "ThreadCharts" before the
    // application starts, or none.
    explicit StartedMainApp(const std::string& config = {}, const std::filesystem::path& charts = {}) : folder(config) {
        if (!charts.empty())
            std::filesystem::copy(charts, folder.data() / "ThreadCharts", std::filesystem::copy_options::recursive);
        app.setProgramFilePath(folder.program().string().c_str());
        app.setSplashEnabled(false);
        app.refreshProfilePaths();
        app.initApplication();
        app.createWindow();
    }
};

}  // namespace apptest
