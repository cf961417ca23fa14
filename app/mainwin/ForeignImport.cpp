#include "mainwin/ForeignImport.h"
#include "corrith/corrith.h"
#include "corvane/PToolWin.h"
#include "files/ProelReader.h"
#include "firrow/MachineFormats.h"
#include "firrow/PDiskFileFormat.h"
#include "halvane/CondensedImport.h"
#include "halvane/halvane.h"
#include "hestor/PTemporaryFileManager.h"
#include "kestrow/PMessageBox.h"
#include "kestrow/PStringResManager.h"
#include "kestrow/PWindowObject.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "quenby/quenby.h"
#include "win32/files.h"
#include <filesystem>
#include <functional>
#include <string>

namespace {

constexpr int kForeignImportCannotReadSource = 501;

// Converts the source into a temporary file of the extension and opens that
// as the type code; the window then stands for the source.
UnifiedWindow* importConverted(const PString& source, MainWindow* main, int formatCode, const char* extension,
                               int typeCode, const std::function<bool(const PString&, StitchOptions&)>& convert) {
    if (!main) return nullptr;
    PWaitCursor wait(main);
    PTemporaryFileManager temporary(PString("qrd"), 1);
    const PString converted = temporary.getFilePathWithExtension(PString(extension), 1);
    if (converted.isEmpty()) return nullptr;
    PString name;
    StitchOptions options;
    // Without a stored format that suits, the file still opens: with the
    // default options, as any file of its own format does.
    GetBestCompatibleMachineFormat(formatCode, name, options);
    if (!convert(converted, options)) {
        // A file of the kind that holds no design that converts is said.
        auto* console = dynamic_cast<IConsoleApp*>(main->getApp());
        PMessageBox(main, 0, 2)
            .execute(console ? console->getApplicationName() : main->getTitle(),
                     getStringResManager()->get(kForeignImportCannotReadSource));
        return nullptr;
    }
    UnifiedWindow* window = main->openFileOfType(converted, 0, typeCode, name, options, 1);
    if (!window) return nullptr;
    window->setFileName(source);
    window->updateDesignInfo();
    if (auto* tools = dynamic_cast<IToolApp*>(main->getApp())) {
        PTool* tool = tools->getDefaultTool();
        tools->setCurrentTool(tool);
    }
    window->setSaveAsOnly(1);
    return window;
}

}  // namespace

UnifiedWindow* importCondensedFile(const PString& path, MainWindow* main) {
    UnifiedWindow* window = importConverted(
        path, main, PDFF_Condensed, ".doz", PDFF_TVX,
        [&](const PString& target, StitchOptions&) { return cndtokwk(path.c_str(), 0, target.c_str()) == 0; });
    // What the converter could not place is said, not dropped silently.
    const int unknown = halvane::lastCondensedImport().unknownRecords;
    if (window && unknown > 0) {
        auto* console = dynamic_cast<IConsoleApp*>(main->getApp());
        const std::string text =
            std::to_string(unknown) +
            (unknown == 1 ? " record of the condensed file was" : " records of the condensed file were") +
            " not understood and left out of the design.";
        PMessageBox(main, 0, 2).execute(console ? console->getApplicationName() : main->getTitle(), PString(text));
    }
    return window;
}

UnifiedWindow* importProelFile(const PString& path, MainWindow* main) {
    return importConverted(
        path, main, PDFF_StitchContainer, ".tvs", PDFF_StitchContainer,
        [&](const PString& target, StitchOptions&) { return convertProelToStitchFile(path, target) != 0; });
}

UnifiedWindow* importSaurerFile(const PString& path, MainWindow* main) {
    PString converted;
    UnifiedWindow* window = importConverted(path, main, PDFF_StitchContainer, ".tvs", PDFF_StitchContainer,
                                            [&](const PString& target, StitchOptions& options) {
                                                converted = target;
                                                options.setStopBeforeJumps(0);
                                                return convertSaurerToStitchFile(path, target, &options) != 0;
                                            });
    // The Saurer data kept beside the temporary design goes with it: the
    // window's stitches carry their needle positions.
    if (!converted.isEmpty()) {
        std::error_code ec;
        std::filesystem::remove(platform::files::hostPath(saurerDataPath(converted).str()), ec);
    }
    return window;
}
