/*
 * Defines Awake with an empty body, adding no startup work.
 */
#include "match/DoOnMainThread.h"

void DoOnMainThread::Awake() {}
