#include "core/SplashWidget.h"
