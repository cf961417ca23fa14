/*
 * Keeps blocks of bytes under a type and a name in one process-wide table and answers the Win32
 * resource calls from it. Entries have to be added before they are looked up; FindResource then
 * gives an entry's address as its handle, and LoadResource and SizeofResource check that handle
 * against the set of live entries before they read through it. Bitmaps, icons, strings and tool
 * bars are all read through these three calls, so they share one search order. The version block
 * stands apart: setVersionInfo builds it, GetFileVersionInfo copies it out and VerQueryValue walks
 * the copy. One mutex guards all of this state, and it is not held while a picture is painted.
 */
#include "win32/resource.h"
#include "core/platform.h"
#include "win32/files.h"
#include "win32/gdi.h"
#include "win32/internal.h"
#include "win32/libresource.h"
#include "win32/module.h"
#include "win32/resourcepictures.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A type or name: "#n" for a number, else the text in upper case (resource
// names ignore case).
std::string keyOf(LPCSTR name) {
    if (!name) return {};
    // This test comes before the text is read, because a number passed as a name is not a pointer
    // that can be followed. The number 7 becomes "#7", so the text name "#7" reaches the same
    // entry.
    if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
    std::string s(name);
    // The range is written out, so only the ASCII letters change and the key does not depend on
    // the locale.
    for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return s;
}

// Held by unique_ptr in the tables, so its address stays the same while a map grows or shrinks.
// That address is the HRSRC the callers hold.
struct ResourceEntry {
    std::vector<unsigned char> data;
};

using Key = std::pair<std::string, std::string>;
using ResourceTable = std::map<Key, std::unique_ptr<ResourceEntry>>;

// The tables and the state that goes with them. put, clearTest, find and valid do not lock, so
// their caller must hold m; resetState locks m itself and must be called without it, since
// std::mutex cannot be taken twice by one thread.
struct Registry {
    std::mutex m;
    ResourceTable module;
    ResourceTable test;
    std::map<std::string, ResourceTable> libraries;  // upper-case module names
    std::string current;                             // the current library module; "" the program
    std::vector<unsigned char> version;              // the program's version block
    // The address of every entry in the tables. An entry has to leave this set before it is freed,
    // or valid would accept a handle to freed memory.
    std::set<const ResourceEntry*> live;

    // Copies the bytes into a new entry and puts it in the place of one with the same key. Null
    // data or size 0 still makes an entry: FindResource finds it, but LoadResource gives null for
    // it.
    void put(ResourceTable& t, LPCSTR type, LPCSTR name, const void* data, DWORD size) {
        auto e = std::make_unique<ResourceEntry>();
        if (data && size)
            e->data.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
        live.insert(e.get());
        auto& slot = t[Key(keyOf(type), keyOf(name))];
        // The old entry is taken out of live first, because the assignment below frees it. From
        // then on its handle is refused.
        if (slot) live.erase(slot.get());
        slot = std::move(e);
    }
    // Reads the addresses out of the entries before clear() frees them, so the loop has to come
    // first.
    void clearTest() {
        for (auto& [k, e] : test) live.erase(e.get());
        test.clear();
    }
    // Searches the test's entries, then the current library, then the program module; the first
    // hit wins. A string missing from the current library is therefore still answered from the
    // module's table.
    const ResourceEntry* find(LPCSTR type, LPCSTR name) {
        Key k(keyOf(type), keyOf(name));
        if (auto it = test.find(k); it != test.end()) return it->second.get();
        // A current name with no table falls through to the module. The lookup uses find and not
        // [], which would add an empty table for that name.
        if (!current.empty())
            if (auto lib = libraries.find(current); lib != libraries.end())
                if (auto it = lib->second.find(k); it != lib->second.end()) return it->second.get();
        if (auto it = module.find(k); it != module.end()) return it->second.get();
        return nullptr;
    }
    // The handle is only compared as an address until it is found in live, so a stale or made-up
    // one is not read through. Null is never in the set and gives null.
    const ResourceEntry* valid(HRSRC h) {
        auto* e = reinterpret_cast<const ResourceEntry*>(h);
        return live.count(e) ? e : nullptr;
    }
    // The module's resources are program data and stay; a test's go.
    void resetState() {
        // The library tables and the version block stay too; only the choice of the current
        // library goes back to the program.
        std::lock_guard<std::mutex> g(m);
        clearTest();
        current.clear();
    }
};

