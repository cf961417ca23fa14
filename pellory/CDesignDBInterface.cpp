/*
 * Runs design queries in numbered slots over one shared catalog connection, and turns design names
 * into bitmaps ready to draw. The constructor gives each slot its own cursor on the same database
 * object; a caller connects with OpenDatabase, fills a slot with Query and then reads its rows by
 * index. Pictures come from files instead: a name is checked, made into a path below the icons
 * folder, decoded, fitted or rearranged, and returned as an HBITMAP that the caller must delete.
 * RefreshFavorites uses slot 4 to bring saved designs up to date with the catalog.
 */
#include "pellory/CDesignDBInterface.h"
#include "pellory/CFavoritesStore.h"
#include "pellory/CRegSettings.h"
#include "win32/files.h"
#include <algorithm>
#include <unistd.h>

std::string ProgramFolder() {
    char buffer[4096];
    // readlink adds no terminating zero, so the string below is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return "";
    std::string path(buffer, static_cast<size_t>(n));
    // The trailing slash stays, so callers can append a file name directly: "/opt/app/viewer"
    // gives "/opt/app/".
    return path.substr(0, path.rfind('/') + 1);
}

CDesignDBInterface::CDesignDBInterface()
    : m_pDatabase(std::make_unique<CDesignDatabase>()), m_strProgramFolder(ProgramFolder()) {
    for (auto& c : m_cursors) c = std::make_unique<DesignResultCursor>(m_pDatabase.get());
    m_strIconsDir = GetRegSetting("DesignDB\\IconsDir").GetString();
    // Paths are made by plain concatenation, so a folder that is set must end in a separator. An
    // unset one stays empty.
    if (!m_strIconsDir.empty() && m_strIconsDir.back() != '\\' && m_strIconsDir.back() != '/') m_strIconsDir += '\\';
}

CDesignDBInterface::~CDesignDBInterface() {
    // No record set may outlive the connection it reads.
    for (auto& c : m_cursors) c.reset();
    m_pGroups.reset();
    m_pDatabase.reset();
}

BOOL CDesignDBInterface::OpenDatabase() { return m_pDatabase->Connect(); }

int CDesignDBInterface::Query(int slot, const DesignFilter& filter, int& count) {
    // Cleared first, so a bad slot or a failed query leaves the caller with no rows to ask for.
    count = 0;
    if (slot < 0 || slot >= kSlots) return 0;
    if (m_cursors[slot]->Query(filter.condition, filter.values) == 0) return 0;
    count = m_cursors[slot]->GetCount();
    return 1;
}

int CDesignDBInterface::GetItem(int slot, CDesignItem& item, int n) {
    if (slot < 0 || slot >= kSlots) return 0;
    return m_cursors[slot]->GetRow(item, n);
}

int CDesignDBInterface::GetCount(int slot) const {
    if (slot < 0 || slot >= kSlots) return 0;
    return m_cursors[slot]->GetCount();
}

CBABCGroups* CDesignDBInterface::GetGroups() {
    // The groups are loaded on the first call and kept; later calls return the same object, which
    // this class still owns.
    if (!m_pGroups) {
        m_pGroups = std::make_unique<CBABCGroups>(m_pDatabase.get());
        m_pGroups->LoadTree();
    }
    return m_pGroups.get();
}

// Returns 0 on success and -1 on a database error, unlike Query, where 0 is the failure.
int CDesignDBInterface::GetKeywords(CStringList& list) {
    try {
        CKeywordSet set(m_pDatabase.get());
        set.Open();
        // Emptied only after Open has succeeded, so a table that cannot be opened leaves the
        // caller's list as it was.
        list.RemoveAll();
        for (; !set.IsEOF(); set.MoveNext()) list.AddTail(set.m_keyw_name);
        return 0;
    } catch (CDBException* e) {
        e->Delete();
        return -1;
    }
}

std::string CDesignDBInterface::DesignPicturePath(const CString& name) const {
    return m_strIconsDir + TrimRight(name).GetString() + ".gif";
}

std::string CDesignDBInterface::PalettePicturePath(const CString& name) const {
    std::string n = TrimRight(name).GetString();
    // Each palette sits in a folder named after its design: "rose" gives "rose\rose_palette.gif"
    // below the icons folder.
    return m_strIconsDir + n + "\\" + n + "_palette.gif";
}

namespace {
// A design name that stays inside the picture folder.
bool plainName(const CString& name) {
    // Trailing blanks go first, as in the path builders, so a name of blanks alone counts as empty
    // and is refused.
    std::string n = TrimRight(name).GetString();
    return !n.empty() && n.find_first_of("/\\:") == std::string::npos && n.find("..") == std::string::npos;
}

bool load(const std::string& path, imaging::Image& out) {
    return imaging::loadImageFile(platform::files::hostPath(path), out) && out.isValid();
}
}  // namespace

// Finds the largest centred rectangle with the picture's proportions inside w by h. A 200 by 100
// picture in 100 by 100 has r = 0.5, below 1, so it takes the full width: dh = 50, top = 25. A 100
// by 200 picture has r = 2 and takes the full height, with dw = 50 and left = 25.
RECT FitRectangle(int pw, int ph, int w, int h) {
    if (pw <= 0 || ph <= 0 || w <= 0 || h <= 0) return RECT{0, 0, pw, ph};
    double r = static_cast<double>(ph) / pw;
    if (r < static_cast<double>(h) / w) {
        int dh = static_cast<int>(w * r);
        int top = (h - dh) / 2;
        return RECT{0, top, w, top + dh};
    }
    int dw = static_cast<int>(h / r);
    int left = (w - dw) / 2;
    return RECT{left, 0, left + dw, h};
}

