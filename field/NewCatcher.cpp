#include "field/NewCatcher.h"