// Outlives every static object that might still look a resource up.
Registry& resourceTable() { return platform::processState<Registry>(); }

// All three parts are equal, so the value means the same as a COLORREF (0x00BBGGRR) and as a pixel
// word (0x00RRGGBB). It is used both ways below: as a brush colour and as the fill of a pixel
// buffer.
constexpr COLORREF kLightGrey = 0x00C0C0C0;  // RGB(192, 192, 192)

// The data of a painted bitmap resource (resourcepictures.h); told from a
// ResourceBitmap by its size and its mark.
struct PaintedBitmap {
    static constexpr uint32_t kMark = 0x50494354;  // "PICT"
    uint32_t mark = kMark;
    int32_t width = 0;
    int32_t height = 0;
    int32_t cellWidth = 0;
    ResourcePainter paint = nullptr;
    const void* context = nullptr;
    uint64_t spare = 0;
};
// loadPicture picks the form by size alone before it looks at the mark, so equal sizes would make
// it read a ResourceBitmap as a PaintedBitmap. With 8-byte pointers the sizes are 40 and 24.
static_assert(sizeof(PaintedBitmap) != sizeof(ResourceBitmap));

// One figure per cell in a colour and shape of its own.
void drawGeneratedCells(HDC dc, int width, int height, int cellWidth) {
    static const COLORREF kFills[] = {RGB(32, 64, 160),  RGB(160, 32, 32), RGB(32, 128, 48),
                                      RGB(112, 48, 144), RGB(0, 128, 128), RGB(144, 96, 16)};
    RECT all{0, 0, width, height};
    HBRUSH grey = CreateSolidBrush(kLightGrey);
    FillRect(dc, &all, grey);
    DeleteObject(grey);
    // Without a cell width the whole picture is one cell. loadPicture has checked that width is
    // above 0, so the division below has no zero divisor.
    if (cellWidth <= 0) cellWidth = width;
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // Rounded down: a rest at the right that is narrower than a cell stays grey.
    int cells = width / cellWidth;
    for (int i = 0; i < cells; ++i) {
        // A sixth of the smaller side, but at least 2 pixels: a 16 x 16 cell gets 2 and a figure
        // from 2 to 14, a 32 x 32 cell gets 5.
        int inset = std::max(2, std::min(cellWidth, height) / 6);
        int l = i * cellWidth + inset, t = inset, r = (i + 1) * cellWidth - inset, b = height - inset;
        // A cell with no room for a figure stays grey. At 5 pixels the inset of 2 on both sides
        // leaves 1, which is too little.
        if (r - l < 2 || b - t < 2) continue;
        HBRUSH fill = CreateSolidBrush(kFills[i % 6]);
        HGDIOBJ oldBrush = SelectObject(dc, fill);
        int mx = (l + r) / 2, my = (t + b) / 2;
        // Adding i / 6 shifts the shape each time the six colours start again. Cells 0, 6, 12 and
        // 18 share a colour but get shapes 0, 3, 2 and 1, so 24 cells pass before a pair of colour
        // and shape repeats.
        switch ((i / 6 + i) % 4) {
        case 0: Rectangle(dc, l, t, r, b); break;
        case 1: Ellipse(dc, l, t, r, b); break;
        case 2: {
            // Polygon draws its corner points themselves, while Rectangle and Ellipse stop one
            // pixel short of r and b; hence the - 1 here and in the diamond.
            POINT p[3] = {{mx, t}, {r - 1, b - 1}, {l, b - 1}};
            Polygon(dc, p, 3);
            break;
        }
        default: {
            POINT p[4] = {{mx, t}, {r - 1, my}, {mx, b - 1}, {l, my}};
            Polygon(dc, p, 4);
            break;
        }
        }
        // A brush must be out of the device context before it is deleted; the pen below follows
        // the same rule.
        SelectObject(dc, oldBrush);
        DeleteObject(fill);
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

}  // namespace

HMODULE GetModuleHandle(LPCSTR name) {
    // The program's module has the address a program image is loaded at.
    return name ? nullptr : reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x400000));
}

