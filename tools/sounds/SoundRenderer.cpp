#include "tools/sounds/SoundRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <set>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "tools/sounds/OggVorbisFile.h"
#include "tools/sounds/PitchEstimator.h"

namespace sounds {

namespace {
constexpr int CHANNEL = 0;
constexpr int VELOCITY = 100;
constexpr int MIDI_KEY_COUNT = 128;
// How far from a note the renderer looks for a key the preset has a sample for.
constexpr int MAX_KEY_DISTANCE = 12;
// Each pass measures the render and retunes it; the font's error is stable, so the second
// pass is normally already within tolerance.
constexpr int MAX_TUNING_PASSES = 4;
// A sample this far off is not a tuning slip but the wrong note; retuning would hide that.
constexpr double MAX_CORRECTION_CENTS = 50.0;
// The held part of the note, after the attack has settled and before the release.
constexpr double STEADY_FROM_SECONDS = 0.3;
constexpr double STEADY_TO_SECONDS = 1.3;
// The pitch search spans more than an octave either way, so a note sounding in the wrong
// octave is measured as such instead of at the harmonic that happens to match.
constexpr double SEARCH_RANGE_FACTOR = 2.5;
constexpr double SILENCE_LEVEL = 1e-6;
constexpr double FULL_SCALE = 32768.0;
// FluidSynth renders in blocks of 64 frames and applies events between blocks.
constexpr int FLUSH_FRAMES = 64;
constexpr int MAX_FLUSH_BLOCKS = 16;

int Frames(double seconds) {
    return static_cast<int>(std::lround(seconds * SoundRenderer::SAMPLE_RATE));
}

std::string FormatCents(double cents) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%+.1f", cents);
    return text.data();
}

double Decibels(double level) {
    return level > 0.0 ? 20.0 * std::log10(level) : -INFINITY;
}

void ForwardFluidLog(int level, const char* message, void* /*data*/) {
    const std::string line = std::string("FluidSynth: ") + message;
    if (level == FLUID_PANIC || level == FLUID_ERR) {
        engine::Log::Error(line);
    } else {
        engine::Log::Warning(line);
    }
}

// FluidSynth prints to stderr on its own; its complaints belong in our log with the rest.
void RouteFluidLogToEngineLog() {
    fluid_set_log_function(FLUID_PANIC, ForwardFluidLog, nullptr);
    fluid_set_log_function(FLUID_ERR, ForwardFluidLog, nullptr);
    fluid_set_log_function(FLUID_WARN, ForwardFluidLog, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
}
// A SoundFont 2 file is a RIFF file of form "sfbk". Checked here rather than with
// fluid_is_soundfont, whose identification of other files leaks memory in libinstpatch.
bool HasSoundFontHeader(const std::filesystem::path& path) {
    std::array<char, 12> header{};
    std::ifstream file(path, std::ios::binary);
    file.read(header.data(), header.size());
    return file && std::string_view(header.data(), 4) == "RIFF" &&
           std::string_view(header.data() + 8, 4) == "sfbk";
}
}  // namespace

SoundRenderer::SoundRenderer(std::filesystem::path soundFontPath)
    : soundFontPath(std::move(soundFontPath)) {}

SoundRenderer::~SoundRenderer() = default;

bool SoundRenderer::Open() {
    const std::string fontName = soundFontPath.string();
    std::error_code error;
    if (!std::filesystem::is_regular_file(soundFontPath, error)) {
        engine::Log::Error("Sound font \"" + fontName +
                           "\" not found: install the General MIDI sound font (Debian package "
                           "fluid-soundfont-gm) or point FINGERHOLE_SOUNDFONT at one");
        return false;
    }
    if (!HasSoundFontHeader(soundFontPath)) {
        engine::Log::Error("\"" + fontName + "\" is not a SoundFont 2 file");
        return false;
    }
    RouteFluidLogToEngineLog();

    settings.reset(new_fluid_settings());
    if (!settings) {
        engine::Log::Error("FluidSynth could not create its settings");
        return false;
    }
    fluid_settings_setnum(settings.get(), "synth.sample-rate", SAMPLE_RATE);
    // Dry, single-threaded and free of chorus: the clip is the instrument alone, identical on
    // every run, and chorus would smear the pitch the clip is meant to teach.
    fluid_settings_setint(settings.get(), "synth.reverb.active", 0);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
    // Loads only the samples of the selected preset instead of the whole 140 MB font.
    fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);

