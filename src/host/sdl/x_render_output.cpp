/*
 * Draws a picture in three stages: its pixels go into shared memory, from there into a pixmap on
 * the X server, and from that, scaled, into the window. with_x_output() sets this up or hands back
 * the surface output; draw() then plans again when a size changes, configures the pixmap when
 * needed and lets send() do the three stages. Shared memory and pixmap have the same layout and
 * keep their pixels between draws, so a draw need bring only what changed. The server reads the
 * memory in its own time, so wait_until_read() must come before anything writes to it or resizes
 * it.
 */
#include "host/sdl/x_output.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <xcb/render.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "host/realtime/server_scaling.h"
#include "host/sdl/x_errors.h"
#include "host/sdl/x_render_support.h"
#include "host/sdl/x_shared_memory.h"

namespace host {

namespace {

// RENDER's transform takes an output position to the source position it shows, in 16.16 fixed
// point. The steps are thus source pixels per output pixel: a column step of 0x8000 is half a
// pixel and doubles the width.
xcb_render_transform_t scaling_transform(std::int32_t column_step, std::int32_t row_step) {
    constexpr std::int32_t one = 1 << 16;
    return {column_step, 0, 0, 0, row_step, 0, 0, 0, one};
}

class XRenderOutput : public WindowOutput {
  public:
    // Takes over `connection`, which the destructor closes. The server gives out an extension's
    // event and error numbers at run time, so completion_ and bad_picture_ are worked out from the
    // first number of each.
    XRenderOutput(SDL_Window* window, std::unique_ptr<WindowOutput> surface,
                  xcb_connection_t* connection, xcb_window_t x_window,
                  const XRenderFormats& formats)
        : window_(window),
          surface_(std::move(surface)),
          connection_(connection),
          x_window_(x_window),
          formats_(formats),
          memory_(connection),
          completion_(xcb_get_extension_data(connection, &xcb_shm_id)->first_event +
                      XCB_SHM_COMPLETION),
          bad_picture_(xcb_get_extension_data(connection, &xcb_render_id)->first_error +
                       XCB_RENDER_PICTURE) {
        window_gc_ = xcb_generate_id(connection_);
        // The values follow the order of the mask's bits: foreground pixel 0, then exposure events
        // off.
        const std::uint32_t black[] = {0, 0};
        xcb_create_gc(connection_, window_gc_, x_window_,
                      XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, black);
        window_picture_ = xcb_generate_id(connection_);
        xcb_render_create_picture(connection_, window_picture_, x_window_, formats_.window, 0,
                                  nullptr);
    }
    ~XRenderOutput() override {
        free_source();
        xcb_render_free_picture(connection_, window_picture_);
        xcb_free_gc(connection_, window_gc_);
        // Released by hand, because the member's own destructor runs after this body, when the
        // connection is already closed.
        memory_.release();
        xcb_disconnect(connection_);
    }
    XRenderOutput(const XRenderOutput&) = delete;
    XRenderOutput& operator=(const XRenderOutput&) = delete;

    void draw(const std::vector<std::uint32_t>& pixels, int width, int height,
              const std::vector<Scaler::Span>& changed) override;
    void window_changed() override {
        surface_->window_changed();
        // The next draw() on the server then makes a new source and sends the whole picture,
        // borders too, even if no size has changed.
        configured_ = false;
    }

  private:
    // Takes the server's events that have come: the shared memory's release, or an error.
    void take_events();
    void take(xcb_generic_event_t* event);
    // Until the server has read the shared memory that the last draw sent, from the events taken
    // already and those still to come.
    void wait_until_read();
    // The source pixmap and its pictures for the picture's size and scaling; false when the
    // shared memory cannot be had.
    bool configure();
    void free_source();
    void clear_borders();
    void send(const std::vector<std::uint32_t>& pixels, const std::vector<Scaler::Span>& changed);

