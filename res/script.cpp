// The resources that the layer finds through the program's instance handle.
#include "resource.h"

const ResourceScript ApplicationResources = {
    ModuleDescription, SaverStrings, SaverStringCount, SaverDialogs, SaverDialogCount, SaverIcons, SaverIconCount,
};