HRSRC FindResource(HMODULE, LPCSTR name, LPCSTR type) {
    if (!name || !type) return nullptr;
    auto& r = resourceTable();
    std::lock_guard<std::mutex> g(r.m);
    // find takes the type first, the other way round from this function's parameters. The handle
    // is the entry's own address.
    return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(r.find(type, name)));
}

// The data handle is simply the address of the entry's first byte, which is why LockResource can
// return it unchanged. An unknown handle and an entry without bytes both give null.
HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    auto& r = resourceTable();
    std::lock_guard<std::mutex> g(r.m);
    const ResourceEntry* e = r.valid(resource);
    if (!e || e->data.empty()) return nullptr;
    return const_cast<unsigned char*>(e->data.data());
}

LPVOID LockResource(HGLOBAL data) { return data; }

// Gives 0 both for an unknown handle and for an empty entry, so 0 alone does not tell them apart.
DWORD SizeofResource(HMODULE, HRSRC resource) {
    auto& r = resourceTable();
    std::lock_guard<std::mutex> g(r.m);
    const ResourceEntry* e = r.valid(resource);
    return e ? static_cast<DWORD>(e->data.size()) : 0;
}

BOOL FreeResource(HGLOBAL) { return FALSE; }  // resources stay loaded, as on 32-bit systems

namespace {
// The picture a bitmap-shaped resource of the type describes; null for none.
HBITMAP loadPicture(HINSTANCE module, LPCSTR name, LPCSTR type) {
    // The size of the data decides which of the two descriptions it holds; any other size gives no
    // picture. Each call below takes and frees the lock by itself.
    HRSRC res = FindResource(module, name, type);
    if (res && SizeofResource(module, res) == sizeof(PaintedBitmap)) {
        PaintedBitmap p;
        std::memcpy(&p, LockResource(LoadResource(module, res)), sizeof p);
        // The size matched, but other data can have that size too, so the mark must also be right.
        // The painter must be set and each side must be from 1 to 32768.
        if (p.mark != PaintedBitmap::kMark || !p.paint || p.width <= 0 || p.height <= 0 || p.width > 32768 ||
            p.height > 32768)
            return nullptr;
        // Filled beforehand, so a painter need only draw its figures. LoadImage can later turn
        // this same grey into the dialog face colour.
        std::vector<uint32_t> painted(size_t(p.width) * size_t(p.height), kLightGrey);
        // Runs without the table's lock, so a painter may itself look up resources.
        p.paint(painted.data(), p.width, p.height, p.cellWidth > 0 ? p.cellWidth : p.width, p.context);
        return CreateBitmap(p.width, p.height, 1, 32, painted.data());
    }
    if (!res || SizeofResource(module, res) != sizeof(ResourceBitmap)) return nullptr;
    ResourceBitmap b;
    std::memcpy(&b, LockResource(LoadResource(module, res)), sizeof b);
    if (b.width <= 0 || b.height <= 0 || b.width > 32768 || b.height > 32768) return nullptr;
    if (b.pixels) {
        // 0x00RRGGBB words are the bytes B, G, R, 0: a 32-bit bitmap's own layout.
        return CreateBitmap(b.width, b.height, 1, 32, b.pixels);
    }

    HBITMAP bmp = CreateBitmap(b.width, b.height, 1, 32, nullptr);
    if (!bmp) return nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    drawGeneratedCells(dc, b.width, b.height, b.cellWidth);
    // The bitmap is handed to the caller, so it has to leave the temporary device context before
    // that is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    return bmp;
}
}  // namespace

HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name) { return loadPicture(module, name, RT_BITMAP); }

