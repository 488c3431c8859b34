#include "tools/fonts/FontSubsetter.h"

#include <hb-subset.h>
#include <hb.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/SafeFile.h"
#include "tools/FunctionDeleter.h"

namespace fonts {

namespace {

constexpr char32_t FIRST_PRINTABLE_ASCII = 0x20;
constexpr char32_t LAST_PRINTABLE_ASCII = 0x7E;

using Blob = std::unique_ptr<hb_blob_t, tools::FunctionDeleter<hb_blob_destroy>>;
using Face = std::unique_ptr<hb_face_t, tools::FunctionDeleter<hb_face_destroy>>;
using Buffer = std::unique_ptr<hb_buffer_t, tools::FunctionDeleter<hb_buffer_destroy>>;
using Set = std::unique_ptr<hb_set_t, tools::FunctionDeleter<hb_set_destroy>>;
using SubsetInput =
    std::unique_ptr<hb_subset_input_t, tools::FunctionDeleter<hb_subset_input_destroy>>;

/// The code points of UTF-8 text; malformed bytes become U+FFFD.
void AddCodePoints(const std::string& text, std::set<char32_t>& characters) {
    const Buffer buffer(hb_buffer_create());
    hb_buffer_add_utf8(buffer.get(), text.data(), static_cast<int>(text.size()), 0,
                       static_cast<int>(text.size()));
    unsigned int length = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &length);
    for (unsigned int i = 0; i < length; ++i) {
        characters.insert(static_cast<char32_t>(infos[i].codepoint));
    }
}

std::optional<std::uintmax_t> Write(const std::filesystem::path& output, hb_face_t* subset) {
    const Blob blob(hb_face_reference_blob(subset));
    unsigned int length = 0;
    const char* data = hb_blob_get_data(blob.get(), &length);
    const engine::SafeFile::WriteResult written =
        engine::SafeFile::WriteAtomically(output, std::as_bytes(std::span(data, length)),
                                          {.tempSuffix = ".partial", .createFolders = true});
    if (!written.Ok()) {
        engine::Log::Error("Cannot write the font \"" + output.string() +
                           "\": " + written.Describe());
        return std::nullopt;
    }
    return length;
}

}  // namespace

void FontSubsetter::CollectCharacters(const nlohmann::json& json, std::set<char32_t>& characters) {
    if (json.is_string()) {
        AddCodePoints(json.get_ref<const std::string&>(), characters);
        return;
    }
    if (json.is_structured()) {
        for (const nlohmann::json& item : json) {
            CollectCharacters(item, characters);
        }
    }
}

void FontSubsetter::AddPrintableAscii(std::set<char32_t>& characters) {
    for (char32_t code = FIRST_PRINTABLE_ASCII; code <= LAST_PRINTABLE_ASCII; ++code) {
        characters.insert(code);
    }
}

std::optional<FontSubsetter::Report> FontSubsetter::Subset(const std::filesystem::path& fontFile,
                                                           unsigned faceIndex,
                                                           const std::set<char32_t>& characters,
                                                           const std::filesystem::path& output) {
    const Blob blob(hb_blob_create_from_file_or_fail(fontFile.string().c_str()));
    if (!blob) {
        engine::Log::Error("Cannot read the font \"" + fontFile.string() + "\"");
        return std::nullopt;
    }
    if (faceIndex >= hb_face_count(blob.get())) {
        engine::Log::Error("The font \"" + fontFile.string() + "\" has no face " +
                           std::to_string(faceIndex));
        return std::nullopt;
    }
    const Face face(hb_face_create(blob.get(), faceIndex));
    const Set available(hb_set_create());
    hb_face_collect_unicodes(face.get(), available.get());

    const SubsetInput input(hb_subset_input_create_or_fail());
    if (!input) {
        engine::Log::Error("Cannot start cutting the font \"" + fontFile.string() + "\"");
        return std::nullopt;
    }
    Report report;
    report.asked = characters.size();
    hb_set_t* kept = hb_subset_input_unicode_set(input.get());
    for (const char32_t code : characters) {
        if (hb_set_has(available.get(), code)) {
            hb_set_add(kept, code);
            ++report.kept;
        } else {
            report.missing.push_back(code);
        }
    }
    const Face subset(hb_subset_or_fail(face.get(), input.get()));
    if (!subset) {
        engine::Log::Error("Cannot cut the font \"" + fontFile.string() + "\"");
        return std::nullopt;
    }
    const std::optional<std::uintmax_t> bytes = Write(output, subset.get());
    if (!bytes) {
        return std::nullopt;
    }
    report.bytes = *bytes;
    return report;
}

}  // namespace fonts
