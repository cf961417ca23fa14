// Saving a design as a font letter: the letter chosen in the dialog is the
// design (or only its selection) as a design file for a font of design
// letters and as an outline file for the others; the window keeps its file
// name and modified state, the profile its selection-only flag, and no
// temporary file stays.
#include "designwin/PCanvas.h"
#include "dialogs/SaveToFontDialog.h"
#include "fosmere/FontFile.h"
#include "fosmere/PSelection.h"
#include "hestor/PTemporaryFileManager.h"
#include "outlinewin/SaveToFont.h"
#include "outlinewin/UnifiedWindow.h"
#include "shell/Registrations.h"
#include "testing/app/NeedleBar.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace automation = platform::automation;

namespace {

struct FontFixture {
    apptest::StartedApp app;
    TempDir fonts;
    TestNeedleBar needles;
    UnifiedWindow* window = nullptr;
    FontFixture() {
        // Must come before the letters are read back, as segmentsOfLetter loads each one into a
        // new design.
        registerStitchTypes();
        // Points the font folder at the test's own, so the dialog works with the fonts the test
        // puts there.
        app.workstation.setFontPath(PString(fonts.str()));
        // The last used font is kept by the class and not by a dialog object, so a choice made in
        // an earlier test would otherwise reach this one.
        SaveToFontDialog::forgetLastUsedFont();
        window = app.openWindow<UnifiedWindow>(PString("Letters.tvx"));
        UnifiedDesign& d = *window->getUnifiedDesign();
        // Three segments, so that a letter made of the one selected segment can be told from the
        // whole design by its count. Segment 1 has its stitches at (10, 0), (15, 20) and (10, 40).
        for (int i = 0; i < 3; ++i)
            d.addSegment(std::make_unique<PStitchSeg>(
                std::vector<PStitch>{PStitch(i * 10, 0), PStitch(i * 10 + 5, 20), PStitch(i * 10, 40)}));
        d.updateStitchDesign();
    }
    // A v11 of 1 makes a font of design letters, 0 one of outline letters. The save is checked
    // with EXPECT, since googletest's ASSERT macros cannot be used in a function that returns a
    // value.
    PString font(const char* file, const char* name, int v11) {
        CFontFile f;
        f.Create(name, 0, v11);
        const PString path(fonts.file(file));
        EXPECT_EQ(f.SaveAs(path), 0);
        return path;
    }
    void select(int index) {
        PList<GenericSegment*> one;
        one.add(window->getUnifiedDesign()->segment(index));
        window->setSelection(new PSelection(one), 0);
    }
};

// Counts the names that begin with QRD. Tests compare the count before and after a save, since the
// folder may already hold such files. With the error code a folder that cannot be opened counts as
// 0 and does not throw.
int temporaryFiles() {
    int n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(PTemporaryFileManager::getTempFolder().str(), ec))
        if (e.path().filename().string().rfind("QRD", 0) == 0) ++n;
    return n;
}

// The letter's design as the font keeps it.
int segmentsOfLetter(const PString& fontPath, uint16_t key, std::string& head) {
    // Takes the letter's bytes out of the font, writes them to a file because load wants a path,
    // and counts the segments of the design read from it. The answer is -1 when the font, the key
    // or the design cannot be read, which keeps a failure apart from a design of 0 segments.
    CFontFile f;
    if (f.Load(fontPath, 1) != 0 || f.FindKeyCode(key) < 0) return -1;
    // Refers to data inside the font object, which therefore has to live until the bytes are
    // written.
    const std::string& bytes = f.GetLetter(f.FindKeyCode(key))->GetData();
    head = bytes.substr(0, 4);
    TempDir dir;
    const PString path(dir.file("letter.tvx"));
    FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    UnifiedDesign d;
    DozHeader h;
    return d.load(path, h) == 0 ? d.numSegs() : -1;
}