HICON LoadIcon(HINSTANCE module, LPCSTR name) {
    // The system's icons, asked for without a module: the message boxes' own
    // pictures on the dialog face, 32 x 32.
    if (!module && IS_INTRESOURCE(name)) {
        const int id = static_cast<int>(reinterpret_cast<uintptr_t>(name));
        UINT kind = 0;
        switch (id) {
        case 32513: kind = MB_ICONERROR; break;
        case 32514: kind = MB_ICONQUESTION; break;
        case 32515: kind = MB_ICONWARNING; break;
        case 32516: kind = MB_ICONINFORMATION; break;
        default: break;
        }
        // A null name also counts as a number, 0, and ends here. A numbered icon of the program
        // therefore needs a module handle that is not null, such as the one
        // GetModuleHandle(nullptr) gives.
        if (!kind) return nullptr;
        HBITMAP picture = CreateBitmap(32, 32, 1, 32, nullptr);
        if (!picture) return nullptr;
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, picture);
        RECT all{0, 0, 32, 32};
        HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_3DFACE));
        FillRect(dc, &all, face);
        DeleteObject(face);
        win32impl::drawSystemIcon(dc, kind, 0, 0);
        SelectObject(dc, old);
        DeleteDC(dc);
        return reinterpret_cast<HICON>(picture);
    }
    return reinterpret_cast<HICON>(loadPicture(module, name, RT_GROUP_ICON));
}

HANDLE LoadImage(HINSTANCE module, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
    if (type != IMAGE_BITMAP && type != IMAGE_ICON) return nullptr;
    HBITMAP own = loadPicture(module, name, type == IMAGE_ICON ? RT_GROUP_ICON : RT_BITMAP);
    if (!own) return nullptr;
    BITMAP size{};
    GetObject(own, sizeof size, &size);
    // Each side is chosen by itself and the proportions are not kept: a 16 x 16 picture asked for
    // with cx 32 and cy 0 comes out 32 x 16.
    const int w = cx > 0 ? cx : size.bmWidth, h = cy > 0 ? cy : size.bmHeight;
    if (w > 32768 || h > 32768) {
        // The loaded picture belongs to this function until it is returned, so leaving early has
        // to free it.
        DeleteObject(own);
        return nullptr;
    }
    // out stays the loaded picture unless a scaled copy takes its place; the end compares the two
    // to see whether own must still be freed.
    HBITMAP out = own;
    HDC src = CreateCompatibleDC(nullptr);
    HGDIOBJ oldSrc = SelectObject(src, own);
    HDC dst = nullptr;
    HGDIOBJ oldDst = nullptr;
    if (w != size.bmWidth || h != size.bmHeight) {
        out = CreateBitmap(w, h, 1, 32, nullptr);
        dst = CreateCompatibleDC(nullptr);
        oldDst = SelectObject(dst, out);
        SetStretchBltMode(dst, HALFTONE);
        StretchBlt(dst, 0, 0, w, h, src, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
    }
    // Runs after the scaling, so only pixels that still have exactly one of the three colours
    // change; shades blended by the smoothing stay as they are.
    if (flags & LR_LOADMAP3DCOLORS) {
        HDC dc = dst ? dst : src;
        const struct {
            COLORREF from;
            int to;
        } kMap[] = {{RGB(192, 192, 192), COLOR_3DFACE},
                    {RGB(128, 128, 128), COLOR_3DSHADOW},
                    {RGB(223, 223, 223), COLOR_3DLIGHT}};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Read once, before the map is tried, so a pixel is not mapped a second time when
                // its new system colour happens to equal another entry's from.
                const COLORREF c = GetPixel(dc, x, y);
                for (const auto& m : kMap)
                    if (c == m.from) SetPixel(dc, x, y, GetSysColor(m.to));
            }
    }
    if (dst) {
        SelectObject(dst, oldDst);
        DeleteDC(dst);
    }
    SelectObject(src, oldSrc);
    DeleteDC(src);
    // Done only after src has let go of own, and only when the scaled copy is what the caller
    // gets.
    if (out != own) DeleteObject(own);
    return reinterpret_cast<HANDLE>(out);
}

BOOL DestroyIcon(HICON icon) { return icon ? DeleteObject(reinterpret_cast<HGDIOBJ>(icon)) : FALSE; }

