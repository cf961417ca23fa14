// The picture object over the catalog's GIF, BMP and JPEG files, and the
// licence text dialog of the about box.
#include "pellory/CImagePicture.h"
#include "pellory/DlgLicenseAgreement.h"
#include "pellory/PelloryDLLApp.h"
#include "pellory/Resources.h"
#include "pellory/ResultPageHelpers.h"
#include "testing/platform/TempDir.h"
#include "testing/platform/TestPaths.h"
#include "win32/automation.h"
#include "win32/gdi.h"
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace automation = platform::automation;

namespace picturelicense {

// Ends in a slash, so the tests append names relative to the catalog folder directly.
const std::string kSamples = std::string(BRIND_SAMPLES_DIR) + "/catalog/";

// The zeroed BITMAP makes a failed query read as 0 x 0, which then fails the size checks. The
// pointer itself must not be null.
SIZE bitmapSize(CBitmap* b) {
    BITMAP bm{};
    b->GetBitmap(&bm);
    return SIZE{bm.bmWidth, bm.bmHeight};
}

// One picture object goes through every step, so their order matters: a failed load while it is
// fresh, four loads each replacing the one before, a failed load that empties it, then a reload
// for rendering.
TEST(Picture, LoadsTheCatalogsKindsAndRendersAtTheAskedSize) {
    CImagePicture picture;
    EXPECT_FALSE(picture.Load(kSamples + "ICONS/MISSING.gif"));
    EXPECT_EQ(picture.GetWidth(), 0);
    EXPECT_EQ(picture.GetHeight(), 0);
    const struct {
        const char* file;
        int w, h;
    } files[] = {
        {"ICONS/ROSE01.gif", 120, 90}, {"no_image.bmp", 120, 90}, {"QRBack.jpg", 64, 48}, {"lmheader.bmp", 300, 60}};
    for (const auto& f : files) {
        ASSERT_TRUE(picture.Load(kSamples + f.file)) << f.file;
        EXPECT_EQ(picture.GetWidth(), f.w) << f.file;
        EXPECT_EQ(picture.GetHeight(), f.h) << f.file;
        // The depth is 32 for GIF, BMP and JPEG alike, so it describes the loaded picture and not
        // the file's own format.
        EXPECT_EQ(picture.GetBitsPerPixel(), 32);
    }
    // A file that is not a picture empties the object.
    EXPECT_FALSE(picture.Load(kSamples + "license.txt"));
    EXPECT_TRUE(picture.IsEmpty());

    // Loaded again because the failed load just above left nothing to render.
    ASSERT_TRUE(picture.Load(kSamples + "ICONS/ROSE01.gif"));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    EXPECT_EQ(picture.Render(nullptr, 120, 90), nullptr) << "no device context";
    // Render hands back a bitmap the caller must delete, hence the unique_ptr. The calls expected
    // to return null need no owner.
    std::unique_ptr<CBitmap> own(picture.Render(&dc, 120, 90));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(bitmapSize(own.get()).cx, 120);
    EXPECT_EQ(bitmapSize(own.get()).cy, 90);
    // Another size resizes the picture itself.
    std::unique_ptr<CBitmap> half(picture.Render(&dc, 60, 45));
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(bitmapSize(half.get()).cx, 60);
    // The 60 x 45 request changed the object, which was 120 x 90 until then. Any step added after
    // this one starts from the smaller picture.
    EXPECT_EQ(picture.GetWidth(), 60);
    EXPECT_EQ(picture.GetHeight(), 45);
    EXPECT_EQ(picture.Render(&dc, 0, 10), nullptr);
}

// The first marker decides where the text is cut. In "Terms\nDOCUMENT..." it stands at offset 6,
// so six characters remain; with two markers the cut is at the first, leaving "T ". A marker at
// offset 0 cuts nothing, and the whole text is shown.
TEST(LicenseText, EndsBeforeItsChecksumLineUnlessThatStartsIt) {
    const struct {
        const char* file;
        const char* shown;
    } cases[] = {
        {"", ""},
        {"Plain text\nno marker\n", "Plain text\nno marker\n"},
        {"DOCUMENT CHECKSUM: 1\nrest", "DOCUMENT CHECKSUM: 1\nrest"},
        {"Terms\nDOCUMENT CHECKSUM: 1\nrest", "Terms\n"},
        {"T DOCUMENT CHECKSUM a DOCUMENT CHECKSUM b", "T "},
    };
    for (const auto& c : cases) EXPECT_EQ(LicenseTextShown(c.file), c.shown) << c.file;
}

// The thumbnail pages' counters, in the viewer's own words.
TEST(ThumbnailCounters, CountPagesFromOneAndDesignsOnThePage) {
    pellory::onLibraryLoad();
    // Makes the library's module state current until the end of the scope, so that resources are
    // looked up in the library and not in the test program.
    AFX_MANAGE_STATE(PelloryModuleState())
    using pellory::pages::DesignCounterText;
    using pellory::pages::PageCounterText;
    // Pages are passed counted from zero. Page 2 with 9 cells and 23 designs starts at 2 * 9 + 1 =
    // 19 and would end at 27, but stops at the count, 23. An empty result reads 0 throughout
    // instead of starting at 1.
    const struct {
        int page, pages, cells, count;
        const char *pageText, *designText;
    } cases[] = {
        {0, 0, 9, 0, "0 of 0", "0 to 0 of 0"},      {1, 2, 9, 10, "2 of 2", "10 to 10 of 10"},
        {0, 2, 9, 10, "1 of 2", "1 to 9 of 10"},    {2, 3, 9, 23, "3 of 3", "19 to 23 of 23"},
        {1, 3, 15, 40, "2 of 3", "16 to 30 of 40"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PageCounterText(c.page, c.pages), CString(c.pageText)) << c.pageText;
        EXPECT_EQ(DesignCounterText(c.page, c.cells, c.count), CString(c.designText)) << c.designText;
    }
}

// A design's colour list: one entry "Color n" per colour, each with its
// swatch of the palette strip, the first selected.
TEST(ColourList, FillsOneEntryPerColourWithItsSwatch) {
    pellory::onLibraryLoad();
    AFX_MANAGE_STATE(PelloryModuleState())
    CWnd host;
    host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr);
    CComboBoxEx combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | WS_CHILD, RECT{0, 0, 100, 200}, &host, 7));
    CImageList images;
    pellory::pages::CreateColourImages(combo, images);
    // A strip of twelve swatches, swatch i of colour i + 1.
    HBITMAP strip = CreateBitmap(12 * 20, 20, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, strip);
    for (int i = 0; i < 12; ++i) {
        // The right edge is exclusive: swatch 4 covers x 80 to 99 in RGB(5, 0, 0), the colour
        // probed further down.
        RECT r{20 * i, 0, 20 * i + 20, 20};
        HBRUSH b = CreateSolidBrush(RGB(i + 1, 0, 0));
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
    // A bitmap can be selected into only one device context at a time, so the strip is released
    // here before the fill functions use it.
    SelectObject(dc, old);
    DeleteDC(dc);
    // Reads the list back through the control. Each call also checks that entry i carries image i,
    // so every comparison of texts covers the pictures too.
    const auto entries = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < combo.GetCount(); ++i) {
            char text[32] = {};
            COMBOBOXEXITEM item;
            item.mask = CBEIF_TEXT | CBEIF_IMAGE;
            item.iItem = i;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            EXPECT_TRUE(combo.GetItem(&item));
            EXPECT_EQ(item.iImage, i);
            out.emplace_back(text);
        }
        return out;
    };
    using pellory::pages::FillColourCombo;
    using pellory::pages::FillColourComboFromText;
    // The count comes as text, and its trailing blanks do no harm. A return of 1 means the list
    // was filled.
    ASSERT_EQ(FillColourComboFromText(combo, images, strip, "12  "), 1);
    std::vector<std::string> twelve;
    for (int i = 1; i <= 12; ++i) twelve.push_back("Color " + std::to_string(i));
    EXPECT_EQ(entries(), twelve);
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_EQ(combo.GetImageList(), images.GetSafeHandle());
    ASSERT_EQ(images.GetImageCount(), 12);
    HDC probe = CreateCompatibleDC(nullptr);
    HBITMAP canvas = CreateBitmap(20, 20, 1, 32, nullptr);
    old = SelectObject(probe, canvas);
    ImageList_Draw(images.GetSafeHandle(), 4, probe, 0, 0, ILD_NORMAL);
    EXPECT_EQ(GetPixel(probe, 10, 10), RGB(5, 0, 0)) << "the fifth entry shows the fifth swatch";
    // The canvas must leave the device context first, as GDI does not delete a bitmap that is
    // still selected.
    SelectObject(probe, old);
    DeleteObject(canvas);
    DeleteDC(probe);

    // A new design's colours replace the list and its pictures; a count
    // past the strip's swatches stops at the last.
    ASSERT_EQ(FillColourCombo(combo, images, strip, 2), 1);
    EXPECT_EQ(entries(), (std::vector<std::string>{"Color 1", "Color 2"}));
    // The image list holds the whole strip, 240 / 20 = 12 swatches, even when only two entries use
    // it.
    EXPECT_EQ(images.GetImageCount(), 12);
    // The largest int shows that the strip limits the entries, not the number asked for.
    ASSERT_EQ(FillColourComboFromText(combo, images, strip, "2147483647"), 1);
    EXPECT_EQ(entries(), twelve);
    // Nothing to show leaves the list as it was.
    FillColourCombo(combo, images, strip, 3);
    // Empty, zero, negative and non-numeric texts all return 0. The three entries set just before
    // would reveal a list cleared too early.
    for (const char* text : {"", "0", "-4", "none"})
        EXPECT_EQ(FillColourComboFromText(combo, images, strip, text), 0) << text;
    EXPECT_EQ(FillColourCombo(combo, images, nullptr, 5), 0);
    EXPECT_EQ(entries(), (std::vector<std::string>{"Color 1", "Color 2", "Color 3"}));
    // The strip stays the caller's: every fill above reused it, and the test deletes it.
    DeleteObject(strip);
}