    SDL_Window* window_;
    std::unique_ptr<WindowOutput> surface_;  // what the server cannot scale
    xcb_connection_t* connection_;
    xcb_window_t x_window_;
    XRenderFormats formats_;
    XSharedMemory memory_;
    const std::uint8_t completion_, bad_picture_;
    xcb_gcontext_t window_gc_ = 0;
    xcb_render_picture_t window_picture_ = 0;
    // The picture's rows, then the mixed rows, at the picture's width: a pixmap on the server,
    // sampled through two transforms.
    xcb_pixmap_t source_ = 0;
    xcb_gcontext_t source_gc_ = 0;
    // Both are valid only while source_ is not 0.
    xcb_render_picture_t sampled_ = 0, mixed_ = 0;
    // Empty while the surface draws: there is no plan for these sizes, no pixels came, or broken_
    // is set.
    std::optional<ServerScaling> scaling_;
    bool broken_ = false;      // shared memory could not be had: the surface draws everything
    bool configured_ = false;  // the source is ready for the picture's size and window
    bool drawn_ = false;       // the window shows what the last draw on the server sent
    bool reading_ = false;     // the server has not yet said it read the shared memory
    // The sizes scaling_ was planned for; draw() plans again when one of them differs.
    int picture_width_ = 0, picture_height_ = 0, window_width_ = 0, window_height_ = 0;
    // A full-width span for each picture row, sent in place of the caller's spans when the whole
    // picture must go.
    std::vector<Scaler::Span> whole_;
};

// Owns `event` and frees it on both paths, reading the error code out first. Does not return for
// an error.
void XRenderOutput::take(xcb_generic_event_t* event) {
    // The top bit only marks an event that came through SendEvent. Type 0 is an error, not an
    // event.
    const std::uint8_t type = event->response_type & 0x7F;
    if (type == 0) {
        const std::uint8_t code = reinterpret_cast<xcb_generic_error_t*>(event)->error_code;
        std::free(event);
        // Drawing into a window that another program destroyed fails as one of these.
        if (code == XCB_WINDOW || code == XCB_DRAWABLE || code == bad_picture_) {
            end_for_gone_window();
        }
        end_for_x_error(code);
    }
    if (type == completion_) {
        reading_ = false;
    }
    std::free(event);
}

void XRenderOutput::take_events() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        take(event);
    }
    // A null event means either that none is waiting or that the connection failed, so the two are
    // told apart here.
    if (xcb_connection_has_error(connection_) != 0) {
        end_for_lost_connection();
    }
}

// Blocks until the completion event comes. A copy that fails comes back as an error instead, on
// which take() ends the program, so the loop does not hang on it.
void XRenderOutput::wait_until_read() {
    while (reading_) {
        xcb_generic_event_t* event = xcb_wait_for_event(connection_);
        if (event == nullptr) {
            end_for_lost_connection();
        }
        take(event);
    }
}

void XRenderOutput::free_source() {
    // source_ also tells whether the rest exists, so this may be called before the first
    // configure() or twice in a row.
    if (source_ != 0) {
        xcb_render_free_picture(connection_, sampled_);
        xcb_render_free_picture(connection_, mixed_);
        xcb_free_gc(connection_, source_gc_);
        xcb_free_pixmap(connection_, source_);
        source_ = 0;
    }
}

bool XRenderOutput::configure() {
    // A 320 x 200 picture with 40 mixed rows needs 240 rows, which is 320 * 240 * 4 = 307200
    // bytes.
    const int rows = picture_height_ + static_cast<int>(scaling_->mixes().size());
    // The server may still be reading the last draw from the memory that hold() may change.
    wait_until_read();
    if (!memory_.hold(static_cast<std::size_t>(picture_width_) * rows * 4)) {
        return false;
    }
    free_source();
    source_ = xcb_generate_id(connection_);
    xcb_create_pixmap(connection_, x_source_depth, source_, x_window_,
                      static_cast<std::uint16_t>(picture_width_), static_cast<std::uint16_t>(rows));
    source_gc_ = xcb_generate_id(connection_);
    const std::uint32_t no_exposures[] = {0};
    xcb_create_gc(connection_, source_gc_, source_, XCB_GC_GRAPHICS_EXPOSURES, no_exposures);
    // Nearest sampling of the picture's rows through the whole scaling, and of the mixed rows
    // through the widening alone.
    sampled_ = xcb_generate_id(connection_);
    mixed_ = xcb_generate_id(connection_);
    constexpr std::string_view nearest = "nearest";
    const std::int32_t column_step = scaling_->column_step();
    // Both pictures look at the same pixmap and widen it alike. A row step of 1 << 16 is one
    // source row per output row, since each mixed row is made for a single output row.
    for (const auto& [picture, row_step] :
         {std::pair{sampled_, scaling_->row_step()}, std::pair{mixed_, std::int32_t{1 << 16}}}) {
        xcb_render_create_picture(connection_, picture, source_, formats_.source, 0, nullptr);
        xcb_render_set_picture_transform(connection_, picture,
                                         scaling_transform(column_step, row_step));
        xcb_render_set_picture_filter(connection_, picture, nearest.size(), nearest.data(), 0,
                                      nullptr);
    }
    whole_.assign(static_cast<std::size_t>(picture_height_), {0, picture_width_});
    configured_ = true;
    return true;
}

