// A person at the test X server chooses a machine format where the Save As
// dialog offers it: File > Save As shows the panel under the file list;
// with the type set to DST (Tab from the name to the type, Up to the first
// type, Down to DST) the
// machine-format combo offers the two stored DST formats, and the person
// moves it from the design's format to the other one (Tab to it, Down).
// Saved, the design carries the chosen format: saved next as a design file,
// that file holds it. A save where the combo is left alone keeps the
// design's format. Skipped without the test server, and when another test
// ran before it in its process.
#include "firrow/PDiskFileFormat.h"
#include "firrow/StitchOptions.h"
#include "firrow/StitchOptionsProfile.h"
#include "mainwin/MainWindow.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace {

class SaveAsPanelWalk : public apptest::LaidOutWalk {
protected:
    SaveAsPanelWalk() {
        // Two stored DST formats, Alpha the default: the design, a DST file,
        // takes it when it opens.
        StitchOptions alpha, beta;
        alpha.setFileFormat(PDFF_DST);
        beta.setFileFormat(PDFF_DST);
        beta.setMaxLength(50);
        EXPECT_EQ(StitchOptionsProfile(PString(formats.file("Alpha.INI"))).saveOptions(alpha), 0);
        EXPECT_EQ(StitchOptionsProfile(PString(formats.file("Beta.INI"))).saveOptions(beta), 0);
        config = "[Workstation Context]\r\nMachineFormatsPath=" + formats.str() +
                 "\r\n\r\n[Machine Context]\r\nDefaultMachineFormat=Alpha\r\n";
    }

    // File > Save As as a DST file: the path typed, the type moved to DST,
    // then the machine format moved down 'down' rows from the design's
    // (after 'up' rows up), and OK. True once the file is there and the
    // main window has the keyboard again.
    bool saveAsDst(const std::filesystem::path& file, int up, int down) {
        if (!person->caughtUp(main, 20000)) return false;
        const XClient::Rect g = person->geometry(main);
        person->click(g.x + 15, g.y + 9);
        if (!shownWindow("", 10000)) return false;
        person->type(keysym::kA);
        // The dialog with its panel, once it has the keyboard and has shown
        // everything.
        uint32_t dialog = 0;
        if (!XClient::waitFor(
                [&] {
                    dialog = person->focusedWindow();
                    return dialog && dialog != main && !shownWindow("", 0);
                },
                10000) ||
            !person->caughtUp(dialog, 5000))
            return false;
        if (!person->typeText(file.string())) return false;
        // The file types: LAS, VUV, TVX, TVO, TVS, DST and more. The dialog
        // shows the type of the proposed name; from the first type down to
        // DST.
        person->type(keysym::kTab);
        for (int i = 0; i < 12; ++i) person->type(keysym::kUp);
        for (int i = 0; i < 5; ++i) person->type(keysym::kDown);
        // OK, Cancel, "Selection only", "Save Icon", then the machine format
        // ("Save images in file" is off for a DST).
        for (int i = 0; i < 5; ++i) person->type(keysym::kTab);
        for (int i = 0; i < up; ++i) person->type(keysym::kUp);
        for (int i = 0; i < down; ++i) person->type(keysym::kDown);
        if (!person->caughtUp(dialog, 5000)) return false;
        person->type(keysym::kReturn);
        return XClient::waitFor([&] { return std::filesystem::exists(file); }, 10000) &&
               person->waitForFocus(main, 5000);
    }
    StitchOptions savedFormat(const std::filesystem::path& design, std::string& name) {
        UnifiedWindow* w = here->app.getMainFrame()->openFileWithOwnFormat(design.c_str(), 0, 1);
        if (!w) return StitchOptions();
        name = w->getUnifiedDesign()->getMachineFormatName().str();
        return w->getUnifiedDesign()->getMachineFormat();
    }

    TempDir formats;
};

TEST_F(SaveAsPanelWalk, TheMachineFormatChosenInSaveAsIsTheOneTheDesignCarries) {
    namespace fs = std::filesystem;
    fs::copy_file(fs::path(BRIND_SAMPLES_DIR) / "designs" / "ring.dst", work / "ring.dst");
    ASSERT_TRUE(startOn(work / "ring.dst"));
    // Left alone, the combo keeps the design's own format.
    ASSERT_TRUE(saveAsDst(work / "kept.dst", 0, 0)) << program->standardError();
    ASSERT_TRUE(saveAs(work / "kept.tvx")) << program->standardError();
    // Beta, one row below Alpha.
    ASSERT_TRUE(saveAsDst(work / "chosen.dst", 2, 1)) << program->standardError();
    ASSERT_TRUE(saveAs(work / "chosen.tvx")) << program->standardError();
    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);

    std::string name;
    const StitchOptions kept = savedFormat(work / "kept.tvx", name);
    EXPECT_EQ(name, "Alpha");
    EXPECT_EQ(kept.getMaxLength(), 121);
    const StitchOptions chosen = savedFormat(work / "chosen.tvx", name);
    EXPECT_EQ(name, "Beta") << "the format chosen in the panel";
    EXPECT_EQ(chosen.getMaxLength(), 50);
}

}  // namespace
