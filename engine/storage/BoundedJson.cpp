#include "engine/storage/BoundedJson.h"

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

using nlohmann::json;

json BoundedJson::Parse(std::string_view text, bool& tooDeep, std::string* error) {
    tooDeep = false;
    if (text.size() > MAX_BYTES) {
        if (error) {
            *error = "longer than " + std::to_string(MAX_BYTES) + " bytes";
        }
        return json(json::value_t::discarded);
    }
    const json::parser_callback_t limitNesting = [&tooDeep](int depth, json::parse_event_t event,
                                                            json&) {
        const bool opens =
            event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        if (opens && depth >= MAX_NESTING) {
            tooDeep = true;
        }
        return !(opens && depth >= MAX_NESTING);
    };
    try {
        return json::parse(text.begin(), text.end(), limitNesting);
    } catch (const json::exception& failure) {
        if (error) {
            *error = failure.what();
        }
        return json(json::value_t::discarded);
    }
}

}  // namespace engine
