#include "data/LocalMetaData_GOOD.h"
