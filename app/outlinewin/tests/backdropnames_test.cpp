// The names a modified backdrop's image is saved under, settled before the
// design is saved, through the real design window: giving the image up,
// naming it in the Save As dialog (its title, folder, proposal and the 21
// image types), cancelling, a failed dialog and a missing workstation.
#include "fosmere/PBackdrop.h"
#include "imaging/Image.h"
#include "outlinewin/UnifiedWindow.h"
#include "testing/app/StartedApp.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include "win32/filedialog.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using apptest::StartedApp;
namespace automation = platform::automation;

namespace {
// These are the answers given to the scripted message boxes. They differ from the Win32 codes
// IDYES (6) and IDNO (7), so the two sets can't be exchanged.
constexpr int kBackdropnamesYes = 2, kBackdropnamesNo = 3;
const char* const kBackdropnamesSaveQuestion = "The image is modified";
const char* const kLoseQuestion = "If you do not save the image";

// A design window whose backdrop holds an image read from fabric.pcx in a
// folder of its own, then changed (modified).
struct BackdropnamesWindow {
    // The order of these members matters: the window is opened by the application, the backdrop is
    // taken from the window, and the image's path is made from the folder.
    StartedApp app;
    TempDir dir;
    UnifiedWindow* w = app.openWindow<UnifiedWindow>(PString("Design.tvx"));
    PBackdrop* backdrop = w->getBackdrop();
    std::string image = dir.file("fabric.pcx");
    BackdropnamesWindow() {
        imaging::Image picture;
        picture.width = picture.height = 4;
        picture.pixels.assign(16, 0x336699);
        // The file has to exist before the window loads it. Loading leaves the backdrop
        // unmodified, which is checked before the flag is set.
        imaging::savePcxFile(image, picture);
        EXPECT_EQ(w->loadBackdropImage(PString(image)), 1);
        EXPECT_FALSE(backdrop->isModified()) << "a picture as its file holds it";
        // Only the flag changes; the pixels still equal those in the file. The flag alone is
        // enough to bring up the save question.
        backdrop->setModified(1);
        // The folder is named but not created here. The Save As test compares this name with the
        // folder the dialog starts in.
        app.workstation.setArtworkPath(PString(dir.file("artwork")));
    }
    std::string name() const { return backdrop->filename(0).str(); }
};
}  // namespace

TEST(BackdropNames, GivingTheImageUpForgetsItsNameAndTheSaveGoesOn) {
    BackdropnamesWindow f;
    // Two answers are needed to give the image up: No to saving it, then Yes to losing it. They
    // are scripted in the order in which the boxes appear.
    automation::expectMessageBox(kBackdropnamesSaveQuestion, kBackdropnamesNo);
    automation::expectMessageBox(kLoseQuestion, kBackdropnamesYes);
    const std::string design = f.dir.file("Design.tvo");
    EXPECT_EQ(f.w->saveOutline(PString(design), 0, 0, 0, 0), 0);
    EXPECT_TRUE(std::filesystem::exists(design));
    // Losing the image clears its name as well as the modified flag, yet the outline file is still
    // written.
    EXPECT_EQ(f.name(), "");
    EXPECT_FALSE(f.backdrop->isModified());
    EXPECT_TRUE(automation::shownFileDialogs().empty());
}

