#pragma once

#include "engine/Singleton.h"

// The string table: loads it at the first frame and answers text lookups by id in the
// current language.
class DataParser : public engine::Singleton<DataParser> {
public:
    void Awake() override;
};
