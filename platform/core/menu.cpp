// Popup menus: their handles and items, and the calls that build, change
// and read them.
#include "core/menu.h"

#include <memory>

#include "base/counters.h"
#include "win16.h"

namespace platform {

namespace {

// Menu handles sit in a range of their own, so that a window handle passed
// for a menu finds nothing.
constexpr HMENU FirstHandle = 0x3000;
// Slots 0 to 0x0FFE are used, which gives handles from 0x3000 to 0x3FFE.
constexpr size_t MaxMenus = 0x0FFF;
constexpr size_t MaxItems = 256;

struct MenuTable {
    // Each menu is held by pointer, so a Menu* stays good when the table grows. An empty slot is a
    // free handle.
    std::vector<std::unique_ptr<Menu>> slots;
    size_t next = 0;
    int live = 0;
};

MenuTable& Table() {
    static MenuTable t;
    return t;
}

bool FitsItem(const Menu& m) { return m.items.size() < MaxItems; }

MenuItem MakeItem(UINT flags, UINT id, LPCSTR text) {
    MenuItem item;
    // Only state bits are kept; flags that say how to find an item, such as MF_BYPOSITION, are
    // dropped.
    item.flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR);
    item.id = (flags & MF_SEPARATOR) ? 0 : id;
    if (!(flags & MF_SEPARATOR) && text) item.text = text;
    return item;
}

// The window whose system menu changed shows its box anew: a grey Close
// greys the box's bar.
void SystemMenuChanged(const Menu& m) {
    if (m.systemMenuOf && IsWindow(m.systemMenuOf)) SendMessage(m.systemMenuOf, WM_NCPAINT, 0, 0);
}

}  // namespace

Menu* FindMenu(HMENU menu) {
    MenuTable& t = Table();
    if (menu < FirstHandle) return nullptr;
    size_t slot = size_t(menu - FirstHandle);
    // A freed slot holds null, so a stale handle gives nullptr until its slot is used again.
    return slot < t.slots.size() ? t.slots[slot].get() : nullptr;
}

HMENU NewMenu(HWND systemMenuOf) {
    MenuTable& t = Table();
    // This test also makes the loop below end: with fewer than MaxMenus live, some slot is empty
    // or not yet made.
    if (size_t(t.live) >= MaxMenus) return 0;
    // Round-robin, so that a stale handle stays dead for a while.
    for (;;) {
        if (t.next >= MaxMenus) t.next = 0;
        if (t.next >= t.slots.size()) t.slots.resize(t.next + 1);
        if (!t.slots[t.next]) break;
        ++t.next;
    }
    auto menu = std::make_unique<Menu>();
    menu->systemMenuOf = systemMenuOf;
    t.slots[t.next] = std::move(menu);
    ++t.live;
    // The search goes on from the slot after this one. If 0x3000 to 0x3002 were handed out and
    // 0x3000 is freed, the next menu still gets 0x3003.
    return HMENU(FirstHandle + t.next++);
}

// Frees a system menu too, without the test for its window that DestroyMenu makes. Unknown handles
// are ignored, so live stays right.
void FreeMenu(HMENU menu) {
    if (!FindMenu(menu)) return;
    Table().slots[size_t(menu - FirstHandle)].reset();
    --Table().live;
}

// Positions count separators, while a search by id passes over them, as their id of 0 could match
// a real item. The pointer is good only until items are added or removed.
MenuItem* FindMenuItem(Menu& menu, UINT id, UINT flags) {
    if (flags & MF_BYPOSITION) return id < menu.items.size() ? &menu.items[id] : nullptr;
    for (MenuItem& item : menu.items)
        if (!item.Separator() && item.id == id) return &item;
    return nullptr;
}

// The upper-case letter after the first single '&', or 0. A doubled '&' is a literal one and is
// skipped whole: "A && &b" gives 'B'. An '&' at the very end marks nothing.
char MenuMnemonic(const MenuItem& item) {
    const std::string& t = item.text;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i] != '&') continue;
        if (t[i + 1] == '&') {
            ++i;
            continue;
        }
        // AnsiUpper works on a string, so the letter gets a terminator.
        char s[2] = {t[i + 1], 0};
        AnsiUpper(s);
        return s[0];
    }
    return 0;
}

int LiveMenuCount() { return Table().live; }
[[maybe_unused]] static const bool menusReported = ReportLiveCount(&LiveCounts::menus, LiveMenuCount);

}  // namespace platform

using namespace platform;

