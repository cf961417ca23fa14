// The parts of the catalog viewer that need no catalog: the category
// model's rules and editing, the favourites store, and the pictures' layout.
#include "pellory/CBABCGroups.h"
#include "pellory/CDesignDBInterface.h"
#include "pellory/CFavoritesStore.h"
#include "pellory/CRegSettings.h"
#include "testing/platform/TempDir.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace {
// A model filled by its own editing operations, as from (id, level, name).
class Model : public CBABCGroups {
public:
    // No catalog is handed to the base class, so the categories come from add() alone.
    Model() : CBABCGroups(nullptr) {}
    // AddGroup hands the new category back through its first argument. If it refuses, g stays null
    // and the expectation names the category.
    CBABCGroup* add(const char* name, const char* level, int parent) {
        CBABCGroup* g = nullptr;
        EXPECT_EQ(AddGroup(g, name, level, parent), 0) << name;
        return g;
    }
    // Gives the names of the direct children in the order the model lists them.
    std::vector<std::string> children(int id) {
        CBABCGroupList list;
        GetChildren(FindGroup(id), list);
        std::vector<std::string> out;
        for (auto* g : list) out.emplace_back(g->m_strName.GetString());
        return out;
    }
};

// Pixels are appended row by row, so (x, y) ends up at y * w + x. The colour is a plain function
// pointer, so the lambdas passed in cannot capture anything.
imaging::Image modelPicture(int w, int h, uint32_t (*colour)(int x, int y)) {
    imaging::Image p;
    p.width = w, p.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.pixels.push_back(colour(x, y));
    return p;
}
}  // namespace

TEST(CategoryModel, EditingKeepsLevelsAndPathsApart) {
    Model m;
    EXPECT_EQ(m.NextGroupId(), 1);  // nothing known and nothing to load
    CBABCGroup* a = m.add("Flowers", "A", 0);
    CBABCGroup* b = m.add("Garden", "B", a->m_nId);
    CBABCGroup* b2 = m.add("Wild", "B", a->m_nId);
    CBABCGroup* c = m.add("Roses", "C", b->m_nId);
    EXPECT_EQ(a->m_nId, 2);
    EXPECT_EQ(a->m_nState, 2);
    CBABCGroup* refused = nullptr;
    // Each refusal must return non-zero and leave the pointer null: a name already taken, a C
    // category under another C, and an empty name.
    EXPECT_NE(m.AddGroup(refused, "Roses", "C", b->m_nId), 0);  // the name is taken
    EXPECT_NE(m.AddGroup(refused, "Under C", "C", c->m_nId), 0);
    EXPECT_NE(m.AddGroup(refused, "", "A", 0), 0);
    EXPECT_EQ(refused, nullptr);
    // A category can have several parents: Roses keeps its path through Garden and gains one
    // through Wild, so both list it.
    EXPECT_EQ(m.LinkGroups(c->m_nId, b2->m_nId), 0);
    EXPECT_EQ(m.children(b->m_nId), std::vector<std::string>{"Roses"});
    EXPECT_EQ(m.children(b2->m_nId), std::vector<std::string>{"Roses"});
    EXPECT_EQ(m.children(a->m_nId), (std::vector<std::string>{"Garden", "Wild"}));
    EXPECT_NE(m.LinkGroups(a->m_nId, c->m_nId), 0);  // A to C skips a level
    CBABCTreePath* path = nullptr;
    EXPECT_NE(m.AddPath(path, b->m_nId, a->m_nId, -1), 0);  // levels swapped
    // The result 1 means nothing was changed, and a different number alone does not count as a
    // change. Success is 0, as in the next call.
    EXPECT_EQ(m.ChangeGroup(c, 40, "Roses", "C"), 1);       // neither name nor level differ
    EXPECT_EQ(m.ChangeGroup(c, 40, "Old Roses", "C"), 0);
    EXPECT_EQ(m.FindGroup(40), c);  // renamed and renumbered, its paths with it
    EXPECT_EQ(m.children(b->m_nId), std::vector<std::string>{"Old Roses"});
    // The next number follows the highest in use, 40 + 1.
    EXPECT_EQ(m.NextGroupId(), 41);
    EXPECT_EQ(m.ChangeGroup(c, 40, "Old Roses", "B"), 0);
    EXPECT_TRUE(m.children(b->m_nId).empty());  // its paths went with its level
    // Deleting a category also removes the path that led to it, so only Garden remains under
    // Flowers.
    EXPECT_EQ(m.DeleteGroup(b2), 0);
    EXPECT_EQ(m.children(a->m_nId), std::vector<std::string>{"Garden"});
    EXPECT_EQ(m.FindGroup(b2->m_nId), nullptr);
    int answer = 5;
    m.HasChildren(b2, answer);
    EXPECT_EQ(answer, 5);
}

