#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Com::Quenby::Ostral::Utility {

// Reads a bare JSON array the way a reader of JSON objects only can: the
// array is wrapped as the member "list" of an object.
class JsonUtil {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> list;
    };

    // Throws nlohmann::json::exception for malformed text or elements.
    template <class T>
    static std::vector<T> ListFromJson(std::string_view json) {
        std::string wrapped = "{ \"list\": ";
        wrapped.append(json);
        wrapped += "}";
        auto object = nlohmann::json::parse(wrapped);
        Wrapper<T> w;
        w.list = object.at("list").get<std::vector<T>>();
        return w.list;
    }
};

}  // namespace Com::Quenby::Ostral::Utility
