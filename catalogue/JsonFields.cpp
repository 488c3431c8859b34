#include "catalogue/JsonFields.h"

#include <stdexcept>

using nlohmann::json;

void JsonFields::RequireObject(const json& value) {
    if (!value.is_object()) {
        throw std::invalid_argument(std::string("is ") + TypeName(value) + ", not an object");
    }
}

void JsonFields::Read(const json& value, const char* key, std::string& field) {
    if (const json* found = Find(value, key, json::value_t::string, "a string")) {
        field = found->get<std::string>();
    }
}

void JsonFields::Read(const json& value, const char* key, bool& field) {
    if (const json* found = Find(value, key, json::value_t::boolean, "true or false")) {
        field = found->get<bool>();
    }
}

std::string JsonFields::Describe(const char* kind, const json& element, std::size_t index) {
    if (element.is_object()) {
        const auto name = element.find("name");
        if (name != element.end() && name->is_string() &&
            !name->get_ref<const std::string&>().empty()) {
            return std::string(kind) + " '" + name->get<std::string>() + "'";
        }
    }
    return std::string(kind) + " #" + std::to_string(index + 1);
}

const char* JsonFields::TypeName(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "an array";
        case json::value_t::string:
            return "a string";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "a number";
        case json::value_t::binary:
        case json::value_t::discarded:
            break;
    }
    return "an unknown value";
}

const json* JsonFields::Find(const json& value, const char* key, json::value_t type,
                             const char* typeName) {
    const auto found = value.find(key);
    if (found == value.end() || found->is_null()) {
        return nullptr;
    }
    if (found->type() != type) {
        throw std::invalid_argument(std::string("'") + key + "' is " + TypeName(*found) + ", not " +
                                    typeName);
    }
    return &*found;
}