void XRenderOutput::clear_borders() {
    const Layout layout = layout_picture(window_width_, window_height_);
    const auto rect = [](int x, int y, int width, int height) {
        return xcb_rectangle_t{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                               static_cast<std::uint16_t>(width),
                               static_cast<std::uint16_t>(height)};
    };
    // Top and bottom span the window, left and right only the picture's height, so none overlap.
    // For a layout of 800 x 600 at x 100 in a 1000 x 600 window, top and bottom are empty and
    // dropped, which leaves two strips 100 wide.
    const xcb_rectangle_t borders[] = {
        rect(0, 0, window_width_, layout.y),
        rect(0, layout.y + layout.height, window_width_, window_height_ - layout.y - layout.height),
        rect(0, layout.y, layout.x, layout.height),
        rect(layout.x + layout.width, layout.y, window_width_ - layout.x - layout.width,
             layout.height),
    };
    xcb_rectangle_t kept[4];
    std::uint32_t count = 0;
    for (const xcb_rectangle_t& border : borders) {
        if (border.width > 0 && border.height > 0) {
            kept[count++] = border;
        }
    }
    if (count > 0) {
        xcb_poly_fill_rectangle(connection_, x_window_, window_gc_, count, kept);
    }
}

void XRenderOutput::draw(const std::vector<std::uint32_t>& pixels, int width, int height,
                         const std::vector<Scaler::Span>& changed) {
    // Notes errors and a finished copy from earlier draws without waiting for them.
    take_events();
    int window_width = 0, window_height = 0;
    SDL_GetWindowSizeInPixels(window_, &window_width, &window_height);
    if (width != picture_width_ || height != picture_height_ || window_width != window_width_ ||
        window_height != window_height_) {
        picture_width_ = width;
        picture_height_ = height;
        window_width_ = window_width;
        window_height_ = window_height;
        scaling_.reset();
        if (!broken_ && !pixels.empty()) {
            scaling_ =
                ServerScaling::plan(width, height, layout_picture(window_width, window_height));
        }
        configured_ = false;
    }
    bool fresh = false;  // the server holds nothing of the picture yet
    if (scaling_ && !configured_) {
        // A new pixmap's contents are undefined, so success here makes the whole picture go,
        // whatever `changed` says.
        fresh = configure();
        if (!fresh) {
            // Lasts as long as this object: later sizes are not planned for the server either.
            broken_ = true;
            scaling_.reset();
        }
    }
    if (!scaling_) {
        if (drawn_) {
            surface_->window_changed();  // its last picture is no longer on show
            // Should the server draw again later, this makes it send the whole picture over what
            // the surface has drawn.
            drawn_ = false;
        }
        surface_->draw(pixels, width, height, changed);
        return;
    }
    // Spans that cover the full width of all rows also count as a whole draw. One narrower row is
    // enough to leave the borders alone.
    const bool every_row = std::all_of(changed.begin(), changed.end(), [width](Scaler::Span s) {
        return s.begin <= 0 && s.end >= width;
    });
    const bool whole = fresh || !drawn_ || every_row;
    if (whole) {
        clear_borders();  // a new window size, or uncovered
    }
    send(pixels, whole ? whole_ : changed);
    drawn_ = true;
}