namespace platform::resources {

void addModuleResource(LPCSTR type, LPCSTR name, const void* data, DWORD size) {
    auto& r = resourceTable();
    std::lock_guard<std::mutex> g(r.m);
    r.put(r.module, type, name, data, size);
}

// Only the description is stored, with the painter and context as plain pointers. The size is not
// checked here: a width of 0 is accepted, and loading the picture then gives null.
void addPaintedBitmap(LPCSTR name, int width, int height, int cellWidth, ResourcePainter paint, const void* context) {
    PaintedBitmap p;
    p.width = width;
    p.height = height;
    p.cellWidth = cellWidth;
    p.paint = paint;
    p.context = context;
    addModuleResource(RT_BITMAP, name, &p, sizeof p);
}

void addTestResource(LPCSTR type, LPCSTR name, const void* data, DWORD size) {
    auto& r = resourceTable();
    std::lock_guard<std::mutex> g(r.m);
    r.put(r.test, type, name, data, size);
}

void addLibraryResource(const char* module, LPCSTR type, LPCSTR name, const void* data, DWORD size) {
    auto& r = resourceTable();
    std::lock_guard<std::mutex> g(r.m);
    // [] makes the library's table with its first resource. keyOf folds the name just as
    // setCurrentResourceModule does, so the two meet whatever the case of the letters.
    r.put(r.libraries[keyOf(module)], type, name, data, size);
}

// Stores each string as an entry of its own under its id, with the terminating zero counted in the
// size. Null text is stored as an empty string, which is one byte long.
void addLibraryString(const char* module, UINT id, const char* text) {
    std::string s = text ? text : "";
    addLibraryResource(module, RT_STRING, MAKEINTRESOURCE(static_cast<int>(id)), s.c_str(),
                       static_cast<DWORD>(s.size() + 1));
}

void addModuleString(UINT id, const char* text) {
    std::string s = text ? text : "";
    addModuleResource(RT_STRING, MAKEINTRESOURCE(static_cast<int>(id)), s.c_str(), static_cast<DWORD>(s.size() + 1));
}

// Answers the name that was set before, so a caller can put it back; it is already in upper case,
// and folding it again changes nothing. A name without a table is accepted, and lookups then go on
// to the program's own resources.
std::string setCurrentResourceModule(const std::string& module) {
    auto& r = resourceTable();
    std::lock_guard<std::mutex> g(r.m);
    std::string was = r.current;
    r.current = keyOf(module.c_str());
    return was;
}

std::string currentResourceModule() {
    auto& r = resourceTable();
    std::lock_guard<std::mutex> g(r.m);
    return r.current;
}

void setVersionInfo(uint16_t language, uint16_t codePage,
                    const std::vector<std::pair<std::string, std::string>>& values) {
    // "BVI1", the pair, then zero-terminated name and value texts, ended by
    // an empty name.
    std::vector<unsigned char> b = {'B',
                                    'V',
                                    'I',
                                    '1',
                                    static_cast<unsigned char>(language & 0xFF),
                                    static_cast<unsigned char>(language >> 8),
                                    static_cast<unsigned char>(codePage & 0xFF),
                                    static_cast<unsigned char>(codePage >> 8)};
    for (const auto& [k, v] : values) {
        // An empty name marks the end of the block, so storing one here would hide all the pairs
        // after it. An empty value is fine, as the reader looks for the end only where a name
        // starts.
        if (k.empty()) continue;
        b.insert(b.end(), k.begin(), k.end());
        b.push_back(0);
        b.insert(b.end(), v.begin(), v.end());
        b.push_back(0);
    }
    b.push_back(0);
    auto& r = resourceTable();
    std::lock_guard<std::mutex> g(r.m);
    r.version = std::move(b);
}

}  // namespace platform::resources

int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int max) {
    if (!buffer || max <= 0) return 0;
    // Set before the lookup, so a missing string leaves the caller an empty text and not old
    // bytes.
    buffer[0] = 0;
    HRSRC res = FindResource(module, MAKEINTRESOURCE(static_cast<int>(id)), RT_STRING);
    if (!res) return 0;
    const char* text = static_cast<const char*>(LockResource(LoadResource(module, res)));
    DWORD size = SizeofResource(module, res);
    if (!text || size == 0) return 0;
    // Bounded by the stored size, since a string added as raw data need not end in a zero.
    size_t n = strnlen(text, size);
    // Keeps room for the zero: with max 5, "Welcome" becomes "Welc" and the answer is 4.
    n = std::min(n, static_cast<size_t>(max - 1));
    std::memcpy(buffer, text, n);
    buffer[n] = 0;
    return static_cast<int>(n);
}

