#include "win32/resource.h"
#include "core/platform.h"
#include "win32/resourcepictures.h"
#include <algorithm>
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
    if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
    std::string s(name);
    for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return s;
}

struct Entry {
    std::vector<unsigned char> data;
};

using Key = std::pair<std::string, std::string>;
using Table = std::map<Key, std::unique_ptr<Entry>>;

struct Registry {
    std::mutex m;
    Table module;
    Table test;
    std::set<const Entry*> live;

    void put(Table& t, LPCSTR type, LPCSTR name, const void* data, DWORD size) {
        auto e = std::make_unique<Entry>();
        if (data && size)
            e->data.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
        live.insert(e.get());
        auto& slot = t[Key(keyOf(type), keyOf(name))];
        if (slot) live.erase(slot.get());
        slot = std::move(e);
    }
    void clearTest() {
        for (auto& [k, e] : test) live.erase(e.get());
        test.clear();
    }
    const Entry* find(LPCSTR type, LPCSTR name) {
        Key k(keyOf(type), keyOf(name));
        if (auto it = test.find(k); it != test.end()) return it->second.get();
        if (auto it = module.find(k); it != module.end()) return it->second.get();
        return nullptr;
    }
    const Entry* valid(HRSRC h) {
        auto* e = reinterpret_cast<const Entry*>(h);
        return live.count(e) ? e : nullptr;
    }
    // The module's resources are program data and stay; a test's go.
    void resetState() {
        std::lock_guard<std::mutex> g(m);
        clearTest();
    }
};

// Outlives every static object that might still look a resource up.
Registry& resourceTable() { return platform::processState<Registry>(); }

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
static_assert(sizeof(PaintedBitmap) != sizeof(ResourceBitmap));

// One figure per cell in a colour and shape of its own.
void drawGeneratedCells(HDC dc, int width, int height, int cellWidth) {
    static const COLORREF kFills[] = {RGB(32, 64, 160),  RGB(160, 32, 32), RGB(32, 128, 48),
                                      RGB(112, 48, 144), RGB(0, 128, 128), RGB(144, 96, 16)};
    RECT all{0, 0, width, height};
    HBRUSH grey = CreateSolidBrush(kLightGrey);
    FillRect(dc, &all, grey);
    DeleteObject(grey);
    if (cellWidth <= 0) cellWidth = width;
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    int cells = width / cellWidth;
    for (int i = 0; i < cells; ++i) {
        int inset = std::max(2, std::min(cellWidth, height) / 6);
        int l = i * cellWidth + inset, t = inset, r = (i + 1) * cellWidth - inset, b = height - inset;
        if (r - l < 2 || b - t < 2) continue;
        HBRUSH fill = CreateSolidBrush(kFills[i % 6]);
        HGDIOBJ oldBrush = SelectObject(dc, fill);
        int mx = (l + r) / 2, my = (t + b) / 2;
        switch ((i / 6 + i) % 4) {
        case 0: Rectangle(dc, l, t, r, b); break;
        case 1: Ellipse(dc, l, t, r, b); break;
        case 2: {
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
    return reinterpret_cast<HRSRC>(const_cast<Entry*>(r.find(type, name)));
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    auto& r = resourceTable();
    std::lock_guard<std::mutex> g(r.m);
    const Entry* e = r.valid(resource);
    if (!e || e->data.empty()) return nullptr;
    return const_cast<unsigned char*>(e->data.data());
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
    auto& r = resourceTable();
    std::lock_guard<std::mutex> g(r.m);
    const Entry* e = r.valid(resource);
    return e ? static_cast<DWORD>(e->data.size()) : 0;
}

BOOL FreeResource(HGLOBAL) { return FALSE; }  // resources stay loaded, as on 32-bit systems

namespace {
// The picture a bitmap-shaped resource of the type describes; null for none.
HBITMAP loadPicture(HINSTANCE module, LPCSTR name, LPCSTR type) {
    HRSRC res = FindResource(module, name, type);
    if (res && SizeofResource(module, res) == sizeof(PaintedBitmap)) {
        PaintedBitmap p;
        std::memcpy(&p, LockResource(LoadResource(module, res)), sizeof p);
        if (p.mark != PaintedBitmap::kMark || !p.paint || p.width <= 0 || p.height <= 0 || p.width > 32768 ||
            p.height > 32768)
            return nullptr;
        std::vector<uint32_t> painted(size_t(p.width) * size_t(p.height), kLightGrey);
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
    SelectObject(dc, old);
    DeleteDC(dc);
    return bmp;
}
}  // namespace

HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name) { return loadPicture(module, name, RT_BITMAP); }

HICON LoadIcon(HINSTANCE module, LPCSTR name) {
    return reinterpret_cast<HICON>(loadPicture(module, name, RT_GROUP_ICON));
}

BOOL DestroyIcon(HICON icon) { return icon ? DeleteObject(reinterpret_cast<HGDIOBJ>(icon)) : FALSE; }

namespace platform::resources {

void addModuleResource(LPCSTR type, LPCSTR name, const void* data, DWORD size) {
    auto& r = resourceTable();
    std::lock_guard<std::mutex> g(r.m);
    r.put(r.module, type, name, data, size);
}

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

}  // namespace platform::resources

bool LoadToolBarData(HMODULE module, int id, ToolBarData& out) {
    HRSRC res = FindResource(module, MAKEINTRESOURCE(id), RT_TOOLBAR);
    if (!res) return false;
    auto* words = static_cast<const uint16_t*>(LockResource(LoadResource(module, res)));
    DWORD size = SizeofResource(module, res);
    if (!words || size < 4 * sizeof(uint16_t) || words[0] != 1) return false;
    const int count = words[3];
    if (size < (4u + static_cast<DWORD>(count)) * sizeof(uint16_t)) return false;
    out.imageWidth = words[1];
    out.imageHeight = words[2];
    out.items.assign(words + 4, words + 4 + count);
    return true;
}
