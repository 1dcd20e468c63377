#include "ui/TibOnOff_Child.h"
