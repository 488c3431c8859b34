// The floor the app's start-up is measured against: the same SDL subsystems, audio device,
// window and renderer as the app's windowed backend, one presented frame, nothing else.
// It reports its first frame with the same log line as the engine, so one parser reads both.

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdio>

namespace {
// Kept equal to the app's window and audio device, or the comparison means nothing.
constexpr int WINDOW_WIDTH = 540;
constexpr int WINDOW_HEIGHT = 960;
constexpr int AUDIO_FREQUENCY = 48000;
constexpr int AUDIO_CHANNELS = 1;
constexpr int AUDIO_BUFFER_FRAMES = 512;

// Started during static initialisation, like the engine's clock, so both count from the
// same point of their process's life.
const std::chrono::steady_clock::time_point PROCESS_START = std::chrono::steady_clock::now();

double SecondsSinceProcessStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - PROCESS_START).count();
}

int Fail(const char* what) {
    std::fprintf(stderr, "error: %s: %s\n", what, SDL_GetError());
    SDL_Quit();
    return 1;
}
}  // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Fail("cannot start video");
    }
    // The app goes on silent without a device; so does this, to stay comparable.
    const bool audio =
        SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(AUDIO_FREQUENCY, AUDIO_S16SYS, AUDIO_CHANNELS, AUDIO_BUFFER_FRAMES) == 0;
    if (!audio) {
        std::fprintf(stderr, "warning: no audio device: %s\n", SDL_GetError());
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WINDOW_WIDTH,
                         WINDOW_HEIGHT, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        return Fail("cannot open the window");
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        return Fail("cannot create a renderer");
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);

    SDL_SetRenderDrawColor(renderer, 20, 26, 36, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const double drawn = SecondsSinceProcessStart();
    std::fprintf(stderr, "info: renderer %s, video driver %s, audio driver %s\n", info.name,
                 SDL_GetCurrentVideoDriver(), audio ? SDL_GetCurrentAudioDriver() : "none");
    std::fprintf(stderr, "info: first frame of BareSdl drawn %.3f s after start\n", drawn);

    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    if (audio) {
        Mix_CloseAudio();
    }
    SDL_Quit();
    return 0;
}
