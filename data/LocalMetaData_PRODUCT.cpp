#include "data/LocalMetaData_PRODUCT.h"
