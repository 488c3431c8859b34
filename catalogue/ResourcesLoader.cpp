#include "catalogue/ResourcesLoader.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "catalogue/CatalogueRules.h"
#include "catalogue/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/storage/BoundedJson.h"
#include "engine/storage/Resources.h"

using nlohmann::json;

namespace {

// What differs between the two catalogues: the word for an entry and its rules.
template <class Record>
struct RecordTraits;

template <>
struct RecordTraits<Flute> {
    static constexpr const char* KIND = "instrument";
    static std::optional<std::string> Fault(const Flute& flute) {
        return CatalogueRules::FluteFault(flute);
    }
};

template <>
struct RecordTraits<NamingConventionProperty> {
    static constexpr const char* KIND = "naming convention";
    static std::optional<std::string> Fault(const NamingConventionProperty& convention) {
        return CatalogueRules::NamingFault(convention);
    }
};

template <class Record>
CatalogueLoad<Record> Refuse(CatalogueLoad<Record> load, std::string reason) {
    engine::Log::Error("catalogue '" + load.source + "' refused: " + reason);
    load.records.clear();
    load.refusal = std::move(reason);
    return load;
}

template <class Record>
void LeaveOut(CatalogueLoad<Record>& load, const json& element, std::size_t index,
              const std::string& fault) {
    std::string line =
        JsonFields::Describe(RecordTraits<Record>::KIND, element, index) + " left out: " + fault;
    engine::Log::Error("catalogue '" + load.source + "': " + line);
    load.leftOut.push_back(std::move(line));
}

}  // namespace

std::vector<Flute> ResourcesLoader::LoadFlutes() {
    return ReadFlutes().records;
}

std::vector<NamingConventionProperty> ResourcesLoader::LoadNamingConventions() {
    return ReadNamingConventions().records;
}

std::vector<std::shared_ptr<engine::Sprite>> ResourcesLoader::LoadFlutePhotos() {
    return engine::Resources::LoadAllPictures(flutePhotosPath);
}

CatalogueLoad<Flute> ResourcesLoader::ReadFlutes() {
    return Read<Flute>(fluteSettingsPath);
}

CatalogueLoad<NamingConventionProperty> ResourcesLoader::ReadNamingConventions() {
    return Read<NamingConventionProperty>(namingConventionsPath);
}

CatalogueLoad<Flute> ResourcesLoader::ParseFlutes(std::string_view text,
                                                  std::string_view sourceName) {
    return Parse<Flute>(text, sourceName);
}

CatalogueLoad<NamingConventionProperty> ResourcesLoader::ParseNamingConventions(
    std::string_view text, std::string_view sourceName) {
    return Parse<NamingConventionProperty>(text, sourceName);
}

template <class Record>
CatalogueLoad<Record> ResourcesLoader::Read(std::string_view path) {
    namespace fs = std::filesystem;
    CatalogueLoad<Record> load;
    load.source = std::string(path);
    const auto file = engine::Resources::FindText(path);
    if (!file) {
        return Refuse(std::move(load), "there is no such file in the resource folder '" +
                                           engine::Resources::Root().string() + "'");
    }
    load.source = file->string();
    std::error_code error;
    const auto size = fs::file_size(*file, error);
    if (error) {
        return Refuse(std::move(load), "the file cannot be read: " + error.message());
    }
    if (size > MAX_CATALOGUE_BYTES) {
        return Refuse(std::move(load), "the file has " + std::to_string(size) +
                                           " bytes, more than the limit of " +
                                           std::to_string(MAX_CATALOGUE_BYTES));
    }
    const auto text = engine::Resources::LoadText(path, MAX_CATALOGUE_BYTES);
    if (!text) {
        return Refuse(std::move(load), "the file cannot be read");
    }
    return Parse<Record>(*text, load.source);
}

template <class Record>
CatalogueLoad<Record> ResourcesLoader::Parse(std::string_view text, std::string_view sourceName) {
    CatalogueLoad<Record> load;
    load.source = std::string(sourceName);
    if (text.size() > MAX_CATALOGUE_BYTES) {
        return Refuse(std::move(load), "the text has " + std::to_string(text.size()) +
                                           " bytes, more than the limit of " +
                                           std::to_string(MAX_CATALOGUE_BYTES));
    }
    bool tooDeep = false;
    std::string error;
    const json root = engine::BoundedJson::Parse(text, tooDeep, &error);
    if (root.is_discarded() && !tooDeep) {
        return Refuse(std::move(load), "not valid JSON: " + error);
    }
    if (tooDeep) {
        return Refuse(std::move(load), "nested deeper than " + std::to_string(MAX_NESTING) +
                                           " levels of arrays and objects");
    }
    if (!root.is_array()) {
        return Refuse(std::move(load), std::string("not a JSON array of entries (it is ") +
                                           JsonFields::TypeName(root) + ")");
    }
    if (root.empty()) {
        return Refuse(std::move(load), "the array holds no entries");
    }
    for (std::size_t i = 0; i < root.size(); ++i) {
        try {
            Record record = root[i].template get<Record>();
            if (auto fault = RecordTraits<Record>::Fault(record)) {
                LeaveOut(load, root[i], i, *fault);
            } else {
                load.records.push_back(std::move(record));
            }
        } catch (const std::exception& error) {
            LeaveOut(load, root[i], i, error.what());
        }
    }
    if (load.records.empty()) {
        return Refuse(std::move(load),
                      "none of its " + std::to_string(root.size()) + " entries is usable");
    }
    return load;
}
