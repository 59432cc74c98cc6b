// The dialog templates: positions and sizes in dialog units.
#include "resource.h"

namespace {

const RcControl ChangePasswordControls[] = {
    {100, "STATIC", 0x50020000, 4, 3, 80, 14, "&Altes Kennwort"},
    {104, "EDIT", 0x50810020, 84, 3, 80, 14, ""},
    {101, "STATIC", 0x50020000, 4, 21, 80, 14, "&Neues Kennwort"},
    {105, "EDIT", 0x50810020, 84, 21, 80, 14, ""},
    {102, "STATIC", 0x50020000, 4, 39, 80, 14, "&Kennwort check"},
    {106, "EDIT", 0x50810020, 84, 39, 80, 14, ""},
    {1, "BUTTON", 0x50010001, 4, 59, 40, 14, "OK"},
    {109, "BUTTON", 0x50010000, 64, 59, 40, 14, "&Hilfe"},
    {2, "BUTTON", 0x50010000, 121, 59, 43, 14, "Abbrechen"},
};

const RcControl GetPasswordControls[] = {
    {-1, "STATIC", 0x50020000, 30, 3, 140, 40, "Der Bildschirmschoner, den Sie benutzen, ist kennwortgesch\xFCtzt. Sie m\xFCssen nun Ihr Kennwort eingeben, um den Bildschirmschoner zu deaktivieren."},
    {103, "STATIC", 0x50020000, 31, 45, 40, 14, "&Kennwort:"},
    {107, "EDIT", 0x50810020, 71, 45, 80, 14, ""},
    {1, "BUTTON", 0x50010001, 31, 66, 40, 14, "OK"},
    {2, "BUTTON", 0x50010000, 105, 66, 46, 14, "Abbrechen"},
    {108, "STATIC", 0x50000003, 3, 3, 32, 32, ""},
};

const RcControl InvalidPasswordControls[] = {
    {108, "STATIC", 0x50000003, 3, 3, 0, 0, ""},
    {-1, "STATIC", 0x50020000, 40, 3, 130, 40, "Falsches Kennwort; \n \n\xDC" "berpr\xFC" "fen Sie Ihr Kennwort und versuchen Sie es nochmal."},
    {1, "BUTTON", 0x50010001, 70, 50, 40, 14, "OK"},
};

const RcControl ConfigureControls[] = {
    {1, "BUTTON", 0x50030001, 128, 58, 70, 11, "OK"},
    {2, "BUTTON", 0x50010000, 128, 73, 70, 11, "Abbrechen"},
    {2006, "STATIC", 0x50020000, 9, 18, 194, 8, "Tessaline: Ihre Bilder als Bildschirmschoner"},
    {2008, "BUTTON", 0x50000007, 5, 4, 202, 45, "Info"},
    {2004, "STATIC", 0x50020000, 9, 30, 153, 8, "Kategorie: Multimedia"},
    {2005, "BUTTON", 0x50010000, 13, 73, 70, 11, "&Bildauswahl..."},
    {2007, "BUTTON", 0x50000007, 5, 88, 202, 33, "Kennworteinstellungen"},
    {118, "BUTTON", 0x50010003, 13, 103, 70, 10, "Kenn&wortschutz"},
    {119, "BUTTON", 0x50010000, 104, 101, 95, 12, "&Kennwort einstellen..."},
    {2009, "STATIC", 0x50020000, 5, 58, 39, 8, "Zeitinterval "},
    {2010, "EDIT", 0x50810080, 49, 56, 21, 11, ""},
    {2011, "STATIC", 0x50020000, 78, 58, 29, 8, "in Sek."},
};

const RcControl ChooseDirectoryControls[] = {
    {1, "BUTTON", 0x50010000, 156, 18, 50, 11, "OK"},
    {2, "BUTTON", 0x50010000, 156, 32, 50, 11, "Abbrechen"},
    {301, "LISTBOX", 0x50A10003, 5, 26, 68, 90, ""},
    {302, "LISTBOX", 0x50A10003, 82, 50, 68, 70, ""},
    {303, "STATIC", 0x50020000, 5, 17, 58, 8, "BMP-Dateien:"},
    {304, "STATIC", 0x50020000, 82, 39, 54, 8, "Verzeichnisse:"},
};

}  // namespace

const RcDialog SaverDialogs[] = {
    {nullptr, 2000, 0x80C800C0, 118, 37, 174, 79, "\xC4nderung des Kennwortes", "MS Sans Serif", 8, ChangePasswordControls, 9},
    {nullptr, 2001, 0x80C800C0, 91, 50, 170, 96, "Graphics", "MS Sans Serif", 8, GetPasswordControls, 6},
    {nullptr, 2002, 0x80C800C0, 69, 31, 174, 79, "Graphics", "MS Sans Serif", 8, InvalidPasswordControls, 3},
    {nullptr, 2003, 0x90C800C0, 44, 12, 213, 126, "Lumarix: Tessaline", "Helv", 8, ConfigureControls, 12},
    {"SDIR", 0, 0x90C800C0, 40, 27, 213, 126, "Verzeichnis wechseln...", "Helv", 8, ChooseDirectoryControls, 6},
};
const int SaverDialogCount = int(sizeof SaverDialogs / sizeof SaverDialogs[0]);
