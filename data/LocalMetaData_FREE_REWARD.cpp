#include "data/LocalMetaData_FREE_REWARD.h"
