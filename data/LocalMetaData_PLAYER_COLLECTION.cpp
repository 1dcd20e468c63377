#include "data/LocalMetaData_PLAYER_COLLECTION.h"
