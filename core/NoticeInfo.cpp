#include "core/NoticeInfo.h"
