#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalogue/Flute.h"
#include "tools/photos/Fingering.h"
#include "tools/photos/InstrumentLook.h"

namespace photos {

/// Renders the picture of every fingering of the instrument catalogue into one folder, one
/// "<photoName>.png" per distinct photo name. The catalogue is read more leniently than the
/// app reads it: an instrument the app would refuse for a bad hole string still gets its
/// pictures (drawn with the valid holes, the fault in the log), so that the fault shows up as
/// a message rather than as missing pictures.
class FlutePhotoBatch {
public:
    struct Report {
        int written = 0;
        /// Fingerings drawn despite a malformed hole string.
        int faulty = 0;
        /// Fingerings left without a picture because their photo name cannot be a file name.
        int skipped = 0;
        /// Pictures that could not be drawn or written (or a folder that could not be made):
        /// faults of the machine rather than of the catalogue.
        int failed = 0;
        /// Pictures of earlier runs whose photo name is no longer in the catalogue.
        int removed = 0;
    };

    /// The instruments of "Json/flutes_settings" under the resource root, or absent (with an
    /// error line) when the file is missing, not JSON or holds no readable instrument. An
    /// instrument with a field of the wrong type is left out with an error line.
    static std::optional<std::vector<Flute>> ReadCatalogue();

    /// Renders every fingering into folder, creating it, and removes the PNG files there that
    /// no fingering names any more. A folder that cannot be made counts as one failure.
    static Report RenderAll(const std::vector<Flute>& flutes, const std::filesystem::path& folder);

    /// Why a photo name cannot name a file of the folder, or absent when it can.
    static std::optional<std::string> PhotoNameFault(const std::string& photoName);

private:
    /// One picture to draw.
    struct Job {
        InstrumentLook look;
        Fingering fingering;
        std::filesystem::path file;
    };

    /// Checks the fingerings of an instrument (the log says what is wrong) and adds a job
    /// for each picture to draw.
    static void PlanFlute(const Flute& flute, const std::filesystem::path& folder,
                          std::set<std::string>& planned, std::vector<Job>& jobs, Report& report);
    /// Draws the jobs on several threads; returns how many could not be written.
    static int RenderJobs(const std::vector<Job>& jobs);
    static void RemoveStale(const std::filesystem::path& folder,
                            const std::set<std::string>& rendered, Report& report);
};

}  // namespace photos
