// Resources in the form the resource compiler left them in a Windows
// executable: the string table, dialog templates and icons, as plain data.
// The program defines ApplicationResources; the layer finds its resources
// there through the instance handle that WinMain receives.
#pragma once

#include "win16/types.h"

struct RcString {
    UINT id;
    const char* text;  // code page 1252
};

struct RcControl {
    int id;
    const char* className;  // "BUTTON", "EDIT", "STATIC", "LISTBOX"
    DWORD style;
    int16_t x, y, cx, cy;  // dialog units
    const char* text;
};

struct RcDialog {
    const char* name;  // null when the template is known by number
    UINT id;
    DWORD style;
    int16_t x, y, cx, cy;  // dialog units
    const char* caption;
    const char* fontFace;
    int16_t fontPoints;
    const RcControl* controls;
    int controlCount;
};

// A 16-colour icon: one character a pixel, '0' to 'F' an index into the
// standard VGA colours, '.' transparent.
struct RcIcon {
    UINT id;
    int width, height;
    const char* const* rows;
};

struct ResourceScript {
    const char* moduleDescription;
    const RcString* strings;
    int stringCount;
    const RcDialog* dialogs;
    int dialogCount;
    const RcIcon* icons;
    int iconCount;
};

extern const ResourceScript ApplicationResources;