namespace {
// Whether the file is the running program's executable.
bool isRunningProgram(LPCSTR file) {
    if (!file || !*file) return false;
    char self[1024];
    DWORD n = GetModuleFileName(nullptr, self, sizeof self);
    // A length that reaches the buffer's size means the path may be cut, and a cut path must not
    // be compared.
    if (n == 0 || n >= sizeof self) return false;
    return platform::files::hostPath(file) == platform::files::hostPath(self);
}
}  // namespace

DWORD GetFileVersionInfoSize(LPCSTR file, DWORD* handle) {
    if (handle) *handle = 0;
    if (!isRunningProgram(file)) return 0;
    auto& r = resourceTable();
    std::lock_guard<std::mutex> g(r.m);
    return static_cast<DWORD>(r.version.size());
}

BOOL GetFileVersionInfo(LPCSTR file, DWORD, DWORD size, LPVOID data) {
    if (!data || !isRunningProgram(file)) return FALSE;
    auto& r = resourceTable();
    std::lock_guard<std::mutex> g(r.m);
    if (r.version.empty()) return FALSE;
    // A buffer that is too small gets the first bytes but the answer is FALSE. VerQueryValue needs
    // the whole block, because it walks to the end mark.
    std::memcpy(data, r.version.data(), std::min<size_t>(size, r.version.size()));
    return size >= r.version.size();
}

// Answers pointers into the caller's block and not copies, so the block has to outlive the values.
BOOL VerQueryValue(const void* block, LPCSTR subBlock, LPVOID* value, UINT* length) {
    if (!block || !subBlock || !value) return FALSE;
    auto* b = static_cast<const unsigned char*>(block);
    if (std::memcmp(b, "BVI1", 4) != 0) return FALSE;
    std::string q = subBlock;
    for (char& c : q)
        if (c == '/') c = '\\';
    if (q == "\\VarFileInfo\\Translation") {
        *value = const_cast<unsigned char*>(b + 4);
        if (length) *length = 4;
        return TRUE;
    }
    char prefix[64];
    // The numbers are stored low byte first and printed high byte first: language 0x0409 and code
    // page 0x04E4 lie as 09 04 E4 04 and give "040904e4".
    std::snprintf(prefix, sizeof prefix, "\\StringFileInfo\\%02x%02x%02x%02x\\", b[5], b[4], b[7], b[6]);
    if (q.size() <= std::strlen(prefix) || q.compare(0, std::strlen(prefix), prefix) != 0) return FALSE;
    std::string name = q.substr(std::strlen(prefix));
    // The block is well formed: setVersionInfo made it.
    const char* p = reinterpret_cast<const char*>(b + 8);
    // p stands on a name and v on its value. Each round steps over both texts and their zeros
    // until the empty name ends the list.
    while (*p) {
        const char* v = p + std::strlen(p) + 1;
        if (name == p) {
            *value = const_cast<char*>(v);
            if (length) *length = static_cast<UINT>(std::strlen(v) + 1);
            return TRUE;
        }
        p = v + std::strlen(v) + 1;
    }
    return FALSE;
}

bool LoadToolBarData(HMODULE module, int id, ToolBarData& out) {
    HRSRC res = FindResource(module, MAKEINTRESOURCE(id), RT_TOOLBAR);
    if (!res) return false;
    auto* words = static_cast<const uint16_t*>(LockResource(LoadResource(module, res)));
    DWORD size = SizeofResource(module, res);
    // The four words of the head are the version, the image width, the image height and the number
    // of items. They must all be there before any is read.
    if (!words || size < 4 * sizeof(uint16_t) || words[0] != 1) return false;
    const int count = words[3];
    // Three items need (4 + 3) * 2 = 14 bytes. out is written only after this check, so a refused
    // resource leaves it untouched.
    if (size < (4u + static_cast<DWORD>(count)) * sizeof(uint16_t)) return false;
    out.imageWidth = words[1];
    out.imageHeight = words[2];
    out.items.assign(words + 4, words + 4 + count);
    return true;
}
