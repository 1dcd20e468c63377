#include "data/LocalMetaData_DAILY_CHECK.h"
