/*
 * Gives the live manager a start step that does nothing.
 */
#include "match/live/LivePlayManager.h"

void LivePlayManager::Start() {}
