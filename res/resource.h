// The program's resources as compiled-in data, and its fixed texts.
#pragma once

#include "sdir.h"
#include "win16/rc.h"

extern const RcString SaverStrings[];
extern const int SaverStringCount;
extern const RcDialog SaverDialogs[];
extern const int SaverDialogCount;
extern const RcIcon SaverIcons[];
extern const int SaverIconCount;

extern const char NoBitmapsText[];
extern const char NoBitmapsCaption[];
// With all picture formats on: the warning, and the label of the chooser's
// file list.
extern const char NoPicturesText[];
extern const char PictureFilesLabel[];
extern const char ModuleDescription[];