    synth.reset(new_fluid_synth(settings.get()));
    if (!synth) {
        engine::Log::Error("FluidSynth could not create a synthesiser");
        return false;
    }
    soundFontId = fluid_synth_sfload(synth.get(), fontName.c_str(), 1);
    if (soundFontId == FLUID_FAILED) {
        engine::Log::Error("FluidSynth could not load the sound font \"" + fontName + "\"");
        synth.reset();
        return false;
    }
    if (fluid_synth_program_select(synth.get(), CHANNEL, soundFontId, RECORDER_BANK,
                                   RECORDER_PROGRAM) == FLUID_FAILED) {
        engine::Log::Error("Sound font \"" + fontName + "\" has no preset at bank " +
                           std::to_string(RECORDER_BANK) + ", program " +
                           std::to_string(RECORDER_PROGRAM) + " (General MIDI Recorder)");
        synth.reset();
        return false;
    }
    fluid_preset_t* preset = fluid_synth_get_channel_preset(synth.get(), CHANNEL);
    const std::string presetName = preset != nullptr ? fluid_preset_get_name(preset) : "";
    if (presetName.find("Recorder") == std::string::npos) {
        engine::Log::Warning("Sound font \"" + fontName + "\" names its program " +
                             std::to_string(RECORDER_PROGRAM) + " \"" + presetName +
                             "\", not a recorder");
    }
    return true;
}

std::optional<RenderedClip> SoundRenderer::Render(int midiNumber) {
    if (!synth) {
        engine::Log::Error("Sound renderer used before its sound font was opened");
        return std::nullopt;
    }
    const std::optional<int> key = SoundingKey(midiNumber);
    if (!key) {
        engine::Log::Error("The recorder preset sounds no key within an octave of MIDI " +
                           std::to_string(midiNumber));
        return std::nullopt;
    }

    TunedRender tuned = SynthesizeInTune(*key, midiNumber);
    if (!Normalise(tuned.mono)) {
        engine::Log::Error("MIDI " + std::to_string(midiNumber) + " renders silence");
        return std::nullopt;
    }
    FadeTail(tuned.mono);
    RenderedClip clip = Quantise(tuned.mono);
    clip.midiNumber = midiNumber;
    clip.key = *key;
    clip.fundamentalHz = tuned.fundamentalHz;
    return clip;
}

SoundRenderer::TunedRender SoundRenderer::SynthesizeInTune(int key, int midiNumber) {
    // Fine tuning is a pitch offset on the voice and, unlike key tuning, does not make
    // FluidSynth pick the sample by the tuned pitch, so it can carry a key past the
    // preset's last sample.
    const double transposeCents = 100.0 * (midiNumber - key);
    const double target = EqualTemperedHz(midiNumber);
    double correctionCents = 0.0;
    TunedRender tuned;
    for (int pass = 1; pass <= MAX_TUNING_PASSES; ++pass) {
        tuned.mono = Synthesize(key, transposeCents + correctionCents);
        tuned.fundamentalHz = MeasureFundamental(tuned.mono, midiNumber);
        if (!tuned.fundamentalHz) {
            engine::Log::Warning("Could not measure the pitch of MIDI " +
                                 std::to_string(midiNumber) +
                                 "; the clip is left as the font plays it");
            return tuned;
        }
        const double offCents = PitchEstimator::Cents(*tuned.fundamentalHz, target);
        if (std::abs(offCents) <= TUNING_TOLERANCE_CENTS) {
            return tuned;
        }
        if (std::abs(offCents) > MAX_CORRECTION_CENTS || pass == MAX_TUNING_PASSES) {
            engine::Log::Warning("MIDI " + std::to_string(midiNumber) + " sounds " +
                                 FormatCents(offCents) + " cents off equal temperament");
            return tuned;
        }
        correctionCents -= offCents;
    }
    return tuned;
}

