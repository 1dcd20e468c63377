#include "league/GlobalUserDatas.h"