class LicenseDialog : public ::testing::Test {
protected:
    void SetUp() override { pellory::onLibraryLoad(); }
    // The text the dialog shows for the file.
    std::string shown(const std::string& path) {
        AFX_MANAGE_STATE(PelloryModuleState())
        std::string text;
        // The script is registered before DoModal, which returns only once the dialog has closed.
        // It reads the text before clicking OK, while the control still exists.
        automation::expectDialog("#184", [&](automation::ModalDialog& d) {
            EXPECT_EQ(d.caption(), "The License Agreement");
            text = d.text(IDC_LICENSE_TEXT);
            d.click(IDOK);
        });
        CDlgLicenseAgreement dialog;
        dialog.SetLicensePath(path);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        return text;
    }
};

TEST_F(LicenseDialog, ShowsTheFileUpToItsChecksumLine) {
    const std::string text = shown(kSamples + "license.txt");
    EXPECT_NE(text.find("The designs of this sample catalog"), std::string::npos);
    EXPECT_EQ(text.find("DOCUMENT CHECKSUM"), std::string::npos);
    EXPECT_EQ(text.find("never shown"), std::string::npos);
    EXPECT_TRUE(automation::shownMessageBoxes().empty());
}

TEST_F(LicenseDialog, AnUnreadableFileIsToldAndTheBoxStaysEmpty) {
    TempDir dir;
    automation::expectMessageBox("Error opening license file", IDOK);
    EXPECT_EQ(shown(dir.file("license.txt")), "");
    std::ofstream(dir.file("empty.txt")).close();
    // The list of shown boxes still holds the error from the missing file, so the empty file is
    // judged by the count staying the same.
    const size_t told = automation::shownMessageBoxes().size();
    EXPECT_EQ(shown(dir.file("empty.txt")), "");
    EXPECT_EQ(automation::shownMessageBoxes().size(), told) << "an empty file is no error";
}

TEST_F(LicenseDialog, TheAboutBoxOpensItFromTheProgramsFolder) {
    AFX_MANAGE_STATE(PelloryModuleState())
    bool licenseShown = false;
    // The licence dialog opens inside the first click, so its script runs nested in this one. The
    // second click then closes the about box. All three expectations must be in place before
    // OnAppAbout.
    automation::expectDialog("#100", [&](automation::ModalDialog& d) {
        d.click(IDC_ABOUT_LICENSE);
        d.click(IDOK);
    });
    // The test program's folder holds no licence file.
    automation::expectMessageBox("Error opening license file", IDOK);
    automation::expectDialog("#184", [&](automation::ModalDialog& d) {
        licenseShown = true;
        d.click(IDOK);
    });
    thePelloryApp().OnAppAbout();
    EXPECT_TRUE(licenseShown);
}

}  // namespace picturelicense
