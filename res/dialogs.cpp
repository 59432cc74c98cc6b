// The dialog templates: positions and sizes in dialog units. Text that no
// procedure addresses has the id -1.
#include "win16.h"

#include "resource.h"

// Laid out as a resource script: one entry a line.
// clang-format off
namespace {

// Holds the screen saver's dialogs as constant tables. An entry of SaverDialogs gives a dialog's
// frame, title and font, and points to its control array along with the number of controls. Order
// within an array matters, because in a Windows dialog the template order is also the tab order.
// Strings hold one byte per character, with German letters written as hex escapes.
const RcControl ChangePasswordControls[] = {
    {IDC_OLDLABEL, "STATIC", 0x50020000, 4, 3, 80, 14, "&Altes Kennwort"},
    {IDC_OLDPASSWORD, "EDIT", 0x50810020, 84, 3, 80, 14, ""},
    {IDC_NEWLABEL, "STATIC", 0x50020000, 4, 21, 80, 14, "&Neues Kennwort"},
    {IDC_NEWPASSWORD, "EDIT", 0x50810020, 84, 21, 80, 14, ""},
    {IDC_CHECKLABEL, "STATIC", 0x50020000, 4, 39, 80, 14, "&Kennwort check"},
    {IDC_CHECKPASSWORD, "EDIT", 0x50810020, 84, 39, 80, 14, ""},
    {IDOK, "BUTTON", 0x50010001, 4, 59, 40, 14, "OK"},
    {IDC_HELP, "BUTTON", 0x50010000, 64, 59, 40, 14, "&Hilfe"},
    {IDCANCEL, "BUTTON", 0x50010000, 121, 59, 43, 14, "Abbrechen"},
};

// The label stands directly before its edit field, so that its & key moves the focus into the
// field. A control put between the two would get the focus instead.
const RcControl GetPasswordControls[] = {
    {-1, "STATIC", 0x50020000, 30, 3, 140, 40, "Der Bildschirmschoner, den Sie benutzen, ist kennwortgesch\xFCtzt. Sie m\xFCssen nun Ihr Kennwort eingeben, um den Bildschirmschoner zu deaktivieren."},
    {IDC_PASSWORDLABEL, "STATIC", 0x50020000, 31, 45, 40, 14, "&Kennwort:"},
    {IDC_PASSWORD, "EDIT", 0x50810020, 71, 45, 80, 14, ""},
    {IDOK, "BUTTON", 0x50010001, 31, 66, 40, 14, "OK"},
    {IDCANCEL, "BUTTON", 0x50010000, 105, 66, 46, 14, "Abbrechen"},
    {IDC_ICON, "STATIC", 0x50000003, 3, 3, 32, 32, ""},
};

// The message is split into adjacent literals because a \x escape takes in every hex digit that
// follows: the b after \xDC and the f after \xFC would become part of the number.
const RcControl InvalidPasswordControls[] = {
    {IDC_ICON, "STATIC", 0x50000003, 3, 3, 0, 0, ""},
    {-1, "STATIC", 0x50020000, 40, 3, 130, 40, "Falsches Kennwort; \n \n\xDC" "berpr\xFC" "fen Sie Ihr Kennwort und versuchen Sie es nochmal."},
    {IDOK, "BUTTON", 0x50010001, 70, 50, 40, 14, "OK"},
};

// The group boxes enclose their contents by position alone: Info spans 4 to 49 downwards around
// the texts at 18 and 30, the password box 88 to 121 around the controls at 101 and 103. Moving a
// box means moving those too.
const RcControl ConfigureControls[] = {
    {IDOK, "BUTTON", 0x50030001, 128, 58, 70, 11, "OK"},
    {IDCANCEL, "BUTTON", 0x50010000, 128, 73, 70, 11, "Abbrechen"},
    {IDC_CREDITS, "STATIC", 0x50020000, 9, 18, 194, 8, "Tessaline: Ihre Bilder als Bildschirmschoner"},
    {IDC_INFOGROUP, "BUTTON", 0x50000007, 5, 4, 202, 45, "Info"},
    {IDC_CATEGORY, "STATIC", 0x50020000, 9, 30, 153, 8, "Kategorie: Multimedia"},
    {IDC_CHOOSEDIR, "BUTTON", 0x50010000, 13, 73, 70, 11, "&Bildauswahl..."},
    {IDC_PASSWORDGROUP, "BUTTON", 0x50000007, 5, 88, 202, 33, "Kennworteinstellungen"},
    {IDC_PROTECTED, "BUTTON", 0x50010003, 13, 103, 70, 10, "Kenn&wortschutz"},
    {IDC_SETPASSWORD, "BUTTON", 0x50010000, 104, 101, 95, 12, "&Kennwort einstellen..."},
    {IDC_INTERVALLABEL, "STATIC", 0x50020000, 5, 58, 39, 8, "Zeitinterval "},
    {IDC_INTERVAL, "EDIT", 0x50810080, 49, 56, 21, 11, ""},
    {IDC_SECONDS, "STATIC", 0x50020000, 78, 58, 29, 8, "in Sek."},
};

const RcControl ChooseDirectoryControls[] = {
    {IDOK, "BUTTON", 0x50010000, 156, 18, 50, 11, "OK"},
    {IDCANCEL, "BUTTON", 0x50010000, 156, 32, 50, 11, "Abbrechen"},
    {IDC_FILELIST, "LISTBOX", 0x50A10003, 5, 26, 68, 90, ""},
    {IDC_DIRLIST, "LISTBOX", 0x50A10003, 82, 50, 68, 70, ""},
    {IDC_FILELABEL, "STATIC", 0x50020000, 5, 17, 58, 8, "BMP-Dateien:"},
    {IDC_DIRLABEL, "STATIC", 0x50020000, 82, 39, 54, 8, "Verzeichnisse:"},
};

}  // namespace

// The last number of an entry is the length of its control array, kept by hand: a control added to
// or taken from an array needs the same change here. The first four dialogs have an id and no
// name; the chooser has the name SDIR and id 0.
const RcDialog SaverDialogs[] = {
    {nullptr, IDD_CHANGEPASSWORD, 0x80C800C0, 118, 37, 174, 79, "\xC4nderung des Kennwortes", "MS Sans Serif", 8, ChangePasswordControls, 9},
    {nullptr, IDD_GETPASSWORD, 0x80C800C0, 91, 50, 170, 96, "Graphics", "MS Sans Serif", 8, GetPasswordControls, 6},
    {nullptr, IDD_INVALIDPASSWORD, 0x80C800C0, 69, 31, 174, 79, "Graphics", "MS Sans Serif", 8, InvalidPasswordControls, 3},
    {nullptr, IDD_CONFIGURE, 0x90C800C0, 44, 12, 213, 126, "Lumarix: Tessaline", "Helv", 8, ConfigureControls, 12},
    {"SDIR", 0, 0x90C800C0, 40, 27, 213, 126, "Verzeichnis wechseln...", "Helv", 8, ChooseDirectoryControls, 6},
};
// The extern declaration in resource.h is what lets other files link to this; a const at namespace
// scope is otherwise private to its file.
const int SaverDialogCount = int(sizeof SaverDialogs / sizeof SaverDialogs[0]);
// clang-format on
