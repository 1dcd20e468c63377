#include "league/NoticeInfo.h"
