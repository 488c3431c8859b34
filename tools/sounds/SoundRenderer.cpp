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
#include "tools/sounds/TuningCurve.h"

namespace sounds {

namespace {
constexpr int CHANNEL = 0;
constexpr int VELOCITY = 100;
constexpr int MIDI_KEY_COUNT = 128;
// How far from a note the renderer looks for a key the preset has a sample for.
constexpr int MAX_KEY_DISTANCE = 12;
// Each pass measures the render and retunes it where it drifts; the font's drift is stable, so
// a few passes bring every point within tolerance.
constexpr int MAX_TUNING_PASSES = 6;
// A sample this far off is not a tuning slip but the wrong note; retuning would hide that.
constexpr double MAX_CORRECTION_CENTS = 50.0;
// The held part of the note, after the attack has settled and before the release.
constexpr double STEADY_FROM_SECONDS = 0.3;
constexpr double STEADY_TO_SECONDS = 1.3;
// The pitch search spans more than an octave either way, so a note sounding in the wrong
// octave is measured as such instead of at the harmonic that happens to match.
constexpr double SEARCH_RANGE_FACTOR = 2.5;
// The drift is followed through windows of a few periods, a few milliseconds apart, wherever
// the render is louder than this below its peak.
constexpr int TRACK_PERIODS = 8;
constexpr int MIN_TRACK_FRAMES = 480;
constexpr double TRACK_GATE_DB = -50.0;
constexpr double TRACK_SPAN_CENTS = 60.0;
// Every tracked point of the clip ends up this close to the note.
constexpr double FLAT_TOLERANCE_CENTS = 1.5;
// Beyond this a clip still wavers audibly after the last pass.
constexpr double WAVER_WARNING_CENTS = 5.0;
// The lower notes' sample starts with its octave louder than its fundamental, which a listener
// hears, and a pitch detector reads, as the note an octave up; stretched down to the lowest
// notes that onset lasts a tenth of a second. It is cut off where it would outlast the first
// ONSET_KEPT_SECONDS of the clip, which then fades in over FADE_IN_SECONDS.
constexpr double ONSET_SEARCH_SECONDS = 0.3;
constexpr double ONSET_HOP_SECONDS = 0.01;
constexpr double ONSET_KEPT_SECONDS = 0.02;
constexpr double ONSET_GATE_DB = -40.0;
constexpr double FADE_IN_SECONDS = 0.005;
// A wind instrument's pitch settles over the first few periods of a note; from this far into
// the clip on it is held at the note.
constexpr double SETTLING_SECONDS = 0.05;
constexpr double SILENCE_LEVEL = 1e-6;
constexpr double FULL_SCALE = 32768.0;
// FluidSynth renders in blocks of 64 frames and applies events between blocks.
constexpr int BLOCK_FRAMES = 64;
constexpr int MAX_FLUSH_BLOCKS = 16;

int Frames(double seconds) {
    return static_cast<int>(std::lround(seconds * SoundRenderer::SAMPLE_RATE));
}

template <typename Value>
std::string FormatNumber(const char* format, Value value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), format, value);
    return text.data();
}

std::string FormatCents(double cents) {
    return FormatNumber("%+.1f", cents);
}

double Decibels(double level) {
    return level > 0.0 ? 20.0 * std::log10(level) : -INFINITY;
}

double Level(double decibels) {
    return std::pow(10.0, decibels / 20.0);
}