TEST(SaveToFont, TheDialogsLetterIsStoredAndTheWindowKeepsItsName) {
    FontFixture f;
    const PString path = f.font("block.fon", "Block", 1);
    f.select(1);
    // Set by hand so that a save which wrongly cleared the modified state would show.
    f.window->getCanvas()->setModified(1);
    f.app.design.setSelectionOnly(0);
    const int before = temporaryFiles();
    automation::expectDialog(SaveToFontDialog::kTemplate, [&](automation::ModalDialog& d) {
        // The profile says 0, yet the box starts checked because a segment is selected. The
        // profile must still say 0 after the save.
        EXPECT_EQ(d.check(SaveToFontDialog::kSelectionOnly), BST_CHECKED);
        d.type(SaveToFontDialog::kKeyCode, "A");
        d.click(IDOK);
    });
    EXPECT_EQ(f.window->saveToFont(), 1);
    std::string head;
    EXPECT_EQ(segmentsOfLetter(path, 'A', head), 1) << "only the selection";
    EXPECT_EQ(f.window->getFileName(), PString("Letters.tvx"));
    EXPECT_EQ(f.window->getCanvas()->isModified(), 1);
    EXPECT_EQ(f.app.design.getSelectionOnly(), 0);
    EXPECT_EQ(temporaryFiles(), before);

    // The whole design, through the group menu's row, over the letter.
    automation::expectMessageBox("already exists", IDYES);
    automation::expectDialog(SaveToFontDialog::kTemplate, [&](automation::ModalDialog& d) {
        // The selection still stands and the box starts checked again, so this click clears it:
        // the letter grows from 1 segment to 3.
        d.click(SaveToFontDialog::kSelectionOnly);
        d.type(SaveToFontDialog::kKeyCode, "A");
        d.click(IDOK);
    });
    PEvent command(f.window, WM_COMMAND, 32816, 0);
    f.window->processCommandEvent(command);
    EXPECT_EQ(segmentsOfLetter(path, 'A', head), 3);
    EXPECT_EQ(temporaryFiles(), before);
}

TEST(SaveToFont, AFontOfOutlineLettersTakesAnOutlineFile) {
    FontFixture f;
    const PString designs = f.font("designs.fon", "Designs", 1), outlines = f.font("outlines.fon", "Outlines", 0);
    std::string head;
    f.window->getCanvas()->setModified(1);
    ASSERT_EQ(saveDesignAsFontLetter(f.window, outlines, 'B', 0), 1);
    EXPECT_EQ(f.window->getCanvas()->isModified(), 1) << "the letter is no save of the design";
    ASSERT_EQ(saveDesignAsFontLetter(f.window, designs, 'B', 0), 1);
    // Both are containers; the outline file names its own format inside.
    EXPECT_EQ(segmentsOfLetter(outlines, 'B', head), 3);
    EXPECT_EQ(segmentsOfLetter(designs, 'B', head), 3);
    CFontFile a, b;
    ASSERT_EQ(a.Load(outlines, 1), 0);
    ASSERT_EQ(b.Load(designs, 1), 0);
    // Same design and same key, so the different bytes come from the format each font asks for.
    EXPECT_NE(a.GetLetter(0)->GetData(), b.GetLetter(0)->GetData());
    EXPECT_EQ(f.window->getFileName(), PString("Letters.tvx"));
}

TEST(SaveToFont, NothingIsStoredWithoutADesignOrAFont) {
    FontFixture f;
    const PString path = f.font("block.fon", "Block", 1);
    // A font that is no font: nothing, and no message.
    FILE* out = std::fopen(f.fonts.file("junk.fon").c_str(), "wb");
    std::fputs("junk", out);
    std::fclose(out);
    EXPECT_EQ(saveDesignAsFontLetter(f.window, PString(f.fonts.file("junk.fon")), 'A', 0), 0);
    // A second window without segments, used with a valid font, so that only the empty design can
    // be the reason for the refusal.
    UnifiedWindow* empty = f.app.openWindow<UnifiedWindow>(PString("Empty.tvx"));
    EXPECT_EQ(saveDesignAsFontLetter(empty, path, 'A', 0), 0);
    EXPECT_EQ(empty->saveToFont(), 0) << "no dialog for an empty design";
    CFontFile font;
    ASSERT_EQ(font.Load(path, 1), 0);
    // The font is loaded anew from disk, so the check covers what the refused calls might have
    // written to the file.
    EXPECT_EQ(font.GetNumLetters(), 0);
}

}  // namespace
