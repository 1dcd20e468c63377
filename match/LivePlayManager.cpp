/*
 * Defines Start with an empty body, adding no startup work.
 */
#include "match/LivePlayManager.h"

void LivePlayManager::Start() {}
