#include "core/SplashAnchor.h"