TEST(BackdropNames, SavingOrNotGivingUpShowsTheSaveAsDialogWithTheImageTypes) {
    struct Case {
        const char* what;
        int first, second;  // second 0: not asked
        const char* designName;
        const char* proposed;
        bool artworkFolder;
    } cases[] = {
        {"yes, a design file: the image's own name", kBackdropnamesYes, 0, "Design.tvx", "fabric", true},
        {"no, then no: as yes", kBackdropnamesNo, kBackdropnamesNo, "Design.tvx", "fabric", true},
        {"an outline file: the design's name", kBackdropnamesYes, 0, "Outline.tvo", "Outline", true},
        {"no artwork folder: the design's folder", kBackdropnamesYes, 0, "Design.tvx", "fabric", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BackdropnamesWindow f;
        // An empty path replaces the one set by the fixture, so the dialog has to fall back on the
        // folder of the design being saved.
        if (!c.artworkFolder) f.app.workstation.setArtworkPath(PString());
        automation::expectMessageBox(kBackdropnamesSaveQuestion, c.first);
        // Zero can mark an unasked question because neither answer constant is zero. After No to
        // both questions the dialog is expected just as after a plain Yes.
        if (c.second) automation::expectMessageBox(kLoseQuestion, c.second);
        const std::string chosen = f.dir.file("saved.bmp");
        automation::expectFileDialog(chosen);
        // This folder is never created. Settling the names writes no design, so only the text of
        // the path counts, and its closing slash is expected again in the dialog's starting
        // folder.
        const std::string design = f.dir.file("designs/") + c.designName;
        const size_t before = automation::shownFileDialogs().size();
        EXPECT_EQ(f.w->chooseBackdropImageNames(PString(design)), 0);
        EXPECT_EQ(f.name(), chosen);
        // Only the name is settled at this point. The picture has yet to be written under it, so
        // it has to stay marked as modified.
        EXPECT_TRUE(f.backdrop->isModified());
        // The shown dialogs are kept for the whole test.
        ASSERT_EQ(automation::shownFileDialogs().size(), before + 1);
        const automation::ShownFileDialog& shown = automation::shownFileDialogs().back();
        EXPECT_FALSE(shown.open);
        EXPECT_EQ(shown.title, "Save as");
        // The proposal carries no extension: fabric.pcx gives "fabric", and for an outline file
        // Outline.tvo gives "Outline".
        EXPECT_EQ(shown.proposedName, c.proposed);
        EXPECT_EQ(shown.initialDir, c.artworkFolder ? f.dir.file("artwork") : f.dir.file("designs/"));
        // Each of the 21 types takes two strings, a label and then its pattern, which makes 42.
        // The last pair therefore sits at 40 and 41.
        ASSERT_EQ(shown.filters.size(), 42u);
        EXPECT_EQ(shown.filters[0], "Bitmap Images (*.BMP)");
        EXPECT_EQ(shown.filters[1], "*.bmp");
        EXPECT_EQ(shown.filters[40], "WMF Images (*.WMF)");
        EXPECT_EQ(shown.filters[41], "*.wmf");
    }
}

TEST(BackdropNames, CancellingAsksAgainAndFailuresStopTheSave) {
    struct Case {
        const char* what;
        // A function rather than a list, so that each row can add its own boxes and dialogs after
        // the first question has been scripted.
        void (*script)();
        int answer;
        bool nameKept, modified;
    } cases[] = {
        {"cancel, then give up: no name, unmodified",
         [] {
             // Cancelling the dialog leads to the question about losing the image; Yes there ends
             // with an empty name and answer 0, so the save may go on.
             automation::expectFileDialogCancel();
             automation::expectMessageBox(kLoseQuestion, kBackdropnamesYes);
         },
         0, false, false},
        {"cancel, keep it, cancel again: the image as it was",
         [] {
             // No to losing the image brings the dialog back. A second cancel ends the matter
             // without another question, and the answer is 0 with name and flag untouched.
             automation::expectFileDialogCancel();
             automation::expectMessageBox(kLoseQuestion, kBackdropnamesNo);
             automation::expectFileDialogCancel();
         },
         0, true, true},
        {"the dialog fails", [] { automation::expectFileDialogError(CDERR_INITIALIZATION); }, 1, true, true},
        {"a name too long to keep", [] { automation::expectFileDialog("/tmp/" + std::string(260, 'n') + ".bmp"); }, 1,
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BackdropnamesWindow f;
        automation::expectMessageBox(kBackdropnamesSaveQuestion, kBackdropnamesYes);
        c.script();
        // An answer of 0 lets the save go on and 1 stops it. The overlong name has 269 characters
        // (5 for the folder, 260 letters, 4 for the extension) and is refused with the old name
        // kept.
        EXPECT_EQ(f.w->chooseBackdropImageNames(PString(f.dir.file("Design.tvx"))), c.answer);
        EXPECT_EQ(f.name(), c.nameKept ? f.image : "");
        EXPECT_EQ(f.backdrop->isModified(), c.modified ? 1 : 0);
    }
}

TEST(BackdropNames, WithoutAWorkstationNoDialogIsShown) {
    BackdropnamesWindow f;
    // The workstation is taken away only after the fixture has used it to open the window and set
    // the artwork path.
    f.app.hasWorkstation = false;
    automation::expectMessageBox(kBackdropnamesSaveQuestion, kBackdropnamesYes);
    // The save question is still answered first; the missing workstation shows only when the
    // dialog is due, and gives -1 instead of the 1 of a failed dialog.
    EXPECT_EQ(f.w->chooseBackdropImageNames(PString(f.dir.file("Design.tvx"))), -1);
    EXPECT_TRUE(automation::shownFileDialogs().empty());
    EXPECT_EQ(f.name(), f.image);
}

TEST(BackdropNames, APictureAsItsFileHoldsItIsSavedWithoutAQuestion) {
    BackdropnamesWindow f;
    f.backdrop->setModified(0);
    int format = 33;
    // A question here would fail the test: no answer is scripted.
    EXPECT_EQ(f.w->saveOutline(PString(f.dir.file("Design.tvo")), 0, 0, 0, 0), 0);
    // The next to last argument is 0, so the picture is only named in the design and not kept
    // inside it. Even so, an unchanged picture with its file in place needs no question.
    EXPECT_EQ(f.w->saveDesignFile(PString(f.dir.file("Design.tvx")), format, 0, 0, nullptr, "", StitchOptions(), 0, 0),
              0);
    EXPECT_EQ(f.name(), f.image);
    EXPECT_TRUE(automation::shownFileDialogs().empty());
}

TEST(BackdropNames, AnImageWhoseFileWentMissingIsNamedBeforeTheSave) {
    for (const char* design : {"Design.tvo", "Design.tvx"}) {
        SCOPED_TRACE(design);
        BackdropnamesWindow f;
        f.backdrop->setModified(0);
        // With its file gone the picture exists only in memory, so the save has to ask about it
        // although it is not marked as modified.
        std::filesystem::remove(f.image);
        automation::expectMessageBox(kBackdropnamesSaveQuestion, kBackdropnamesYes);
        const std::string chosen = f.dir.file("kept.bmp");
        automation::expectFileDialog(chosen);
        // The format has to agree with the file's extension: 32 goes with .tvo and 33 with .tvx.
        int format = std::string(design).ends_with(".tvo") ? 32 : 33;
        EXPECT_EQ(f.w->saveDesignFile(PString(f.dir.file(design)), format, 0, 0, nullptr, "", StitchOptions(), 0, 0),
                  0);
        EXPECT_EQ(f.name(), chosen);
        EXPECT_TRUE(std::filesystem::exists(chosen)) << "the picture is written there";
        // Here the whole save runs, not just the choice of a name, so the picture has been written
        // and the flag is clear.
        EXPECT_FALSE(f.backdrop->isModified());
    }
}
