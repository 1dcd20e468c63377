#include "data/LocalMetaData_STADIUM.h"