float Peak(std::span<const float> mono) {
    float peak = 0.0f;
    for (const float sample : mono) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

double Rms(std::span<const float> mono) {
    double sumOfSquares = 0.0;
    for (const float sample : mono) {
        sumOfSquares += static_cast<double>(sample) * sample;
    }
    return mono.empty() ? 0.0 : std::sqrt(sumOfSquares / static_cast<double>(mono.size()));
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
    clip.worstDeviationCents = tuned.worstDeviationCents;
    clip.onsetCutSeconds = static_cast<double>(tuned.onsetCut) / SAMPLE_RATE;
    return clip;
}

SoundRenderer::TunedRender SoundRenderer::SynthesizeInTune(int key, int midiNumber) {
    // Fine tuning is a pitch offset on the voice and, unlike key tuning, does not make
    // FluidSynth pick the sample by the tuned pitch, so it can carry a key past the
    // preset's last sample. FluidSynth applies it to a sounding voice at once, so following
    // a curve block by block bends the note as it plays.
    const double transposeCents = 100.0 * (midiNumber - key);
    const int onsetCut = OnsetToCut(Synthesize(key, TuningCurve(0, transposeCents), 0), midiNumber);
    TuningCurve tuning(Frames(CLIP_SECONDS) + onsetCut, transposeCents);
    TunedRender tuned;
    for (int pass = 1; pass <= MAX_TUNING_PASSES; ++pass) {
        tuned.mono = Synthesize(key, tuning, onsetCut);
        if (pass == 1 && !IsTheNote(tuned.mono, midiNumber, onsetCut)) {
            break;
        }
        const std::vector<std::optional<double>> deviations =
            MeasureDeviations(tuned.mono, EqualTemperedHz(midiNumber));
        tuned.worstDeviationCents = WorstDeviation(deviations, onsetCut + Frames(SETTLING_SECONDS));
        if (tuned.worstDeviationCents <= FLAT_TOLERANCE_CENTS) {
            break;
        }
        if (pass == MAX_TUNING_PASSES) {
            if (tuned.worstDeviationCents > WAVER_WARNING_CENTS) {
                engine::Log::Warning("MIDI " + std::to_string(midiNumber) + " wavers up to " +
                                     FormatCents(tuned.worstDeviationCents) + " cents");
            }
            break;
        }
        tuning.Correct(deviations);
    }
    tuned.fundamentalHz = MeasureFundamental(tuned.mono, midiNumber, onsetCut);
    CutOnset(tuned.mono, onsetCut);
    tuned.onsetCut = onsetCut;
    return tuned;
}

bool SoundRenderer::IsTheNote(const std::vector<float>& mono, int midiNumber, int from) const {
    const std::optional<double> fundamental = MeasureFundamental(mono, midiNumber, from);
    if (!fundamental) {
        engine::Log::Warning("Could not measure the pitch of MIDI " + std::to_string(midiNumber) +
                             "; the clip is left as the font plays it");
        return false;
    }
    const double offCents = PitchEstimator::Cents(*fundamental, EqualTemperedHz(midiNumber));
    if (std::abs(offCents) > MAX_CORRECTION_CENTS) {
        engine::Log::Warning("MIDI " + std::to_string(midiNumber) + " sounds " +
                             FormatCents(offCents) + " cents off equal temperament");
        return false;
    }
    return true;
}

int SoundRenderer::OnsetToCut(const std::vector<float>& mono, int midiNumber) const {
    // The windows and the search range of the clips' own pitch check, so what is cut here is
    // what that check would find.
    const double target = EqualTemperedHz(midiNumber);
    const std::size_t window =
        PitchEstimator::MinimumSamples(SAMPLE_RATE, target / SEARCH_RANGE_FACTOR);
    const double gate = Peak(mono) * Level(ONSET_GATE_DB);
    std::optional<int> lastWrongStart;
    for (int start = 0; start < Frames(ONSET_SEARCH_SECONDS) &&
                        static_cast<std::size_t>(start) + window <= mono.size();
         start += Frames(ONSET_HOP_SECONDS)) {
        const std::span<const float> part = std::span(mono).subspan(start, window);
        if (Rms(part) < gate) {
            continue;
        }
        const std::optional<double> fundamental = PitchEstimator::Fundamental(
            part, SAMPLE_RATE, target / SEARCH_RANGE_FACTOR, target * SEARCH_RANGE_FACTOR);
        if (!fundamental ||
            std::abs(PitchEstimator::Cents(*fundamental, target)) > MAX_CORRECTION_CENTS) {
            lastWrongStart = start;
        }
    }
    if (!lastWrongStart) {
        return 0;
    }
    return std::max(0, *lastWrongStart + Frames(ONSET_HOP_SECONDS) - Frames(ONSET_KEPT_SECONDS));
}

std::vector<std::optional<double>> SoundRenderer::MeasureDeviations(const std::vector<float>& mono,
                                                                    double targetHz) const {
    const auto window = static_cast<std::size_t>(
        std::max(MIN_TRACK_FRAMES, static_cast<int>(TRACK_PERIODS * SAMPLE_RATE / targetHz)));
    const double gate = Peak(mono) * Level(TRACK_GATE_DB);
    std::vector<std::optional<double>> deviations(mono.size() / TuningCurve::STEP_FRAMES + 2);
    for (std::size_t point = 0; point < deviations.size(); ++point) {
        const int from = TuningCurve::FrameOf(point) - static_cast<int>(window / 2);
        if (from < 0 || static_cast<std::size_t>(from) + window > mono.size()) {
            continue;
        }
        const std::span<const float> part = std::span(mono).subspan(from, window);
        if (Rms(part) < gate) {
            continue;
        }
        const std::optional<double> partial =
            PitchEstimator::PartialNear(part, SAMPLE_RATE, targetHz, TRACK_SPAN_CENTS);
        if (!partial) {
            continue;
        }
        const double cents = PitchEstimator::Cents(*partial, targetHz);
        if (std::abs(cents) <= MAX_CORRECTION_CENTS) {
            deviations[point] = cents;
        }
    }
    return deviations;
}

double SoundRenderer::WorstDeviation(std::span<const std::optional<double>> deviations,
                                     int fromFrame) {
    double worst = 0.0;
    for (std::size_t point = 0; point < deviations.size(); ++point) {
        if (deviations[point] && TuningCurve::FrameOf(point) >= fromFrame) {
            worst = std::max(worst, std::abs(*deviations[point]));
        }
    }
    return worst;
}

void SoundRenderer::CutOnset(std::vector<float>& mono, int frames) {
    if (frames <= 0) {
        return;
    }
    mono.erase(mono.begin(), mono.begin() + std::min<std::ptrdiff_t>(frames, std::ssize(mono)));
    // A raised cosine from 0, so the cut does not click.
    const auto length = std::min(mono.size(), static_cast<std::size_t>(Frames(FADE_IN_SECONDS)));
    for (std::size_t i = 0; i < length; ++i) {
        const double phase =
            std::numbers::pi * static_cast<double>(i) / static_cast<double>(length);
        mono[i] *= static_cast<float>(0.5 - 0.5 * std::cos(phase));
    }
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
    std::array<float, BLOCK_FRAMES> left{};
    std::array<float, BLOCK_FRAMES> right{};
    for (int block = 0;
         block < MAX_FLUSH_BLOCKS && fluid_synth_get_active_voice_count(synth.get()) > 0; ++block) {
        fluid_synth_write_float(synth.get(), BLOCK_FRAMES, left.data(), 0, 1, right.data(), 0, 1);
    }
    fluid_synth_program_select(synth.get(), CHANNEL, soundFontId, RECORDER_BANK, RECORDER_PROGRAM);
    SetFineTune(0.0);
}

std::vector<float> SoundRenderer::Synthesize(int key, const TuningCurve& tuning,
                                             int preRollFrames) {
    ResetChannel();
    const int total = Frames(CLIP_SECONDS) + preRollFrames;
    const int held = Frames(HOLD_SECONDS) + preRollFrames;
    std::vector<float> left(static_cast<std::size_t>(total));
    std::vector<float> right(static_cast<std::size_t>(total));
    SetFineTune(tuning.CentsAt(0));
    fluid_synth_noteon(synth.get(), CHANNEL, key, VELOCITY);
    for (int frame = 0; frame < total;) {
        if (frame == held) {
            fluid_synth_noteoff(synth.get(), CHANNEL, key);
        }
        const int boundary = frame < held ? held : total;
        const int end = std::min(frame + BLOCK_FRAMES, boundary);
        SetFineTune(tuning.CentsAt((frame + end) / 2));
        fluid_synth_write_float(synth.get(), end - frame, left.data() + frame, 0, 1,
                                right.data() + frame, 0, 1);
        frame = end;
    }

    std::vector<float> mono(static_cast<std::size_t>(total));
    std::transform(left.begin(), left.end(), right.begin(), mono.begin(),
                   [](float l, float r) { return 0.5f * (l + r); });
    return mono;
}

void SoundRenderer::SetFineTune(double cents) {
    fluid_synth_set_gen(synth.get(), CHANNEL, GEN_FINETUNE, static_cast<float>(cents));
}

std::optional<double> SoundRenderer::MeasureFundamental(const std::vector<float>& mono,
                                                        int midiNumber, int clipStart) const {
    const auto from = static_cast<std::size_t>(clipStart + Frames(STEADY_FROM_SECONDS));
    const auto to =
        std::min(mono.size(), static_cast<std::size_t>(clipStart + Frames(STEADY_TO_SECONDS)));
    if (to <= from) {
        return std::nullopt;
    }
    const double target = EqualTemperedHz(midiNumber);
    return PitchEstimator::Fundamental(std::span(mono).subspan(from, to - from), SAMPLE_RATE,
                                       target / SEARCH_RANGE_FACTOR, target * SEARCH_RANGE_FACTOR);
}

bool SoundRenderer::Normalise(std::vector<float>& mono) {
    const float peak = Peak(mono);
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
    report
        << "MIDI  key  peak dBFS  RMS dBFS  expected Hz  measured Hz   cents  worst  onset cut s\n";
}

void SoundRenderer::PrintReportLine(std::ostream& report, const RenderedClip& clip) {
    const double expected = EqualTemperedHz(clip.midiNumber);
    const std::string measured = clip.fundamentalHz ? FormatNumber("%11.2f", *clip.fundamentalHz)
                                                    : FormatNumber("%11s", "-");
    const std::string cents =
        clip.fundamentalHz
            ? FormatNumber("%+6.1f", PitchEstimator::Cents(*clip.fundamentalHz, expected))
            : FormatNumber("%6s", "-");
    std::array<char, 160> line{};
    std::snprintf(line.data(), line.size(),
                  "%4d  %3d  %9.2f  %8.2f  %11.2f  %s  %s  %5.1f  %11.3f\n", clip.midiNumber,
                  clip.key, Decibels(clip.peak), Decibels(clip.rms), expected, measured.c_str(),
                  cents.c_str(), clip.worstDeviationCents, clip.onsetCutSeconds);
    report << line.data();
}

}  // namespace sounds