HMENU WINAPI CreatePopupMenu() { return NewMenu(); }

BOOL WINAPI IsMenu(HMENU menu) { return FindMenu(menu) != nullptr; }

BOOL WINAPI DestroyMenu(HMENU menu) {
    Menu* m = FindMenu(menu);
    if (!m) return FALSE;
    // A system menu belongs to its window, which lets go of it when it goes
    // or when the program asks for the default one back.
    if (m->systemMenuOf && IsWindow(m->systemMenuOf)) return FALSE;
    FreeMenu(menu);
    return TRUE;
}

BOOL WINAPI AppendMenu(HMENU menu, UINT flags, UINT id, LPCSTR text) {
    Menu* m = FindMenu(menu);
    // Submenus are not offered.
    if (!m || (flags & MF_POPUP) || !FitsItem(*m)) return FALSE;
    m->items.push_back(MakeItem(flags, id, text));
    SystemMenuChanged(*m);
    return TRUE;
}

BOOL WINAPI InsertMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR text) {
    Menu* m = FindMenu(menu);
    if (!m || (flags & MF_POPUP) || !FitsItem(*m)) return FALSE;
    // The end is the default, so an id that is not found appends the item rather than failing.
    size_t at = m->items.size();
    if (flags & MF_BYPOSITION) {
        // A position past the end appends, as 0xFFFF does.
        if (position < m->items.size()) at = position;
    } else if (MenuItem* before = FindMenuItem(*m, position, MF_BYCOMMAND)) {
        // Items lie in one block, so the distance from the first is the index.
        at = size_t(before - m->items.data());
    }
    m->items.insert(m->items.begin() + long(at), MakeItem(flags, id, text));
    SystemMenuChanged(*m);
    return TRUE;
}

BOOL WINAPI DeleteMenu(HMENU menu, UINT position, UINT flags) {
    Menu* m = FindMenu(menu);
    MenuItem* item = m ? FindMenuItem(*m, position, flags) : nullptr;
    if (!item) return FALSE;
    // The pointer becomes an index for erase; item must not be used after this.
    m->items.erase(m->items.begin() + (item - m->items.data()));
    SystemMenuChanged(*m);
    return TRUE;
}

BOOL WINAPI EnableMenuItem(HMENU menu, UINT id, UINT flags) {
    Menu* m = FindMenu(menu);
    MenuItem* item = m ? FindMenuItem(*m, id, flags) : nullptr;
    if (!item) return -1;
    // Returns the state before the change, where 0 means enabled; -1 is kept for a missing item.
    BOOL old = BOOL(item->flags & (MF_GRAYED | MF_DISABLED));
    // Both bits are cleared and then taken from flags, so flags with neither of them enables the
    // item.
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    SystemMenuChanged(*m);
    return old;
}

BOOL WINAPI CheckMenuItem(HMENU menu, UINT id, UINT flags) {
    Menu* m = FindMenu(menu);
    MenuItem* item = m ? FindMenuItem(*m, id, flags) : nullptr;
    if (!item) return -1;
    BOOL old = BOOL(item->flags & MF_CHECKED);
    item->flags = (item->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return old;
}

UINT WINAPI GetMenuState(HMENU menu, UINT id, UINT flags) {
    Menu* m = FindMenu(menu);
    MenuItem* item = m ? FindMenuItem(*m, id, flags) : nullptr;
    // A plain enabled item has the state 0, so a missing one needs a value of its own.
    return item ? item->flags : UINT(-1);
}

int WINAPI GetMenuItemCount(HMENU menu) {
    Menu* m = FindMenu(menu);
    return m ? int(m->items.size()) : -1;
}

UINT WINAPI GetMenuItemID(HMENU menu, int position) {
    Menu* m = FindMenu(menu);
    if (!m || position < 0 || size_t(position) >= m->items.size()) return UINT(-1);
    // A separator gives 0, the id MakeItem stored for it.
    return m->items[size_t(position)].id;
}

int WINAPI GetMenuString(HMENU menu, UINT id, LPSTR buffer, int size, UINT flags) {
    Menu* m = FindMenu(menu);
    MenuItem* item = m ? FindMenuItem(*m, id, flags) : nullptr;
    if (!item || !buffer || size <= 0) return 0;
    // size includes the terminator, so at most size - 1 characters are copied, and the length
    // returned is that of the cut text. An item without text gives 0, just as a missing one does.
    lstrcpyn(buffer, item->text.c_str(), size);
    return lstrlen(buffer);
}
