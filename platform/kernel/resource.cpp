// LoadString and the lookup of dialog templates and icons in the program's
// compiled-in resources.
#include "kernel/resource.h"

#include "win16.h"

namespace platform {

// The table is scanned in order, so the first match wins, and the result points into
// ApplicationResources rather than to a copy.
const RcDialog* FindDialogTemplate(LPCSTR name) {
    const ResourceScript& rs = ApplicationResources;
    for (int i = 0; i < rs.dialogCount; ++i) {
        const RcDialog& d = rs.dialogs[i];
        if (IS_INTRESOURCE(name)) {
            // The pointer itself carries the number here. An entry that has a name is skipped even
            // if its id is equal.
            if (!d.name && d.id == WORD((uintptr_t)name)) return &d;
        } else if (d.name && lstrcmpi(d.name, name) == 0) {
            return &d;
        }
    }
    return nullptr;
}

const RcIcon* FindIconResource(UINT id) {
    const ResourceScript& rs = ApplicationResources;
    for (int i = 0; i < rs.iconCount; ++i)
        if (rs.icons[i].id == id) return &rs.icons[i];
    return nullptr;
}

const RcIcon* ProgramIconResource() {
    const ResourceScript& rs = ApplicationResources;
    return rs.iconCount > 0 ? &rs.icons[0] : nullptr;
}

}  // namespace platform

int WINAPI LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Cleared before any lookup, so a zero instance or an unknown id leaves an empty string.
    buffer[0] = 0;
    if (!instance) return 0;
    const ResourceScript& rs = ApplicationResources;
    for (int i = 0; i < rs.stringCount; ++i) {
        if (rs.strings[i].id == id) {
            // The text is cut to size - 1 characters and the length is taken afterwards: ten
            // characters with a size of 5 return 4.
            lstrcpyn(buffer, rs.strings[i].text, size);
            return lstrlen(buffer);
        }
    }
    return 0;
}