TEST(CategoryModel, PathsNameOnlyExistingCategoriesOnce) {
    Model m;
    CBABCGroup* a = m.add("A1", "A", 0);
    CBABCGroup* b = m.add("B1", "B", a->m_nId);
    CBABCTreePath* p = nullptr;
    // The ids go in level order A, B, C, with -1 for a level the path does not name. add() has
    // already made this A to B path, so a second one is refused.
    EXPECT_NE(m.AddPath(p, a->m_nId, b->m_nId, -1), 0);  // there already
    // A path to an unknown category is accepted, yet it must not appear among the children listed
    // below.
    EXPECT_EQ(m.AddPath(p, a->m_nId, 99, -1), 0);        // no category 99: no child
    EXPECT_EQ(m.AddPath(p, 0, b->m_nId, 77), 0);
    EXPECT_EQ(m.children(a->m_nId), std::vector<std::string>{"B1"});
    int answer = 0;
    m.HasChildren(b, answer);
    EXPECT_EQ(answer, 0);  // its only path below has no A category
}

TEST(FavoritesStore, KeysAreTrimmedNamesInByteOrder) {
    CFavoritesStore store;
    CDesignItem item;
    for (const char* name : {" B ", "a", "C"}) {
        // The key is the trimmed name, but the item keeps its blanks: " B " is found as "B" and
        // still listed as " B ".
        item.m_strName = name;
        EXPECT_EQ(store.AddItem(item), 1);
    }
    EXPECT_EQ(store.Contains("B"), 1);
    EXPECT_EQ(store.GetChanged(2), 1);
    // Adding raised the change flags. Clearing all four lets the next checks show whether a call
    // raises them again.
    for (int i = 0; i < 4; ++i) store.ClearChanged(i);
    item.m_strName = "B";
    EXPECT_EQ(store.AddItem(item), 1);
    EXPECT_EQ(store.GetChanged(3), 0);  // present already: nothing changed
    CStringList names;
    names.AddTail("old");
    store.ListNames(names);
    std::vector<std::string> listed;
    for (POSITION pos = names.GetHeadPosition(); pos;) listed.emplace_back(names.GetNext(pos).GetString());
    // In byte order the keys are B, C, a. Each is put at the head of the list in that order, so
    // they come out reversed, with the "old" entry still last.
    EXPECT_EQ(listed, (std::vector<std::string>{"a", "C", " B ", "old"}));
    EXPECT_EQ(store.Remove("nothing"), 0);
    // Removing an unknown name returns 0 and leaves the flags down, whereas the successful removal
    // below raises them.
    EXPECT_EQ(store.GetChanged(0), 0);
    CDesignItem found;
    EXPECT_EQ(store.Lookup(found, ""), 0);
    EXPECT_EQ(store.Lookup(found, "B  "), 1);
    EXPECT_EQ(std::string(found.m_strName), " B ");
    EXPECT_EQ(store.Remove(" a"), 1);
    EXPECT_EQ(store.GetChanged(2), 1);
    // An index beyond the flags answers 0.
    EXPECT_EQ(store.GetChanged(9), 0);
}

