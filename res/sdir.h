// Control ids of the dialogs, resource numbers of the string table.
#pragma once

// Change-password dialog (2000).
#define IDD_CHANGEPASSWORD 2000
#define IDC_OLDLABEL 100
#define IDC_NEWLABEL 101
#define IDC_CHECKLABEL 102
#define IDC_OLDPASSWORD 104
#define IDC_NEWPASSWORD 105
#define IDC_CHECKPASSWORD 106
#define IDC_HELP 109

// Password prompt (2001) and the wrong-password notice (2002).
#define IDD_GETPASSWORD 2001
#define IDD_INVALIDPASSWORD 2002
#define IDC_PASSWORDLABEL 103
#define IDC_PASSWORD 107
#define IDC_ICON 108

// Configuration dialog (2003).
#define IDD_CONFIGURE 2003
#define IDC_PROTECTED 118
#define IDC_SETPASSWORD 119
#define IDC_CATEGORY 2004
#define IDC_CHOOSEDIR 2005
#define IDC_CREDITS 2006
#define IDC_PASSWORDGROUP 2007
#define IDC_INFOGROUP 2008
#define IDC_INTERVALLABEL 2009
#define IDC_INTERVAL 2010
#define IDC_SECONDS 2011

// Directory chooser ("SDIR").
#define IDC_FILELIST 301
#define IDC_DIRLIST 302
#define IDC_FILELABEL 303
#define IDC_DIRLABEL 304

// The string table.
#define IDS_PROTECTEDKEY 1000
#define IDS_PROFILEFILE 1001
#define IDS_PASSWORDSECTION 1002
#define IDS_PASSWORDKEY 1003
#define IDS_MISMATCH 1004
#define IDS_CHANGECAPTION 1005
#define IDS_WRONGOLDPASSWORD 1006
#define IDS_SAVERSECTION 1007
#define IDS_NOHELPMEMORY 1008
#define IDS_PASSWORDNOTSTORED 1009
#define IDS_SETTINGSNOTSTORED 1010

// The program's icon.
#define IDI_SAVER 100
