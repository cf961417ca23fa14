// A person at the test X server loads a picture behind the bundled
// "shapes.tvx" in the real program: Image > Load... opens "Open Image" on
// the artwork folder, where the bundled pictures lie; with the type set to
// "All Files" the PNG selected in the list shows in the preview frame and,
// chosen with Return, becomes the backdrop. A text file chosen the same way
// is refused with "Format not supported" (its type is not among the
// dialog's), and Escape leaves the dialog: the backdrop stays. Skipped
// without the test server, and when another test ran before it in its
// process.
#include "testing/app/LaidOutWalk.h"
#include "testing/platform/Keysyms.h"
#include "testing/platform/TempDir.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

constexpr const char* kOpenImageCaption = "Open Image";

// The sky of the bundled picture, as the screen shows it.
constexpr uint32_t kImageloadDisplaySky = 0x78B4EB;

int skyPixels(const std::vector<uint32_t>& shot) {
    int n = 0;
    for (uint32_t p : shot)
        if ((p & 0xFFFFFF) == kImageloadDisplaySky) ++n;
    return n;
}

class ImageLoadOnDisplay : public apptest::LaidOutWalk {
protected:
    ImageLoadOnDisplay() {
        namespace fs = std::filesystem;
        for (const char* picture : {"landscape.png", "landscape.bmp"})
            fs::copy_file(fs::path(BRIND_SAMPLES_DIR) / "pictures" / picture, pictures.path / picture);
        // Listed last: not a picture.
        std::ofstream(pictures.path / "readme.txt") << "not a picture\n";
        config = "[Workstation Context]\r\nArtworkPath=" + pictures.str() + "\r\n";
    }

    int windowSky(uint32_t window) {
        int w = 0, h = 0;
        return skyPixels(person->screenshot(window, w, h));
    }
    // Alt+I and the item's key; the program has caught up.
    bool imageMenu(uint32_t item) {
        if (!person->caughtUp(main, 20000)) return false;
        // The pointer away from where the menu drops.
        const XClient::Rect g = person->geometry(main);
        person->moveTo(g.x + g.width - 5, g.y + g.height - 5);
        person->type(keysym::kI, {keysym::kAlt});
        if (!shownWindow("", 10000)) return false;
        person->type(item);
        return person->caughtUp(main, 10000);
    }
    // Image > Load...: the dialog once it has the keyboard, 0 when it never
    // came.
    uint32_t openImageDialog() {
        if (!imageMenu(keysym::kL)) return 0;
        const uint32_t dialog = shownWindow(kOpenImageCaption, 10000);
        if (!dialog || !person->waitForFocus(dialog, 5000) || !person->caughtUp(dialog, 5000)) return 0;
        return dialog;
    }
    // From the name field: the type to "All Files" (the last), back to the
    // list, and its last file selected.
    void selectLastOfAllFiles(uint32_t dialog) {
        person->type(keysym::kTab);
        for (int i = 0; i < 25; ++i) person->type(keysym::kDown);
        person->type(keysym::kTab, {keysym::kShift});
        person->type(keysym::kTab, {keysym::kShift});
        person->type(keysym::kHome);
        person->type(keysym::kEnd);
        (void)person->caughtUp(dialog, 5000);
    }

    TempDir pictures;
};

TEST_F(ImageLoadOnDisplay, APngPreviewsAndBecomesTheBackdropAndATextFileIsRefused) {
    ASSERT_TRUE(startOn(work / "shapes.tvx"));
    ASSERT_EQ(windowSky(main), 0) << "no picture behind the design yet";

    const uint32_t dialog = openImageDialog();
    ASSERT_NE(dialog, 0u) << "Image > Load... opens the picture dialog" << program->standardError();
    EXPECT_EQ(windowSky(dialog), 0) << "nothing selected: the frame shows its cross";
    selectLastOfAllFiles(dialog);
    // The PNG above the text file, previewed, and Return: the backdrop.
    person->type(keysym::kUp);
    ASSERT_TRUE(person->caughtUp(dialog, 5000));
    ASSERT_TRUE(XClient::waitFor([&] { return windowSky(dialog) > 400; }, 10000))
        << "the selected PNG shows in the preview frame" << program->standardError();
    person->type(keysym::kReturn);
    ASSERT_TRUE(XClient::waitFor([&] { return !shownWindow(kOpenImageCaption, 0); }, 10000));
    ASSERT_TRUE(person->waitForFocus(main, 5000));
    ASSERT_TRUE(XClient::waitFor([&] { return windowSky(main) > 1000; }, 10000))
        << "the PNG lies behind the design" << program->standardError();

    // The text file chosen: its type is not offered, and the backdrop stays.
    const uint32_t again = openImageDialog();
    ASSERT_NE(again, 0u) << program->standardError();
    selectLastOfAllFiles(again);
    EXPECT_EQ(windowSky(again), 0) << "a text file shows no picture";
    person->type(keysym::kReturn);
    uint32_t message = 0;
    ASSERT_TRUE(XClient::waitFor(
        [&] {
            message = person->focusedWindow();
            return message && message != main && message != again;
        },
        10000))
        << "a message answers the text file" << program->standardError();
    EXPECT_FALSE(shownWindow(kOpenImageCaption, 0)) << "the picture dialog has closed";
    person->type(keysym::kReturn);
    ASSERT_TRUE(person->waitForFocus(main, 10000));
    EXPECT_GT(windowSky(main), 1000) << "the PNG stays behind the design";

    // Escape leaves the dialog and changes nothing.
    const uint32_t third = openImageDialog();
    ASSERT_NE(third, 0u) << program->standardError();
    person->type(keysym::kEscape);
    ASSERT_TRUE(XClient::waitFor([&] { return !shownWindow(kOpenImageCaption, 0); }, 10000));
    ASSERT_TRUE(person->waitForFocus(main, 5000));
    EXPECT_GT(windowSky(main), 1000);

    person->close(main);
    if (program->wait(10000) != 0) person->type(keysym::kEscape);
}

}  // namespace
