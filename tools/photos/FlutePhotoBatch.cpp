#include "tools/photos/FlutePhotoBatch.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include "catalogue/CatalogueRules.h"
#include "catalogue/HoleString.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "tools/photos/FingeringPictureRenderer.h"

namespace photos {

namespace {

constexpr const char* CATALOGUE_PATH = "Json/flutes_settings";
constexpr const char* PICTURE_EXTENSION = ".png";
constexpr unsigned MAX_WORKERS = 8;

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

std::string DescribeVariant(const Flute& flute, const Note& note, const NoteVariants& variant) {
    return "instrument " + Quoted(flute.name) + ", note " + Quoted(note.name) + ", fingering " +
           Quoted(variant.photoName);
}

}  // namespace

std::optional<std::vector<Flute>> FlutePhotoBatch::ReadCatalogue() {
    const std::string where = "catalogue '" + std::string(CATALOGUE_PATH) + "' under '" +
                              engine::Resources::Root().string() + "'";
    const std::optional<std::string> text = engine::Resources::LoadText(CATALOGUE_PATH);
    if (!text) {
        engine::Log::Error(where + " cannot be read");
        return std::nullopt;
    }
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (!root.is_array()) {
        engine::Log::Error(where + " is not a JSON array of instruments");
        return std::nullopt;
    }
    std::vector<Flute> flutes;
    for (std::size_t i = 0; i < root.size(); ++i) {
        try {
            flutes.push_back(root[i].get<Flute>());
        } catch (const std::exception& error) {
            engine::Log::Error(where + ": instrument #" + std::to_string(i + 1) +
                               " has no pictures: " + error.what());
        }
    }
    if (flutes.empty()) {
        engine::Log::Error(where + " holds no readable instrument");
        return std::nullopt;
    }
    return flutes;
}

std::optional<std::string> FlutePhotoBatch::PhotoNameFault(const std::string& photoName) {
    if (photoName.empty()) {
        return "the photo name is empty";
    }
    if (photoName == "." || photoName == ".." ||
        photoName.find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
        return "the photo name " + Quoted(photoName) + " is not a plain file name";
    }
    return std::nullopt;
}

FlutePhotoBatch::Report FlutePhotoBatch::RenderAll(const std::vector<Flute>& flutes,
                                                   const std::filesystem::path& folder) {
    Report report;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        engine::Log::Error("cannot make the picture folder '" + folder.string() +
                           "': " + error.message());
        ++report.failed;
        return report;
    }
    std::set<std::string> planned;
    std::vector<Job> jobs;
    for (const Flute& flute : flutes) {
        PlanFlute(flute, folder, planned, jobs, report);
    }
    const int failed = RenderJobs(jobs);
    report.failed += failed;
    report.written += static_cast<int>(jobs.size()) - failed;
    RemoveStale(folder, planned, report);
    return report;
}

void FlutePhotoBatch::PlanFlute(const Flute& flute, const std::filesystem::path& folder,
                                std::set<std::string>& planned, std::vector<Job>& jobs,
                                Report& report) {
    InstrumentLook look = InstrumentLook::ForInstrument(flute.name);
    if (const auto fault = CatalogueRules::KeyedHolesFault(flute.keyedHoles)) {
        engine::Log::Error("instrument " + Quoted(flute.name) + ": " + *fault +
                           "; its pictures show holes only");
    } else {
        for (const HoleString::Hole& hole : HoleString::Parse(flute.keyedHoles)) {
            look.keyedHoles.insert(hole.number);
        }
    }
    if (!look.known) {
        engine::Log::Warning("instrument " + Quoted(flute.name) +
                             " has no look of its own; its pictures show a soprano");
    }
    for (const Note& note : flute.notes) {
        for (const NoteVariants& variant : note.noteVariants) {
            const std::string where = DescribeVariant(flute, note, variant);
            if (const auto fault = PhotoNameFault(variant.photoName)) {
                engine::Log::Error(where + " has no picture: " + *fault);
                ++report.skipped;
                continue;
            }
            if (!planned.insert(variant.photoName).second) {
                engine::Log::Warning(where +
                                     ": the photo name is used before; the first "
                                     "fingering with it keeps the picture");
                continue;
            }
            Fingering fingering = Fingering::Read(variant.holesIndexes, variant.bellClosed);
            for (const std::string& fault : fingering.Faults()) {
                engine::Log::Error(where + ": malformed hole string " +
                                   Quoted(variant.holesIndexes) + ": " + fault +
                                   "; the picture shows the valid holes only");
            }
            report.faulty += fingering.Faults().empty() ? 0 : 1;
            jobs.push_back(
                {look, std::move(fingering), folder / (variant.photoName + PICTURE_EXTENSION)});
        }
    }
}

int FlutePhotoBatch::RenderJobs(const std::vector<Job>& jobs) {
    // Loaded once here: SDL_image's loader bookkeeping is not safe to race on.
    IMG_Init(IMG_INIT_PNG);
    std::atomic<std::size_t> next = 0;
    std::atomic<int> failed = 0;
    const auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const FingeringPictureRenderer renderer(jobs[i].look);
            if (!renderer.RenderToFile(jobs[i].fingering, jobs[i].file)) {
                ++failed;
            }
        }
    };
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, MAX_WORKERS);
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < workers; ++i) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread& thread : threads) {
        thread.join();
    }
    return failed;
}

void FlutePhotoBatch::RemoveStale(const std::filesystem::path& folder,
                                  const std::set<std::string>& rendered, Report& report) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto& path = entry.path();
        if (!entry.is_regular_file() || path.extension() != PICTURE_EXTENSION ||
            rendered.count(path.stem().string())) {
            continue;
        }
        std::error_code removeError;
        if (std::filesystem::remove(path, removeError)) {
            engine::Log::Info("removed '" + path.string() + "': no fingering names it any more");
            ++report.removed;
        }
    }
}

}  // namespace photos
