// The framework's menu over one menu of the window system, and the window
// library's owner-drawn menu engine: items drawn with the picture of their
// command (from a tool-bar resource) beside their text.
#pragma once
#include "win32/windows.h"
#include <map>
#include <string>

class CWnd;

class CMenu {
public:
    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    // Destroys the menu it still holds.
    virtual ~CMenu();

    BOOL CreatePopupMenu();
    BOOL CreateMenu();
    // Takes over a menu made elsewhere (destroyed with this object unless
    // detached first).
    BOOL Attach(HMENU menu);
    HMENU Detach();
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }
    BOOL AppendMenu(UINT flags, UINT_PTR idOrMenu = 0, LPCSTR text = nullptr);
    BOOL DestroyMenu();
    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    UINT GetMenuItemID(int pos) const { return ::GetMenuItemID(m_hMenu, pos); }
    UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
    // Shows the menu for the window until the user chooses or dismisses it.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* window, const RECT* rect = nullptr);

    // An owner-drawn item's drawing and size; the plain menu draws nothing.
    virtual void DrawItem(DRAWITEMSTRUCT* item);
    virtual void MeasureItem(MEASUREITEMSTRUCT* item);

    HMENU m_hMenu = nullptr;
};

class CMenuSpawn {
public:
    // The module whose tool-bar resources hold the pictures.
    CMenuSpawn(HINSTANCE module, int reserved);

    // The pictures of a tool-bar resource for its commands, added to those
    // known; false when the resource is missing or wrong.
    bool AddToolBarResource(UINT id, UINT reserved = 0);
    // The same, replacing the pictures known so far; a resource without
    // items gives its pictures to the commands from firstCommand on.
    bool LoadToolBarResource(UINT id, WORD firstCommand);
    // The picture at index (of the last resource loaded) for the command.
    void AddImageItem(int imageIndex, WORD command);
    // Makes every item of the menu and its pop-ups owner-drawn, keeping each
    // one's text for drawing (flag: reserved).
    void RemapMenu(HMENU menu, int flag = 0);
    // Takes the texts of the items again (after items were changed).
    void RefreshMenu(HMENU menu);
    // Lets the window bring the items' states up to date, as it does when
    // one of its menus opens.
    void EnableMenuItems(HMENU menu, HWND window);
    // The item whose text marks the character with '&': result is
    // MAKELRESULT(position, 2) (execute it) and true, or 0 and false.
    bool FindKeyboardShortcut(HMENU menu, UINT character, UINT flags, LRESULT& result);

    void DrawItem(DRAWITEMSTRUCT* item);
    void MeasureItem(MEASUREITEMSTRUCT* item, HWND window);

    // The picture of a command, -1 for none.
    int imageOf(UINT command) const;
    const std::string* textOf(UINT command) const;

private:
    void remap(HMENU menu, bool ownerDraw, int depth);

    HINSTANCE module_;
    UINT bitmapId_ = 0;
    int imageWidth_ = 16, imageHeight_ = 15;
    std::map<UINT, int> images_;
    std::map<UINT, std::string> texts_;
};
