#pragma once

// Registers the busy indicator's template "Indicator": a transparent blocker over the whole screen
// (taps on the screen below go nowhere while it is up) and a turning spinner in the middle.
void RegisterIndicatorTemplate();
