/*
 * Decides whether a window can be drawn to with RENDER from images in shared memory, and finds the
 * two picture formats this takes. The checks run in stages: the connection's setup data and
 * extensions, then a query for each extension and for the window's visual, then the server's list
 * of formats. The first stage that fails yields no formats. The visual links the later stages: its
 * pixel layout is tested first, then its format is looked up in RENDER's list.
 */
#include "host/sdl/x_render_support.h"

#include <xcb/shm.h>

#include <bit>
#include <cstdlib>
#include <memory>

namespace host {

namespace {

// xcb hands over replies allocated with malloc, so they need free() and not delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// RENDER gives each mask already shifted down, so all three are 0xFF and the shift tells the
// place: of 0x00123456, red is (pixel >> 16) & 0xFF = 0x12. An alpha mask of 0 rules out formats
// that would read the top byte as transparency.
bool is_xrgb(const xcb_render_directformat_t& format) {
    return format.red_shift == 16 && format.red_mask == 0xFF && format.green_shift == 8 &&
           format.green_mask == 0xFF && format.blue_shift == 0 && format.blue_mask == 0xFF &&
           format.alpha_mask == 0;
}

// The server's pixels are the program's own: 0x00RRGGBB in 32 bits, in this machine's order.
bool takes_xrgb_images(const xcb_setup_t* setup) {
    if (std::endian::native != std::endian::little ||
        setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
        return false;
    }
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem > 0; xcb_format_next(&it)) {
        if (it.data->depth == x_source_depth) {
            // The first entry of this depth decides. A server may also pack depth 24 into 24 bits
            // a pixel, which is refused here.
            return it.data->bits_per_pixel == 32 && it.data->scanline_pad == 32;
        }
    }
    return false;
}

bool xrgb_visual(const xcb_setup_t* setup, xcb_visualid_t visual) {
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem > 0; xcb_screen_next(&screen)) {
        for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem > 0;
             xcb_depth_next(&depth)) {
            for (auto it = xcb_depth_visuals_iterator(depth.data); it.rem > 0;
                 xcb_visualtype_next(&it)) {
                if (it.data->visual_id == visual) {
                    // SDL takes a DirectColor visual where there is one, for its gamma ramps;
                    // its pixels are the same.
                    return depth.data->depth == x_source_depth &&
                           (it.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR ||
                            it.data->_class == XCB_VISUAL_CLASS_DIRECT_COLOR) &&
                           it.data->red_mask == 0xFF0000 && it.data->green_mask == 0x00FF00 &&
                           it.data->blue_mask == 0x0000FF;
                }
            }
        }
    }
    return false;
}

std::optional<XRenderFormats> picture_formats(xcb_connection_t* connection, xcb_visualid_t visual) {
    const Reply<xcb_render_query_pict_formats_reply_t> reply(xcb_render_query_pict_formats_reply(
        connection, xcb_render_query_pict_formats(connection), nullptr));
    if (!reply) {
        return std::nullopt;
    }
    XRenderFormats formats;
    for (auto it = xcb_render_query_pict_formats_formats_iterator(reply.get()); it.rem > 0;
         xcb_render_pictforminfo_next(&it)) {
        if (it.data->type == XCB_RENDER_PICT_TYPE_DIRECT && it.data->depth == x_source_depth &&
            is_xrgb(it.data->direct)) {
            formats.source = it.data->id;
        }
    }
    for (auto screen = xcb_render_query_pict_formats_screens_iterator(reply.get()); screen.rem > 0;
         xcb_render_pictscreen_next(&screen)) {
        for (auto depth = xcb_render_pictscreen_depths_iterator(screen.data); depth.rem > 0;
             xcb_render_pictdepth_next(&depth)) {
            for (auto it = xcb_render_pictdepth_visuals_iterator(depth.data); it.rem > 0;
                 xcb_render_pictvisual_next(&it)) {
                if (it.data->visual == visual) {
                    formats.window = it.data->format;
                }
            }
        }
    }
    // 0 is X's None, and a field still holds it where the loops above found no match.
    if (formats.source == 0 || formats.window == 0) {
        return std::nullopt;
    }
    return formats;
}

}  // namespace

std::optional<XRenderFormats> x_render_formats(xcb_connection_t* connection, xcb_window_t window) {
    // The order matters: the connection is tested before pointers obtained through it are
    // followed, and xcb shuts down a connection on which an absent extension is requested, so
    // presence is settled before the version queries below.
    if (xcb_connection_has_error(connection) != 0 ||
        !xcb_get_extension_data(connection, &xcb_shm_id)->present ||
        !xcb_get_extension_data(connection, &xcb_render_id)->present ||
        !takes_xrgb_images(xcb_get_setup(connection))) {
        return std::nullopt;
    }
    const Reply<xcb_shm_query_version_reply_t> shm(
        xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr));
    const Reply<xcb_render_query_version_reply_t> render(xcb_render_query_version_reply(
        connection, xcb_render_query_version(connection, 0, 11), nullptr));
    const Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr));
    if (!shm || !render || !attributes ||
        !xrgb_visual(xcb_get_setup(connection), attributes->visual)) {
        return std::nullopt;
    }
    return picture_formats(connection, attributes->visual);
}

// The part before the colon names the host: ":0" and "unix:0" pass, while "otherhost:0" and a
// forwarded "localhost:10.0" do not.
bool local_display(std::string_view name) {
    return name.starts_with(":") || name.starts_with("unix:");
}

}  // namespace host
