#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueLoad.h"
#include "catalogue/Flute.h"
#include "catalogue/NamingConventionProperty.h"
#include "engine/storage/BoundedJson.h"

namespace engine {
class Sprite;
}

/// Reads the two JSON catalogues and the fingering photographs from the app resources. Keeps
/// no state: every call builds new records.
///
/// A catalogue file is refused as a whole (no records, one error line naming the file and the
/// fault) when it is missing, larger than MAX_CATALOGUE_BYTES, nested deeper than
/// MAX_NESTING, not JSON, not a JSON array, or left without a usable entry. Inside an
/// accepted file, an entry that breaks CatalogueRules or has a field of the wrong JSON type is
/// left out with an error line naming it, and the others load.
class ResourcesLoader {
public:
    static constexpr std::size_t MAX_CATALOGUE_BYTES = engine::BoundedJson::MAX_BYTES;
    /// Open arrays and objects at once; the catalogues need four.
    static constexpr int MAX_NESTING = engine::BoundedJson::MAX_NESTING;

    /// The usable instruments of "Json/flutes_settings", in file order; empty when refused.
    static std::vector<Flute> LoadFlutes();
    /// The usable conventions of "Json/naming_conventions", in file order; empty when refused.
    static std::vector<NamingConventionProperty> LoadNamingConventions();
    /// Every picture under "FlutePhotos/", named by file stem, in name order.
    static std::vector<std::shared_ptr<engine::Sprite>> LoadFlutePhotos();

    /// LoadFlutes with the faults, so a caller can tell the user why a catalogue was refused.
    static CatalogueLoad<Flute> ReadFlutes();
    /// LoadNamingConventions with the faults.
    static CatalogueLoad<NamingConventionProperty> ReadNamingConventions();

    /// Parses and validates instrument catalogue text; sourceName names it in messages.
    static CatalogueLoad<Flute> ParseFlutes(std::string_view text, std::string_view sourceName);
    /// Parses and validates naming catalogue text; sourceName names it in messages.
    static CatalogueLoad<NamingConventionProperty> ParseNamingConventions(
        std::string_view text, std::string_view sourceName);

private:
    static constexpr std::string_view fluteSettingsPath = "Json/flutes_settings";
    static constexpr std::string_view namingConventionsPath = "Json/naming_conventions";
    static constexpr std::string_view flutePhotosPath = "FlutePhotos/";

    template <class Record>
    static CatalogueLoad<Record> Read(std::string_view path);
    template <class Record>
    static CatalogueLoad<Record> Parse(std::string_view text, std::string_view sourceName);
};