TEST(DesignPictures, PicturesFitTheirBoxOnWhite) {
    struct Case {
        // The picture's size, then the box's. 400 x 300 in 200 x 200 is limited by the width: the
        // factor 0.5 gives 200 x 150, and (200 - 150) / 2 = 25 is left above and below. A box
        // without width keeps the picture's own size at (0, 0).
        int pw, ph, w, h;
        RECT at;
    } cases[] = {
        {400, 300, 200, 200, {0, 25, 200, 175}},
        {300, 400, 200, 200, {25, 0, 175, 200}},
        {100, 100, 200, 100, {50, 0, 150, 100}},
        {400, 300, 0, 200, {0, 0, 400, 300}},
    };
    for (const auto& c : cases) {
        RECT r = FitRectangle(c.pw, c.ph, c.w, c.h);
        EXPECT_EQ(std::tie(r.left, r.top, r.right, r.bottom), std::tie(c.at.left, c.at.top, c.at.right, c.at.bottom))
            << c.pw << "x" << c.ph << " in " << c.w << "x" << c.h;
    }
    imaging::Image red = modelPicture(400, 300, [](int, int) { return 0xFF0000u; });
    imaging::Image fitted = FitPicture(red, 200, 200);
    ASSERT_EQ(fitted.width, 200);
    // Rows 24 and 25, then 174 and 175, lie on either side of the picture's edges, checked in
    // column 100. The picture fills rows 25 to 174 and the rest is white.
    EXPECT_EQ(fitted.pixels[24 * 200 + 100], 0xFFFFFFu);
    EXPECT_EQ(fitted.pixels[25 * 200 + 100], 0xFF0000u);
    EXPECT_EQ(fitted.pixels[174 * 200 + 100], 0xFF0000u);
    EXPECT_EQ(fitted.pixels[175 * 200 + 100], 0xFFFFFFu);
}

TEST(DesignPictures, PaletteRowsStandSideBySide) {
    // Row i of swatches is coloured i + 1 throughout.
    imaging::Image palette = modelPicture(160, 59, [](int, int y) { return static_cast<uint32_t>(y / 20 + 1); });
    imaging::Image strip = PaletteStrip(palette);
    // Rows of swatches are 20 high, so 59 lines make three rows, the last one a line short. Side
    // by side they are 3 * 160 = 480 wide.
    ASSERT_EQ(strip.width, 480);
    ASSERT_EQ(strip.height, 20);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(strip.pixels[static_cast<size_t>(i * 160)], static_cast<uint32_t>(i + 1)) << i;  // first column
        EXPECT_EQ(strip.pixels[static_cast<size_t>(18 * 480 + i * 160 + 159)], static_cast<uint32_t>(i + 1)) << i;
    }
    // A palette of a single row keeps its width.
    imaging::Image one = modelPicture(160, 20, [](int, int) { return 7u; });
    EXPECT_EQ(PaletteStrip(one).width, 160);

    TempDir icons;
    std::filesystem::create_directory(icons.path / "ROSE01");
    ASSERT_EQ(imaging::saveImageFile(icons.file("ROSE01/ROSE01_palette.bmp"), palette),
              imaging::SaveImageResult::Saved);
    // The palette is looked up under a .gif name but holds BMP data here, so loading it depends on
    // the contents and not on the extension.
    std::filesystem::rename(icons.file("ROSE01/ROSE01_palette.bmp"), icons.file("ROSE01/ROSE01_palette.gif"));
    HKEY key = nullptr;
    RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Tavikon\\Pellory\\DesignDB", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                   &key, nullptr);
    std::string dir = icons.str();
    // The length includes the closing zero, as a REG_SZ value requires. The folder is stored
    // before the settings and the database object are created.
    RegSetValueEx(key, "IconsDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(dir.c_str()),
                  static_cast<DWORD>(dir.size() + 1));
    RegCloseKey(key);
    CRegSettings settings;
    CDesignDBInterface db;
    SIZE size{0, 0};
    HBITMAP strip2 = db.GetPalettePicture("ROSE01 ", size, nullptr);
    // The size reported is that of one swatch, 20 x 20, while the bitmap holds the whole strip of
    // 480 / 20 = 24 places. The blank after the name does not hinder the lookup.
    EXPECT_EQ(size.cx, 20);
    EXPECT_EQ(size.cy, 20);
    ASSERT_NE(strip2, nullptr);
    BITMAP bm{};
    GetObject(strip2, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 480);
    EXPECT_EQ(bm.bmHeight, 20);
    // The caller owns the returned bitmap and deletes it.
    DeleteObject(strip2);
    // A name that would lead out of the icons folder gives no picture, even though ROSE01 exists,
    // and neither does an empty name.
    EXPECT_EQ(db.GetPalettePicture("..\\ROSE01", size, nullptr), nullptr);
    EXPECT_EQ(db.GetDesignPicture("", SIZE{10, 10}, nullptr), nullptr);
}
