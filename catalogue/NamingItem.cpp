#include "catalogue/NamingItem.h"

#include "catalogue/JsonFields.h"

void from_json(const nlohmann::json& json, NamingItem& item) {
    JsonFields::RequireObject(json);
    item = NamingItem{};
    JsonFields::Read(json, "name", item.name);
    JsonFields::Read(json, "nameByConvention", item.nameByConvention);
}
