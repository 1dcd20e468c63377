#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "engine/Log.h"

// JSON text for a bare array: the array goes inside an object with the single member "Items".
class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
        DIAMOND_JSON(Wrapper, Items)
    };

    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        Wrapper<T> wrapper{array};
        auto j = engine::json::ToJson(wrapper);
        return prettyPrint ? j.dump(4) : engine::json::Dump(j);
    }

    // The items of such an object; none (and a warning) when the text does not read.
    template <class T>
    static std::vector<T> FromJson(std::string_view json, std::string* error = nullptr) {
        Wrapper<T> wrapper;
        std::string why;
        if (!engine::json::Read(json, wrapper, &why)) {
            engine::Log::Warning("JsonHelper.FromJson: " + why);
            if (error) *error = why;
            return {};
        }
        return std::move(wrapper.Items);
    }
};
