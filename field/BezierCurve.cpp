#include "field/BezierCurve.h"
