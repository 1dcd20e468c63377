#include "league/UserNames.h"
