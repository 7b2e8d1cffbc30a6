// One frame of the largest board at rest (update and draw through the SDL backend, offscreen) against
// a plain SDL loop in the same process drawing the same textures at the same places; and the peak
// memory of a headless run of that level.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/PlayBench.h"
#include "bench/support/RatioReporter.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlPointers.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ugui/CanvasPass.h"

namespace {

using engine::core::Color;
using engine::core::Rect;
using engine::core::Vector2;
using engine::render::Quad;

// Keeps every draw of a frame, as the SDL backend would receive it.
class DrawRecorder final : public engine::render::Renderer {
public:
    // One recorded call. Its kind is told by what is set, tested by PlainSdlFrame::Open in this
    // order: clip, then texture, then text, and with none of them it is a plain fill.
    struct Draw {
        const engine::render::Texture* texture = nullptr;  // null for a fill and for text
        Rect source;
        Quad corners{};
        Color color;
        std::optional<engine::render::TextRun> text;
        std::string line;
        Vector2 lineOffset;
        engine::render::Affine placement;
        // The outer optional marks the entry as a clip change and the inner one holds the
        // rectangle, so a set outer with an empty inner means that clipping was turned off.
        std::optional<std::optional<Rect>> clip;  // set for a clip change
    };

    bool Screenshot(const std::string&) override { return false; }
    const std::vector<Draw>& Draws() const { return draws; }

protected:
    // Only the latest frame is kept. The clear colour is not recorded, which is why
    // PlainSdlFrame::Frame takes it as an argument.
    void OnBeginFrame(Color) override { draws.clear(); }
    void OnDrawSprite(const engine::render::Texture& texture, Rect sourcePixels, const Quad& corners,
                      Color tint) override {
        Draw draw;
        draw.texture = &texture;
        draw.source = sourcePixels;
        draw.corners = corners;
        draw.color = tint;
        draws.push_back(std::move(draw));
    }
    void OnFillQuad(const Quad& corners, Color color) override {
        Draw draw;
        draw.corners = corners;
        draw.color = color;
        draws.push_back(std::move(draw));
    }
    void OnDrawTextLine(const engine::render::TextRun& run, const engine::render::TextLine& line,
                        const engine::render::Affine& placement) override {
        Draw draw;
        // The run and the line's text are copied because Open rasterises them only after the
        // recorded frame has ended.
        draw.text = run;
        draw.line = line.text;
        draw.lineOffset = line.offset;
        draw.placement = placement;
        draw.color = run.color;
        draws.push_back(std::move(draw));
    }
    void OnClipChanged() override {
        Draw draw;
        draw.clip = CurrentClip();
        draws.push_back(std::move(draw));
    }
    void OnEndFrame() override {}

private:
    std::vector<Draw> draws;
};

SDL_Color ToSdl(Color c) {
    // Clamping comes first because a channel above 1 would wrap in the byte: 1.2 would become 306
    // and be stored as 50. Rounding is to nearest, so 0.5 gives 128.
    const auto byte = [](float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// A hand-written SDL frame: a window of its own on the same SDL renderer driver, the recorded textures
// uploaded once, and each frame the clear and one geometry call per recorded draw.
class PlainSdlFrame {
public:
    // Turns the recorded draws into ready steps in the same order, with all uploads and text
    // rasterising done here so that Frame only issues SDL calls. Steps are appended and never
    // cleared, so call it once. False when the window or the renderer cannot be created.
    bool Open(const std::string& driver, const DrawRecorder& recorder, engine::render::TextRenderer& text) {
        window.reset(SDL_CreateWindow("plain", 0, 0, 1080, 1920, SDL_WINDOW_RESIZABLE));
        if (!window) return false;
        // Stays -1 when no driver has the wanted name, which lets SDL choose the first one that
        // fits.
        int index = -1;
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && driver == info.name) index = i;
        }
        renderer.reset(SDL_CreateRenderer(window.get(), index, 0));
        if (!renderer) return false;
        SDL_RenderSetLogicalSize(renderer.get(), 1080, 1920);
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
        for (const DrawRecorder::Draw& draw : recorder.Draws()) {
            Step step;
            if (draw.clip) {
                step.clip = true;
                if (*draw.clip) {
                    const Rect& c = **draw.clip;
                    // The clip grows outwards to whole pixels so that no partly covered pixel is
                    // lost: an x range of 10.4 to 30.6 starts at 10 and is 21 wide. The lower
                    // bound of 0 keeps an inverted rectangle from getting a negative size.
                    const int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
                    step.clipRect = {x0, y0, std::max(0, static_cast<int>(std::ceil(c.xMax())) - x0),
                                     std::max(0, static_cast<int>(std::ceil(c.yMax())) - y0)};
                    step.hasClipRect = true;
                }
                steps.push_back(step);
                continue;
            }
            // A fill keeps these zeros and a null texture, so SDL draws it in the vertex colour
            // alone.
            std::array<Vector2, 4> uv{};
            Quad corners = draw.corners;
            if (draw.texture) {
                step.texture = Upload(*draw.texture);
                const float w = static_cast<float>(draw.texture->Width()), h = static_cast<float>(draw.texture->Height());
                // Source pixels become shares of the texture size, as SDL_RenderGeometry expects:
                // pixels 64 to 192 of a texture 256 wide give 0.25 and 0.75.
                const float u0 = draw.source.x / w, v0 = draw.source.y / h;
                const float u1 = draw.source.xMax() / w, v1 = draw.source.yMax() / h;
                uv = {{{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}};
            } else if (draw.text) {
                engine::render::SurfacePtr surface = text.RenderLine(*draw.text, draw.line);
                // A line that yields no surface gets no step, so there can be fewer steps than
                // recorded draws.
                if (!surface) continue;
                // Each text line gets a texture of its own, owned by texts. The raw pointer in the
                // step stays valid when the vector grows, since only the owning pointers move.
                texts.emplace_back(SDL_CreateTextureFromSurface(renderer.get(), surface.get()));
                step.texture = texts.back().get();
                SDL_SetTextureBlendMode(step.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(step.texture, SDL_ScaleModeLinear);
                // The quad takes the size of the rasterised surface at the line's offset, and the
                // recorded placement then carries it to its place on the screen.
                corners = Quad::FromRect({draw.lineOffset.x, draw.lineOffset.y, static_cast<float>(surface->w),
                                          static_cast<float>(surface->h)})
                              .Transformed(draw.placement);
                uv = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
            }
            const SDL_Color c = ToSdl(draw.color);
            for (int i = 0; i < 4; ++i)
                step.vertices[i] = {{corners.corners[i].x, corners.corners[i].y}, c, {uv[i].x, uv[i].y}};
            steps.push_back(step);
        }
        return true;
    }

    // Draws one whole frame from the prepared steps. It needs a successful Open before it, and
    // must not run after Close, because the steps still hold raw pointers to the freed textures.
    void Frame(Color clear) {
        SDL_Renderer* r = renderer.get();
        // The clear covers the whole target, including any bars outside the logical 1080 by 1920
        // area; the clear colour is then filled into that area alone.
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        const SDL_Color c = ToSdl(clear);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        // Without blending the fill replaces the black even when the clear colour is not opaque.
        // Blending is restored afterwards because untextured quads use the renderer's blend mode.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        const SDL_FRect design{0, 0, 1080, 1920};
        SDL_RenderFillRectF(r, &design);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        // Two triangles that share the diagonal from corner 0 to corner 2, so the corners must run
        // around the quad in order.
        static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
        for (const Step& step : steps) {
            if (step.clip)
                SDL_RenderSetClipRect(r, step.hasClipRect ? &step.clipRect : nullptr);
            else
                SDL_RenderGeometry(r, step.texture, step.vertices, 4, indices, 6);
        }
        SDL_RenderPresent(r);
    }

    // Counts clip changes as well as quads.
    std::size_t Draws() const { return steps.size(); }

    // Textures before their renderer, the renderer before its window.
    void Close() {
        texts.clear();
        uploads.clear();
        renderer.reset();
        window.reset();
    }

private:
    struct Step {
        SDL_Texture* texture = nullptr;
        SDL_Vertex vertices[4]{};
        bool clip = false;
        bool hasClipRect = false;
        SDL_Rect clipRect{};
    };

    // Uploads a texture on its first use and returns the same SDL texture for every later draw of
    // it, keyed by address. The returned pointer is owned by the map.
    SDL_Texture* Upload(const engine::render::Texture& texture) {
        auto found = uploads.find(&texture);
        if (found != uploads.end()) return found->second.get();
        const SDL_Surface& surface = texture.Surface();
        engine::render::SdlTexturePtr uploaded(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32,
                                                                  SDL_TEXTUREACCESS_STATIC, surface.w, surface.h));
        SDL_SetTextureBlendMode(uploaded.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(uploaded.get(), SDL_ScaleModeLinear);
        // The pixels are copied as they lie, so the surface has to hold 32-bit pixels in R, G, B,
        // A byte order.
        SDL_UpdateTexture(uploaded.get(), nullptr, surface.pixels, surface.pitch);
        return uploads.emplace(&texture, std::move(uploaded)).first->second.get();
    }

    // Declared so that destruction, which runs in reverse, frees textures, renderer and window in
    // the same order as Close.
    engine::render::SdlWindowPtr window;
    engine::render::SdlRendererPtr renderer;
    std::map<const engine::render::Texture*, engine::render::SdlTexturePtr> uploads;
    std::vector<engine::render::SdlTexturePtr> texts;
    std::vector<Step> steps;
};

// The board and its plain twin, made once for both benchmarks.
struct Boards {
    std::unique_ptr<engine::render::SdlRenderer> screen;
    std::unique_ptr<bench::PlayBench> play;
    DrawRecorder recorder;
    PlainSdlFrame plain;
    // Set by main from the result of Prepare; both benchmarks skip with an error while it is
    // false.
    bool ready = false;
};

Boards& Shared() {
    static Boards boards;
    return boards;
}

// Opens the board, records one frame of it and builds the plain twin from the record. It stops
// with false at the first step that fails.
bool Prepare(Boards& boards) {
    engine::render::SdlRenderer::Options options;
    options.width = 1080;
    options.height = 1920;
    // Under the offscreen driver GL is a threaded software rasteriser whose wall time swings with the
    // machine's load; SDL's own software renderer keeps both loops to the same steady work.
    options.software = true;
    boards.screen = engine::render::SdlRenderer::Create(options);
    if (!boards.screen) return false;
    boards.play = std::make_unique<bench::PlayBench>(*boards.screen);
    if (!boards.play->OpenLargestBoard()) return false;
    // The screen must have drawn a frame before its counts can be compared with the recorder's
    // below.
    boards.play->Step();
    boards.recorder.BeginFrame(Color::Black());
    engine::ugui::CanvasPass::Draw(boards.recorder);
    boards.recorder.EndFrame();
    // If the counts differ, the plain loop would be replaying other work than the board draws, and
    // the ratio of the two would mean nothing.
    if (!(boards.recorder.FrameCounts() == boards.screen->FrameCounts())) {
        engine::core::Log::Error("bench: the recorded frame differs from the drawn one");
        return false;
    }
    // Passing the screen's own backend name puts both loops on the same SDL render driver.
    return boards.plain.Open(boards.screen->BackendName(), boards.recorder, boards.screen->Text());
}

void BoardFrame(benchmark::State& state) {
    Boards& boards = Shared();
    if (!boards.ready) {
        state.SkipWithError("the board could not be opened offscreen");
        return;
    }
    for (auto _ : state) boards.play->Step();
    // Read after the loop, so these are the counts of the last frame drawn.
    const auto& counts = boards.screen->FrameCounts();
    state.counters["sprites"] = counts.sprites;
    state.counters["rects"] = counts.rects;
    state.counters["texts"] = counts.texts;
    state.SetLabel(boards.screen->BackendName());
}
BENCHMARK(BoardFrame)->Unit(benchmark::kMicrosecond);

void PlainSdlLoop(benchmark::State& state) {
    Boards& boards = Shared();
    if (!boards.ready) {
        state.SkipWithError("the board could not be opened offscreen");
        return;
    }
    // Read once, outside the timed loop.
    const Color clear = engine::render::DrawLayers::Current()->clearColor;
    for (auto _ : state) boards.plain.Frame(clear);
    state.counters["draws"] = static_cast<double>(boards.plain.Draws());
}
BENCHMARK(PlainSdlLoop)->Unit(benchmark::kMicrosecond);

// A headless run of the largest level in a child process (its first stage built and flown in, then
// its later stages), so the benchmark's own windows do not count. Kilobytes; -1 when it failed.
long PeakMemoryOfHeadlessRun() {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        bool ok = false;
        {
            // The inner block makes the bench and then its renderer be destroyed before _exit,
            // which runs no destructors.
            engine::render::NullRenderer renderer;
            bench::PlayBench play(renderer);
            ok = play.OpenLevel(bench::LargestLevel);
            // Starts at 1 because opening the level has already built its first stage. A failed
            // load ends the loop and makes the child exit with 1.
            for (int index = 1; ok && index <= bench::LargestStageIndex; ++index) {
                ok = play.LoadStage(bench::LargestLevel, index);
                if (ok) {
                    play.Window()->LoadLevel();
                    play.StepSeconds(2);
                }
            }
        }
        // Leaves without running the exit handlers and stream flushes that the child inherited
        // from its parent.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    // A child that was killed by a signal counts as failed, like one with a non-zero exit code.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    rusage usage{};
    // Covers only children that have been waited for, so it has to follow waitpid.
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Before any window, so the child starts small.
    const long peakKilobytes = PeakMemoryOfHeadlessRun();
    Boards& boards = Shared();
    // Done before the benchmarks run, so its cost is in neither timing.
    boards.ready = Prepare(boards);
    const int result =
        bench::RunWithRatios(argc, argv, {{"board frame / plain SDL loop (at most 1.3)", "BoardFrame", "PlainSdlLoop"}});
    if (peakKilobytes < 0)
        std::printf("peak memory of a headless run of level %d: the run failed\n", bench::LargestLevel);
    else
        std::printf("peak memory of a headless run of level %d: %.1f MiB (ru_maxrss)\n", bench::LargestLevel,
                    static_cast<double>(peakKilobytes) / 1024.0);
    // The bench was built on the screen's renderer, so it goes before the screen.
    boards.plain.Close();
    boards.play.reset();
    boards.screen.reset();
    return result;
}
