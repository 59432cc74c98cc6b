// The string table, in code page 1252.
#include "resource.h"

// Laid out as a resource script: one entry a line.
// clang-format off

const RcString SaverStrings[] = {
    {IDS_PROTECTEDKEY, "PWProtected"},
    {IDS_PROFILEFILE, "control.ini"},
    {IDS_PASSWORDSECTION, "ScreenSaver"},
    {IDS_PASSWORDKEY, "Password"},
    {IDS_MISMATCH, "Die Eintr\xE4ge f\xFCr Neues Kennwort und Kennwort neu eingeben stimmen nicht \xFC" "berein.\n\nVersuchen Sie es erneut."},
    {IDS_CHANGECAPTION, "Kennwort\xE4nderung"},
    {IDS_WRONGOLDPASSWORD, "Der Eintrag f\xFCr Ihr altes Kennwort ist ung\xFCltig.\n\n\xDC" "berpr\xFC" "fen Sie Ihr Kennwort und Versuchen Sie es erneut."},
    {IDS_SAVERSECTION, "ScreenSaver.Tessaline"},
    {IDS_NOHELPMEMORY, "Nicht gen\xFCgend Speicherkapazit\xE4t vorhanden, um Hilfe zu starten.\n\nSchlie\xDF" "en Sie eine oder mehrere Applikationen und versuchen Sie es erneut."},
    {IDS_PASSWORDNOTSTORED, "Das Kennwort konnte nicht gespeichert werden.\n\nDas bisherige Kennwort bleibt g\xFCltig. Pr\xFC" "fen Sie, ob die Datei CONTROL.INI beschreibbar ist, und versuchen Sie es erneut."},
    {IDS_SETTINGSNOTSTORED, "Die Einstellungen konnten nicht gespeichert werden.\n\nPr\xFC" "fen Sie, ob die Datei CONTROL.INI beschreibbar ist, und versuchen Sie es erneut."},
    {IDS_PATHTOOLONG, "Der vollst\xE4ndige Name dieses Verzeichnisses ist l\xE4nger als 255 Zeichen.\n\nW\xE4hlen Sie ein Verzeichnis mit einem k\xFCrzeren Pfad."},
};
// Taken from the array itself, so an entry added or removed above needs no second change; the
// division works only where the array's full size is known. Some literals above are split after an
// escape because \x takes every hex digit that follows: in "\xFC" "berein" an unsplit b and e
// would be read into the number, whereas "\xE4ge" stays whole since g is no hex digit.
const int SaverStringCount = int(sizeof SaverStrings / sizeof SaverStrings[0]);
// clang-format on
