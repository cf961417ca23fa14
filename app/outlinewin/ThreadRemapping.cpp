/*
 * Looks for the mapping file in the console app's data folder, reads it into a map and applies
 * that to the palette of the window's design.
 */
#include "outlinewin/ThreadRemapping.h"
#include "althrom/ThreadRemapFile.h"
#include "corrith/corrith.h"
#include "fosmere/PDesign.h"
#include "outlinewin/DozWin.h"
#include <filesystem>

int remapThreadsFromFile(DozWin* window) {
    IConsoleApp* app = getConsoleApp();
    PDesign* design = window ? window->currentDesign() : nullptr;
    if (!app || !design) return 0;
    PString folder = app->getDataFolder();
    if (folder.isEmpty()) return 0;
    std::filesystem::path path = std::filesystem::path(hostPath(folder)) / "ThreadRemapping.txt";
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return 0;
    ThreadRemapMap map;
    // A nonzero result is passed on before the palette is touched.
    if (int r = readThreadRemapFile(PString(path.string()), map)) return r;
    remapPaletteThreads(design->getPalette(), map);
    return 0;
}
