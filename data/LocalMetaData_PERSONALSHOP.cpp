#include "data/LocalMetaData_PERSONALSHOP.h"
