#pragma once

// What the window tests share: each test runs again in a fresh Xvfb server (xvfb-run), so the
// picture does not depend on the desktop; it is skipped only where no X server can start.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
namespace sdl {
class Window;
}
}  // namespace engine

namespace windowtest {

bool OnPath(const std::string& program);

// Where this process is in the re-run: the child in Xvfb draws; the parent starts it and reports.
enum class Where { Here, ChildPassed, ChildFailed, NoServer };

// Runs the current test again under xvfb-run unless this process is that run. The child writes
// the marker file once it has a window (MarkRan), so a missing marker means the X server never
// started. An empty `renderer` leaves SDL to choose.
Where RunUnderXvfb(const std::string& renderer);

// Called by the child once its window is open.
void MarkRan();

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> px;  // RGBA
    const uint8_t* At(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
};

std::optional<Image> LoadPng(const std::string& path);

// Runs `n` frames of 1/60 s, each one polled, stepped and presented with the frame's draw list.
void DrawFrames(engine::Engine& eng, engine::sdl::Window& window, int n);

// The screenshots' folder in the build tree.
std::filesystem::path ShotsFolder();

}  // namespace windowtest

#define RUN_IN_XVFB(renderer)                                                                               \
    do {                                                                                                    \
        switch (::windowtest::RunUnderXvfb(renderer)) {                                                     \
            case ::windowtest::Where::Here:                                                                 \
                break;                                                                                      \
            case ::windowtest::Where::ChildPassed:                                                          \
                return;                                                                                     \
            case ::windowtest::Where::ChildFailed:                                                          \
                FAIL() << "the run under xvfb-run failed (its output is above)";                            \
                return;                                                                                     \
            case ::windowtest::Where::NoServer:                                                             \
                GTEST_SKIP()                                                                                \
                    << "no X server could be started (xvfb-run missing or Xvfb failed); window not tested"; \
        }                                                                                                   \
    } while (0)
