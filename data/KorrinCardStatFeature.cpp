#include "data/KorrinCardStatFeature.h"
