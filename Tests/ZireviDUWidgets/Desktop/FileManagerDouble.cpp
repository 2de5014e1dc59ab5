// Gives the double's header a source of its own, so its meta-object code is generated.
#include "FileManagerDouble.h"
