#include "data/LocalMetaData_SHOP.h"
