// The string table, in code page 1252.
#include "resource.h"

const RcString SaverStrings[] = {
    {1000, "PWProtected"},
    {1001, "control.ini"},
    {1002, "ScreenSaver"},
    {1003, "Password"},
    {1004, "Die Eintr\xE4ge f\xFCr Neues Kennwort und Kennwort neu eingeben stimmen nicht \xFC" "berein.\n\nVersuchen Sie es erneut."},
    {1005, "Kennwort\xE4nderung"},
    {1006, "Der Eintrag f\xFCr Ihr altes Kennwort ist ung\xFCltig.\n\n\xDC" "berpr\xFC" "fen Sie Ihr Kennwort und Versuchen Sie es erneut."},
    {1007, "ScreenSaver.Tessaline"},
    {1008, "Nicht gen\xFCgend Speicherkapazit\xE4t vorhanden, um Hilfe zu starten.\n\nSchlie\xDF" "en Sie eine oder mehrere Applikationen und versuchen Sie es erneut."},
    {1009, "Das Kennwort konnte nicht gespeichert werden.\n\nDas bisherige Kennwort bleibt g\xFCltig. Pr\xFC" "fen Sie, ob die Datei CONTROL.INI beschreibbar ist, und versuchen Sie es erneut."},
    {1010, "Die Einstellungen konnten nicht gespeichert werden.\n\nPr\xFC" "fen Sie, ob die Datei CONTROL.INI beschreibbar ist, und versuchen Sie es erneut."},
    {1011, "Der vollst\xE4ndige Name dieses Verzeichnisses ist l\xE4nger als 255 Zeichen.\n\nW\xE4hlen Sie ein Verzeichnis mit einem k\xFCrzeren Pfad."},
};
const int SaverStringCount = int(sizeof SaverStrings / sizeof SaverStrings[0]);