bool SoundRenderer::RenderAll(const std::filesystem::path& folder, std::ostream* report) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        engine::Log::Error("Cannot create the sound folder \"" + folder.string() +
                           "\": " + error.message());
        return false;
    }
    if (report != nullptr) {
        PrintReportHeader(*report);
    }
    RemoveOtherClips(folder);
    bool allWritten = true;
    for (int midiNumber = FIRST_MIDI_NUMBER; midiNumber <= LAST_MIDI_NUMBER; ++midiNumber) {
        const std::optional<RenderedClip> clip = Render(midiNumber);
        if (!clip || !OggVorbisFile::WriteMono16(folder / ClipFileName(midiNumber), clip->samples,
                                                 SAMPLE_RATE)) {
            allWritten = false;
            continue;
        }
        if (report != nullptr) {
            PrintReportLine(*report, *clip);
        }
    }
    return allWritten;
}

std::string SoundRenderer::ClipFileName(int midiNumber) {
    return "recorder_" + std::to_string(midiNumber) + ".ogg";
}

void SoundRenderer::RemoveOtherClips(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> clips;
    for (int midiNumber = FIRST_MIDI_NUMBER; midiNumber <= LAST_MIDI_NUMBER; ++midiNumber) {
        clips.insert(ClipFileName(midiNumber));
    }
    std::error_code error;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path name = entry.path().filename();
        const bool clip = name.extension() == ".wav" || name.extension() == ".ogg";
        removed += clip && !clips.contains(name) && std::filesystem::remove(entry.path(), error);
    }
    if (removed > 0) {
        engine::Log::Info("Removed " + std::to_string(removed) + " old clips from \"" +
                          folder.string() + "\"");
    }
}

double SoundRenderer::EqualTemperedHz(int midiNumber) {
    return 440.0 * std::exp2((midiNumber - 69) / 12.0);
}

std::optional<int> SoundRenderer::SoundingKey(int midiNumber) {
    // Nearest key first, so a sample is shifted as little as possible from its own pitch.
    for (int distance = 0; distance <= MAX_KEY_DISTANCE; ++distance) {
        for (const int key : {midiNumber - distance, midiNumber + distance}) {
            if (key >= 0 && key < MIDI_KEY_COUNT && KeySounds(key)) {
                return key;
            }
        }
    }
    return std::nullopt;
}

bool SoundRenderer::KeySounds(int key) {
    ResetChannel();
    fluid_synth_noteon(synth.get(), CHANNEL, key, VELOCITY);
    // A key outside every zone of the preset starts no voice at all.
    const bool sounds = fluid_synth_get_active_voice_count(synth.get()) > 0;
    ResetChannel();
    return sounds;
}

void SoundRenderer::ResetChannel() {
    // Every clip starts from a silent synthesiser, so it never depends on the one rendered
    // before it. A system reset is not enough for that: it leaves sounding voices playing.
    // Sounds-off cuts them, but only once a block is rendered, so render until none is left.
    fluid_synth_all_sounds_off(synth.get(), -1);
    std::array<float, FLUSH_FRAMES> left{};
    std::array<float, FLUSH_FRAMES> right{};
    for (int block = 0;
         block < MAX_FLUSH_BLOCKS && fluid_synth_get_active_voice_count(synth.get()) > 0; ++block) {
        fluid_synth_write_float(synth.get(), FLUSH_FRAMES, left.data(), 0, 1, right.data(), 0, 1);
    }
    fluid_synth_program_select(synth.get(), CHANNEL, soundFontId, RECORDER_BANK, RECORDER_PROGRAM);
    fluid_synth_set_gen(synth.get(), CHANNEL, GEN_FINETUNE, 0.0f);
}

