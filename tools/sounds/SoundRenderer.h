#pragma once

#include <fluidsynth.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "tools/sounds/TuningCurve.h"

namespace sounds {

/// One note's clip: 16-bit mono samples at SoundRenderer::SAMPLE_RATE, and what was measured
/// on them.
struct RenderedClip {
    int midiNumber = 0;
    /// The font key that sounded; differs from midiNumber when the preset has no sample there.
    int key = 0;
    std::vector<std::int16_t> samples;
    /// Linear levels, full scale = 1.
    double peak = 0.0;
    double rms = 0.0;
    /// Fundamental of the held part of the note, when one could be measured.
    std::optional<double> fundamentalHz;
    /// The farthest the note strays from its pitch after its first 50 ms, wherever it sounds,
    /// as the tuning pass last measured it.
    double worstDeviationCents = 0.0;
    /// How much of the font's onset was cut off the start.
    double onsetCutSeconds = 0.0;
};

/// Renders the recorder's note clips offline with FluidSynth from a General MIDI sound font.
///
/// Each clip is the note held, released, and left to ring out, with the tail faded to
/// silence; it is mixed to mono and normalised to PEAK_DBFS. Every clip is held at equal
/// temperament at A4 = 440 Hz from its attack to its release by measuring the render and
/// retuning it where it strays: the font's samples are several cents off at some keys, start
/// up to 40 cents sharp and waver in their loops. Where a sample's onset sounds the octave
/// rather than the note, that onset is cut. Notes the preset has no sample for are played on
/// its nearest key and shifted to their pitch.
class SoundRenderer {
public:
    static constexpr int SAMPLE_RATE = 48000;
    static constexpr int FIRST_MIDI_NUMBER = 53;
    static constexpr int LAST_MIDI_NUMBER = 103;
    /// General MIDI program 75, "Recorder", counted from zero, in bank 0.
    static constexpr int RECORDER_PROGRAM = 74;
    static constexpr int RECORDER_BANK = 0;
    static constexpr double CLIP_SECONDS = 1.8;
    static constexpr double HOLD_SECONDS = 1.45;
    static constexpr double FADE_SECONDS = 0.08;
    static constexpr double PEAK_DBFS = -1.0;

    explicit SoundRenderer(std::filesystem::path soundFontPath);
    ~SoundRenderer();
    SoundRenderer(const SoundRenderer&) = delete;
    SoundRenderer& operator=(const SoundRenderer&) = delete;

    /// Loads the sound font and selects the recorder. False, with an error line, when the font
    /// is missing, is no sound font or has no preset at the recorder's bank and program.
    bool Open();

    /// The clip of one note, or nullopt with an error line when the renderer is not open or
    /// the font sounds nothing near that note. The same note always gives the same samples.
    std::optional<RenderedClip> Render(int midiNumber);

    /// Renders every note from FIRST_MIDI_NUMBER to LAST_MIDI_NUMBER into folder (created when
    /// missing) as ClipFileName files, removing the clips there that are none of them (the
    /// app would find two clips of one name); with a report stream, prints each clip's levels
    /// and tuning there. True when every clip was written.
    bool RenderAll(const std::filesystem::path& folder, std::ostream* report);

    /// "recorder_N.ogg" (Ogg Vorbis) for MIDI number N.
    static std::string ClipFileName(int midiNumber);

    /// The equal-tempered frequency of a MIDI number, A4 (69) = 440 Hz.
    static double EqualTemperedHz(int midiNumber);

private:
    struct SettingsDeleter {
        void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
    };
    struct SynthDeleter {
        void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
    };

    struct TunedRender {
        std::vector<float> mono;
        std::optional<double> fundamentalHz;
        double worstDeviationCents = 0.0;
        int onsetCut = 0;
    };

    std::optional<int> SoundingKey(int midiNumber);
    TunedRender SynthesizeInTune(int key, int midiNumber);
    bool IsTheNote(const std::vector<float>& mono, int midiNumber, int from) const;
    int OnsetToCut(const std::vector<float>& mono, int midiNumber) const;
    std::vector<std::optional<double>> MeasureDeviations(const std::vector<float>& mono,
                                                         double targetHz) const;
    static double WorstDeviation(std::span<const std::optional<double>> deviations, int fromFrame);
    static void CutOnset(std::vector<float>& mono, int frames);
    bool KeySounds(int key);
    void ResetChannel();
    void SetFineTune(double cents);
    /// The note through the tuning curve, with preRollFrames more before the clip's length.
    std::vector<float> Synthesize(int key, const TuningCurve& tuning, int preRollFrames);
    std::optional<double> MeasureFundamental(const std::vector<float>& mono, int midiNumber,
                                             int clipStart) const;
    static bool Normalise(std::vector<float>& mono);
    static void FadeTail(std::vector<float>& mono);
    static RenderedClip Quantise(const std::vector<float>& mono);
    static void RemoveOtherClips(const std::filesystem::path& folder);
    static void PrintReportHeader(std::ostream& report);
    static void PrintReportLine(std::ostream& report, const RenderedClip& clip);

    std::filesystem::path soundFontPath;
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings;
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth;
    int soundFontId = -1;
};

}  // namespace sounds
