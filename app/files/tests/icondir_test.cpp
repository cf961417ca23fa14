// The design browser: the designs of a folder by the chosen extensions,
// named designs first and selected, the rest following from the first named
// one; the information line; pictures or placeholders; the grid laid out by
// the window; scrolling that loads what it shows; clicks and the names
// handed back.
#include "files/DesignPreview.h"
#include "files/PIconDir.h"
#include "firrow/StitchFile.h"
#include "kestrow/PStringResManager.h"
#include "shell/Strings.h"
#include "testing/platform/TempDir.h"
#include "win32/automation.h"
#include <fstream>
#include <gtest/gtest.h>

namespace automation = platform::automation;

namespace {

class IconDir : public ::testing::Test {
protected:
    void SetUp() override {
        getStringResManager()->setStringSource(
            [](int id, PString& out) { return shellstrings::getProgramString(id, out); });
        automation::setStrictModals(true);
    }
    void TearDown() override { EXPECT_TRUE(automation::unusedScripts().empty()); }

    void design(const std::string& name) {
        PStitchFileData d;
        d.label = "x";
        d.stitches = {PStitch(0, 0), PStitch(50, 50)};
        ASSERT_EQ(PStitchFile::write(PString(dir.file(name)), PDFF_DST, d), PStitchFile::Ok);
    }
    // Runs the browser on the folder; the script works it before it ends.
    int run(std::initializer_list<const char*> extensions, std::initializer_list<const char*> names,
            const std::function<void(PIconDir&)>& work, int multi = 1) {
        PList<PString> ext, selected;
        for (const char* e : extensions) ext.add(e);
        for (const char* n : names) selected.add(n);
        PIconDir browser(nullptr, PIconDir::kTemplate, nullptr);
        browser.setFolder(PString(dir.str()));
        browser.setExtensions(ext);
        browser.setSelectedNames(selected);
        browser.setResultList(&result);
        browser.setMultiSelect(multi);
        automation::expectDialog(PIconDir::kTemplate, [&](automation::ModalDialog& d) {
            work(browser);
            if (!d.ended()) d.end(IDCANCEL);
        });
        return browser.execute();
    }
    std::vector<std::string> order(const PIconDir& b) {
        std::vector<std::string> names;
        for (const auto& item : b.items()) names.push_back(item.name.str());
        return names;
    }
    TempDir dir;
    PList<PString> result;
};

TEST_F(IconDir, WithNoNameFoundTheFirstDesignIsSelectedAndAFolderWithoutPicturesShowsPlaceholders) {
    for (const char* n : {"c.dst", "a.dst", "b.dst", "notes.txt"}) design(n);
    run({".dst"}, {"missing.dst"}, [&](PIconDir& b) {
        EXPECT_EQ(b.designs().size(), 3u);
        ASSERT_FALSE(b.items().empty());
        EXPECT_EQ(b.items()[0].name.str(), "a.dst");
        EXPECT_EQ(b.items()[0].selected, 1);
        EXPECT_EQ(b.getInfoText().str(), "Design information");
        // No picture beside any design and nothing to draw them with.
        for (int i = 0; i < static_cast<int>(b.items().size()); ++i) EXPECT_EQ(b.isPlaceholder(i), 1);
        b.resize(400, 300);
        EXPECT_EQ(b.getColumns(), 3);
        EXPECT_EQ(b.getRows(), 2);
        b.resize(100, 300);
        EXPECT_EQ(b.getColumns(), 1);
        EXPECT_EQ(b.items()[1].y, 120 + 40);
    });
    run({".exp"}, {}, [&](PIconDir& b) {
        EXPECT_TRUE(b.items().empty());
        EXPECT_EQ(b.getInfoText().str(), "There are no designs in the current folder.");
    });
}

TEST_F(IconDir, NamedDesignsComeFirstSelectedAndTheRestFollowFromTheFirstOne) {
    for (const char* n : {"a.dst", "b.dst", "c.dst", "d.dst", "e.dst", "f.dst"}) design(n);
    run({".dst"}, {"d.dst", "B.DST", "f.dst"}, [&](PIconDir& b) {
        EXPECT_EQ(b.getInfoText().str(), "3 Designs Selected");
        EXPECT_EQ(b.getSelectedCount(), 3);
        b.scrollToEnd();
        EXPECT_EQ(order(b), (std::vector<std::string>{"d.dst", "b.dst", "f.dst", "e.dst", "a.dst", "c.dst"}));
        EXPECT_EQ(b.getLoadedCount(), 6);
    });
    // The "All Design Files" type may name an extension twice: its designs
    // are listed twice.
    run({".dst", ".dst"}, {}, [&](PIconDir& b) { EXPECT_EQ(b.designs().size(), 12u); });
    // A typed pattern narrows the listing.
    run({".dst"}, {"[ab]*.dst"}, [&](PIconDir& b) { EXPECT_EQ(b.designs().size(), 2u); });
}

TEST_F(IconDir, ScrollingLoadsWhatItShowsAndPageDownAtTheEndMovesOnlyTheThumb) {
    for (int i = 0; i < 60; ++i) design("d" + std::to_string(100 + i) + ".dst");
    run({".dst"}, {}, [&](PIconDir& b) {
        // The first page of the window as made, then a window of 3 x 2
        // cells: 20 rows for 60 designs.
        const int firstPage = b.getLoadedCount();
        EXPECT_EQ(firstPage, b.getColumns() * b.getRows());
        ASSERT_GE(firstPage, 6);
        ASSERT_LT(firstPage, 18);
        b.resize(400, 300);
        EXPECT_EQ(b.getLoadedCount(), firstPage);
        // A line down loads one row once the rows loaded run short.
        int top = 0;
        while (b.getLoadedCount() == firstPage && top < 10) {
            b.lineDown();
            ++top;
            EXPECT_EQ(b.getTopRow(), top);
            EXPECT_EQ(b.getScrollOffset(), -120 * top);
        }
        EXPECT_EQ(b.getLoadedCount(), firstPage + 3);
        EXPECT_LT(b.getLoadedCount() - 6, top * 3 + 3);
        const int loaded = b.getLoadedCount();
        b.pageDown();
        EXPECT_EQ(b.getTopRow(), top + 2);
        EXPECT_EQ(b.getLoadedCount(), loaded + 6);
        b.scrollToEnd();
        EXPECT_EQ(b.getLoadedCount(), 60);
        EXPECT_EQ(b.getTopRow(), 18);
        const int offset = b.getScrollOffset();
        EXPECT_EQ(offset, -120 * 18);
        // At the last page Page Down only moves the thumb to the end.
        b.pageDown();
        EXPECT_EQ(b.getTopRow(), 18);
        EXPECT_EQ(b.getScrollOffset(), offset);
        EXPECT_EQ(b.getScrollPosition(), 19);
        b.scrollToTop();
        EXPECT_EQ(b.getTopRow(), 0);
        EXPECT_EQ(b.getScrollOffset(), 0);
        b.lineUp();
        EXPECT_EQ(b.getTopRow(), 0);
    });
}

TEST_F(IconDir, ClicksPickDesignsAndConfirmingHandsTheirNamesBack) {
    for (const char* n : {"a.dst", "b.dst", "c.dst"}) design(n);
    auto centre = [](const PIconDir& b, int i) {
        return std::pair{b.items()[size_t(i)].x + 50, b.items()[size_t(i)].y + b.getScrollOffset() + 50};
    };
    // A plain click on the only selected design deselects it.
    run({".dst"}, {"a.dst"}, [&](PIconDir& b) {
        auto [x, y] = centre(b, 0);
        b.click(x, y, false, false);
        EXPECT_EQ(b.getSelectedCount(), 0);
        EXPECT_EQ(b.getInfoText().str(), "Design information");
        // Ctrl and Shift gather a range.
        b.click(x, y, false, false);
        auto [x2, y2] = centre(b, 2);
        b.click(x2, y2, false, true);
        EXPECT_EQ(b.getSelectedCount(), 3);
        EXPECT_EQ(b.getInfoText().str(), "3 Designs Selected");
        auto [x1, y1] = centre(b, 1);
        b.click(x1, y1, true, false);
        EXPECT_EQ(b.getSelectedCount(), 2);
        // A double click away from every design closes with the selection.
        b.doubleClick(1, 1);
    });
    EXPECT_EQ(result.length(), 2);
    EXPECT_EQ(result[0].str(), "a.dst");
    EXPECT_EQ(result[1].str(), "c.dst");
    // Without several files allowed, Ctrl is a plain click.
    result.clear();
    EXPECT_EQ(run(
                  {".dst"}, {"a.dst"},
                  [&](PIconDir& b) {
                      auto [x, y] = centre(b, 1);
                      b.click(x, y, true, false);
                      EXPECT_EQ(b.getSelectedCount(), 1);
                      b.doubleClick(x, y);
                  },
                  0),
              IDOK);
    ASSERT_EQ(result.length(), 1);
    EXPECT_EQ(result[0].str(), "b.dst");
}

}  // namespace