imaging::Image FitPicture(const imaging::Image& picture, int w, int h) {
    if (w <= 0 || h <= 0 || !picture.isValid()) return picture;
    RECT r = FitRectangle(picture.width, picture.height, w, h);
    imaging::Image out;
    out.width = w;
    out.height = h;
    // The canvas starts white, so the margins beside or above the fitted picture need no drawing
    // of their own.
    out.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFFFFFF);
    int dw = r.right - r.left, dh = r.bottom - r.top;
    for (int y = 0; y < dh; ++y) {
        // Nearest source row. The product is taken in 64 bits so that it cannot overflow, and y <
        // dh keeps sy below the picture's height.
        int sy = static_cast<int>(static_cast<int64_t>(y) * picture.height / std::max(dh, 1));
        for (int x = 0; x < dw; ++x) {
            int sx = static_cast<int>(static_cast<int64_t>(x) * picture.width / std::max(dw, 1));
            out.pixels[static_cast<size_t>(r.top + y) * static_cast<size_t>(w) + static_cast<size_t>(r.left + x)] =
                picture.pixels[static_cast<size_t>(sy) * static_cast<size_t>(picture.width) + static_cast<size_t>(sx)];
        }
    }
    return out;
}

// Lays the rows of a palette, eight swatches wide, side by side in one strip. An 80 by 29 palette
// has d = 10 and rows = 30 / 10 = 3, and becomes 240 by 10. Adding 1 to the height lets the last
// row be one pixel short and still count.
imaging::Image PaletteStrip(const imaging::Image& palette) {
    int w = palette.width;
    if (!palette.isValid() || w < 8) return palette;
    int d = w / 8;
    int rows = (palette.height + 1) / d;
    if (rows < 2) return palette;
    imaging::Image out;
    out.width = w * rows;
    out.height = d;
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(d), 0xFFFFFF);
    // Row i of swatches, from (0, d * i), goes to (i * W, 0).
    for (int i = 0; i < rows; ++i)
        for (int y = 0; y < d; ++y) {
            int sy = d * i + y;
            // Reached when the last row is short; the strip's pixels there stay white.
            if (sy >= palette.height) break;
            std::copy_n(&palette.pixels[static_cast<size_t>(sy) * static_cast<size_t>(w)], w,
                        &out.pixels[static_cast<size_t>(y) * static_cast<size_t>(out.width) +
                                    static_cast<size_t>(i) * static_cast<size_t>(w)]);
        }
    return out;
}

HBITMAP PictureBitmap(const imaging::Image& picture, HDC dc) {
    (void)dc;  // every bitmap here suits every device context
    if (!picture.isValid()) return nullptr;
    std::vector<uint32_t> bits(picture.pixels.size());
    for (size_t i = 0; i < bits.size(); ++i) bits[i] = picture.pixels[i];  // 0x00RRGGBB is B, G, R, 0 in memory
    return CreateBitmap(picture.width, picture.height, 1, 32, bits.data());
}

HBITMAP CDesignDBInterface::GetDesignPicture(const CString& name, SIZE size, HDC dc) {
    if (TrimRight(name).IsEmpty()) return nullptr;
    imaging::Image picture;
    // A refused name and an unreadable file both fall back to the stock picture, so null means a
    // blank name, a missing stock picture or a bitmap that could not be made.
    if (!(plainName(name) && load(DesignPicturePath(name), picture)) &&
        !load(m_strProgramFolder + "no_image.bmp", picture))
        return nullptr;
    // A zero in either dimension asks for the picture at its own size.
    if (size.cx != 0 && size.cy != 0) picture = FitPicture(picture, size.cx, size.cy);
    return PictureBitmap(picture, dc);
}

HBITMAP CDesignDBInterface::GetPalettePicture(const CString& name, SIZE& size, HDC dc) {
    if (size.cx <= 0) size = SIZE{20, 20};
    imaging::Image palette;
    // There is no stock palette to fall back on; null tells the caller that the design has none to
    // show.
    if (!plainName(name) || !load(PalettePicturePath(name), palette)) return nullptr;
    return PictureBitmap(PaletteStrip(palette), dc);
}

int CDesignDBInterface::RefreshFavorites(CFavoritesStore& store) {
    auto& items = store.Items();
    auto it = items.begin();
    while (it != items.end()) {
        std::vector<std::map<std::string, CDesignItem>::iterator> batch;
        std::vector<std::string> names;
        // Names go out at most 20 to a query, so 45 favourites take three: 20, 20 and 5. The saved
        // map iterators stay valid because only values are assigned, and no entry is added or
        // erased.
        for (; it != items.end() && batch.size() < 20; ++it) {
            batch.push_back(it);
            names.push_back(it->first);
        }
        int count = 0;
        // Each batch replaces what slot 4 held before.
        Query(4, BuildNamesFilter(names), count);
        // Both the rows and the store are in byte order of the names.
        size_t k = 0;
        // A merge of two sorted lists: k only moves forward, past names that sort before the
        // current row. A favourite with no matching row keeps its stored data.
        for (int n = 0; n < count; ++n) {
            CDesignItem item;
            if (!GetItem(4, item, n)) continue;
            std::string rowName = Trim(item.m_strName).GetString();
            while (k < batch.size() && batch[k]->first < rowName) ++k;
            if (k < batch.size() && batch[k]->first == rowName) batch[k]->second = item;
        }
    }
    return 1;
}
