#include "data/LocalMetaData_PACK.h"