// Needs a configured source and one span for each picture row. The server carries out a
// connection's requests in order, so the copies into the pixmap are done before it is sampled.
void XRenderOutput::send(const std::vector<std::uint32_t>& pixels,
                         const std::vector<Scaler::Span>& changed) {
    wait_until_read();
    const ServerScaling::Work work = scaling_->work_for(changed);
    auto* shared = static_cast<std::uint32_t*>(memory_.data());
    const auto row = [this](auto* base, int y) {
        return base + static_cast<std::size_t>(y) * picture_width_;
    };
    // The changed pixels, and the mixed rows that they reach, into the shared memory.
    Scaler::Rect copied{picture_height_, 0, {picture_width_, 0}};
    for (int y = 0; y < picture_height_; ++y) {
        const Scaler::Span span = changed[y];
        if (span.empty()) {
            continue;
        }
        std::memcpy(row(shared, y) + span.begin, row(pixels.data(), y) + span.begin,
                    static_cast<std::size_t>(span.end - span.begin) * sizeof *shared);
        // Grows one box around the spans. It starts inside out (top at the height, bottom 0), so
        // the first span sets it. Spans 0 to 8 in row 10 and 300 to 320 in row 50 send rows 10 to
        // 50 at full width; the unchanged pixels between are still right in shared memory from
        // earlier draws.
        copied = {std::min(copied.top, y), y + 1, Scaler::Span::joined(copied.columns, span)};
    }
    const std::vector<ServerScaling::Mix>& mixes = scaling_->mixes();
    Scaler::Rect mixed{picture_height_ + static_cast<int>(mixes.size()), 0, {picture_width_, 0}};
    for (const ServerScaling::Remix& remix : work.mixed) {
        const Scaler::Span span = remix.source;
        const ServerScaling::Mix& mix = mixes[remix.index];
        // Mix number i lives i rows below the picture: index 3 of a 200-row picture is row 203.
        const int y = picture_height_ + remix.index;
        mix_rows(row(pixels.data(), mix.first) + span.begin,
                 row(pixels.data(), mix.second) + span.begin, mix.weight,
                 row(shared, y) + span.begin, span.end - span.begin);
        // The bottom comes from the latest mix, so the box is right only when work.mixed is in
        // rising order of index.
        mixed = {std::min(mixed.top, y), y + 1, Scaler::Span::joined(mixed.columns, span)};
    }
    // The server copies them into the source pixmap; the last copy says when it is done.
    const auto put = [&](const Scaler::Rect& rect, bool last) {
        const auto x = static_cast<std::int16_t>(rect.columns.begin);
        const auto y = static_cast<std::int16_t>(rect.top);
        // The memory is described as one image of all the rows, and x, y serve as both source and
        // target because the pixmap has the same layout.
        xcb_shm_put_image(connection_, source_, source_gc_,
                          static_cast<std::uint16_t>(picture_width_),
                          static_cast<std::uint16_t>(picture_height_ + mixes.size()), x, y,
                          static_cast<std::uint16_t>(rect.columns.end - rect.columns.begin),
                          static_cast<std::uint16_t>(rect.bottom - rect.top), x, y, x_source_depth,
                          XCB_IMAGE_FORMAT_Z_PIXMAP, last ? 1 : 0, memory_.segment(), 0);
    };
    const bool any_mixed = mixed.top < mixed.bottom;
    if (copied.top < copied.bottom) {
        // Only the final copy asks for a completion event. If both did, the first event would
        // clear reading_ while the server might still be reading for the second.
        put(copied, !any_mixed);
    }
    if (any_mixed) {
        put(mixed, true);
    }
    // With nothing copied no event will come, and a set reading_ would make the next wait endless.
    reading_ = copied.top < copied.bottom || any_mixed;
    // Then samples them into the window: every changed output row from the picture, and over
    // the rows that mix two, their mixes.
    const Layout layout = layout_picture(window_width_, window_height_);
    const auto composite = [&](xcb_render_picture_t from, int source_x, int source_y, int x, int y,
                               int width, int height) {
        // The source position is in output pixels, as RENDER puts it through the transform: with a
        // column step of 0x8000, output column 100 reads source column 50. That is why sampled
        // areas pass the same numbers for source and target.
        xcb_render_composite(
            connection_, XCB_RENDER_PICT_OP_SRC, from, XCB_NONE, window_picture_,
            static_cast<std::int16_t>(source_x), static_cast<std::int16_t>(source_y), 0, 0,
            static_cast<std::int16_t>(layout.x + x), static_cast<std::int16_t>(layout.y + y),
            static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
    };
    for (const Scaler::Rect& rect : work.sampled) {
        composite(sampled_, rect.columns.begin, rect.top, rect.columns.begin, rect.top,
                  rect.columns.end - rect.columns.begin, rect.bottom - rect.top);
    }
    // These must follow the sampled areas, which may cover the same output rows. Their row step of
    // one lets the pixmap's row number be given as it is.
    for (const ServerScaling::Remix& remix : work.mixed) {
        composite(mixed_, remix.columns.begin, picture_height_ + remix.index, remix.columns.begin,
                  mixes[remix.index].output_row, remix.columns.end - remix.columns.begin, 1);
    }
    // xcb buffers requests, so without this the picture could wait in the program until some later
    // call.
    xcb_flush(connection_);
}

}  // namespace

std::unique_ptr<WindowOutput> with_x_output(SDL_Window* window,
                                            std::unique_ptr<WindowOutput> surface) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return surface;
    }
    const char* display_name = XDisplayString(info.info.x11.display);
    // Shared memory works only when the server runs on the same machine.
    if (display_name == nullptr || !local_display(display_name)) {
        return surface;
    }
    // A connection of its own: the server's answers to it never enter SDL's queue.
    xcb_connection_t* connection = xcb_connect(display_name, nullptr);
    // Window ids hold across the whole server, so SDL's window can be drawn in from this second
    // connection.
    const auto x_window = static_cast<xcb_window_t>(info.info.x11.window);
    const std::optional<XRenderFormats> formats = x_render_formats(connection, x_window);
    if (!formats) {
        // xcb_connect returns an object even when connecting fails, and that too must be given
        // back.
        xcb_disconnect(connection);
        return surface;
    }
    // From here the output owns both the connection and the surface.
    return std::make_unique<XRenderOutput>(window, std::move(surface), connection, x_window,
                                           *formats);
}

}  // namespace host
