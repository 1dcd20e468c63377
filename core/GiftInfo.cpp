#include "core/GiftInfo.h"