std::vector<float> SoundRenderer::Synthesize(int key, double pitchOffsetCents) {
    ResetChannel();
    fluid_synth_set_gen(synth.get(), CHANNEL, GEN_FINETUNE, static_cast<float>(pitchOffsetCents));

    const int total = Frames(CLIP_SECONDS);
    const int held = Frames(HOLD_SECONDS);
    std::vector<float> left(static_cast<std::size_t>(total));
    std::vector<float> right(static_cast<std::size_t>(total));
    fluid_synth_noteon(synth.get(), CHANNEL, key, VELOCITY);
    fluid_synth_write_float(synth.get(), held, left.data(), 0, 1, right.data(), 0, 1);
    fluid_synth_noteoff(synth.get(), CHANNEL, key);
    fluid_synth_write_float(synth.get(), total - held, left.data() + held, 0, 1,
                            right.data() + held, 0, 1);

    std::vector<float> mono(static_cast<std::size_t>(total));
    std::transform(left.begin(), left.end(), right.begin(), mono.begin(),
                   [](float l, float r) { return 0.5f * (l + r); });
    return mono;
}

std::optional<double> SoundRenderer::MeasureFundamental(const std::vector<float>& mono,
                                                        int midiNumber) const {
    const auto from = static_cast<std::size_t>(Frames(STEADY_FROM_SECONDS));
    const auto to = std::min(mono.size(), static_cast<std::size_t>(Frames(STEADY_TO_SECONDS)));
    if (to <= from) {
        return std::nullopt;
    }
    const double target = EqualTemperedHz(midiNumber);
    return PitchEstimator::Fundamental(std::span(mono).subspan(from, to - from), SAMPLE_RATE,
                                       target / SEARCH_RANGE_FACTOR, target * SEARCH_RANGE_FACTOR);
}

bool SoundRenderer::Normalise(std::vector<float>& mono) {
    float peak = 0.0f;
    for (const float sample : mono) {
        peak = std::max(peak, std::abs(sample));
    }
    if (peak < SILENCE_LEVEL) {
        return false;
    }
    const auto gain = static_cast<float>(std::pow(10.0, PEAK_DBFS / 20.0) / peak);
    for (float& sample : mono) {
        sample *= gain;
    }
    return true;
}

void SoundRenderer::FadeTail(std::vector<float>& mono) {
    const auto length = std::min(mono.size(), static_cast<std::size_t>(Frames(FADE_SECONDS)));
    if (length < 2) {
        return;
    }
    // A raised cosine from 1 to exactly 0, so the clip ends in digital silence without a click.
    const std::size_t start = mono.size() - length;
    for (std::size_t i = 0; i < length; ++i) {
        const double phase =
            std::numbers::pi * static_cast<double>(i) / static_cast<double>(length - 1);
        mono[start + i] *= static_cast<float>(0.5 + 0.5 * std::cos(phase));
    }
}

RenderedClip SoundRenderer::Quantise(const std::vector<float>& mono) {
    RenderedClip clip;
    clip.samples.reserve(mono.size());
    double sumOfSquares = 0.0;
    for (const float sample : mono) {
        const auto value = static_cast<std::int16_t>(
            std::clamp(std::lround(sample * (FULL_SCALE - 1.0)), -32768L, 32767L));
        clip.samples.push_back(value);
        const double level = value / FULL_SCALE;
        clip.peak = std::max(clip.peak, std::abs(level));
        sumOfSquares += level * level;
    }
    clip.rms = mono.empty() ? 0.0 : std::sqrt(sumOfSquares / static_cast<double>(mono.size()));
    return clip;
}

void SoundRenderer::PrintReportHeader(std::ostream& report) {
    report << "MIDI  key  peak dBFS  RMS dBFS  expected Hz  measured Hz   cents\n";
}

void SoundRenderer::PrintReportLine(std::ostream& report, const RenderedClip& clip) {
    const double expected = EqualTemperedHz(clip.midiNumber);
    std::array<char, 128> line{};
    if (clip.fundamentalHz) {
        std::snprintf(line.data(), line.size(), "%4d  %3d  %9.2f  %8.2f  %11.2f  %11.2f  %+6.1f\n",
                      clip.midiNumber, clip.key, Decibels(clip.peak), Decibels(clip.rms), expected,
                      *clip.fundamentalHz, PitchEstimator::Cents(*clip.fundamentalHz, expected));
    } else {
        std::snprintf(line.data(), line.size(), "%4d  %3d  %9.2f  %8.2f  %11.2f  %11s  %6s\n",
                      clip.midiNumber, clip.key, Decibels(clip.peak), Decibels(clip.rms), expected,
                      "-", "-");
    }
    report << line.data();
}

}  // namespace sounds
