#include "league/GiftInfo.h"
