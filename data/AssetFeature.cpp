/*
 * Defines the virtual destructor out of line, in one translation unit.
 */
#include "data/AssetFeature.h"

AssetFeature::~AssetFeature() = default;
