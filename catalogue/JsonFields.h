#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

/// Strict readers of record fields for the catalogue's from_json functions. A missing or null
/// key leaves the field at its default; a value of another JSON type throws
/// std::invalid_argument whose message names the key, so one bad record can be reported and
/// left out instead of breaking a whole load.
class JsonFields {
public:
    /// Throws std::invalid_argument when `json` is not an object.
    static void RequireObject(const nlohmann::json& json);

    /// Reads a JSON string into field; throws std::invalid_argument for another type.
    static void Read(const nlohmann::json& json, const char* key, std::string& field);
    /// Reads a JSON boolean into field; throws std::invalid_argument for another type.
    static void Read(const nlohmann::json& json, const char* key, bool& field);

    /// Reads an array of records; an element that fails throws std::invalid_argument naming
    /// its position (and its "name" when it has one) ahead of the element's own fault.
    template <class Record>
    static void Read(const nlohmann::json& json, const char* key, std::vector<Record>& field,
                     const char* elementKind) {
        const nlohmann::json* array = Find(json, key, nlohmann::json::value_t::array, "an array");
        if (!array) {
            return;
        }
        field.clear();
        field.reserve(array->size());
        for (std::size_t i = 0; i < array->size(); ++i) {
            try {
                field.push_back((*array)[i].template get<Record>());
            } catch (const std::exception& error) {
                throw std::invalid_argument(Describe(elementKind, (*array)[i], i) + ": " +
                                            error.what());
            }
        }
    }

    /// "note 'C4'" or "note #3" (counted from 1) for an element without a usable name.
    static std::string Describe(const char* kind, const nlohmann::json& element, std::size_t index);

    /// "a string", "a number", ... for messages.
    static const char* TypeName(const nlohmann::json& value);

private:
    /// The value under key, or null when absent or JSON null; throws when it has another type.
    static const nlohmann::json* Find(const nlohmann::json& json, const char* key,
                                      nlohmann::json::value_t type, const char* typeName);
};
