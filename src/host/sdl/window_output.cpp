#include "host/sdl/window_output.h"

#include <filesystem>
#include <system_error>

#include "host/sdl/renderer_output.h"
#include "host/sdl/surface_output.h"
#include "host/sdl/x_output.h"

namespace host {

sys::Result<std::unique_ptr<WindowOutput>> make_window_output(SDL_Window* window, Scaling scaling) {
    // A machine with a GPU has a render node; only there is a renderer worth asking about.
    std::error_code no_gpu;
    const bool render_node = std::filesystem::exists("/dev/dri/renderD128", no_gpu);
    if (scaling == Scaling::gpu ||
        (scaling == Scaling::automatic && render_node && RendererOutput::hardware_available())) {
        if (std::unique_ptr<WindowOutput> renderer = RendererOutput::create(window)) {
            return renderer;
        }
    }
    if (const auto reason = cannot_draw_in(window)) {
        return sys::Failure{*reason};
    }
    return with_x_output(window, std::make_unique<SurfaceOutput>(window));
}

}  // namespace host
