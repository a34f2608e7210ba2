#include "host/sdl/screenshot.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>

#include "host/files/png_writer.h"
#include "host/realtime/scaler.h"
#include "pc/scanout.h"
#include "system/file_calls.h"
#include "system/utf8_path.h"

namespace host {

namespace {

// Takes varnsel-YYYYMMDD-HHMMSS.png by the local time, or -2, -3, ... for more in the same
// second, by creating it empty: the creation fails where the name exists, so two programs in
// the same second never take the same one. The picture is then written over the empty file.
sys::Result<std::filesystem::path> take_free_name(const std::filesystem::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "varnsel-%Y%m%d-%H%M%S", &local);
    for (int n = 1;; ++n) {
        const std::filesystem::path path =
            folder / (std::string(stamp) + (n == 1 ? "" : "-" + std::to_string(n)) + ".png");
        const int descriptor = sys::file_calls::create_new(sys::path_text(path));
        if (descriptor >= 0) {
            sys::file_calls::close(descriptor);
            return path;
        }
        if (errno != EEXIST) {
            return sys::Failure{sys::path_text(path) + ": " + std::strerror(errno)};
        }
    }
}

// The picture scaled to `size` as the window scales it.
std::vector<std::uint32_t> as_shown(const pc::Picture& picture, WindowSize size) {
    const int width = pc::picture_width(picture), height = pc::picture_height(picture);
    std::vector<std::uint32_t> source(static_cast<std::size_t>(width) * height);
    pc::render_xrgb(picture, source);
    Scaler scaler;
    scaler.configure(width, height, Layout{0, 0, size.width, size.height});
    std::vector<std::uint32_t> shown(static_cast<std::size_t>(size.width) * size.height);
    scaler.scale(source.data(), shown.data(), size.width);
    return shown;
}

}  // namespace

sys::Result<std::string> write_screenshot(const pc::Picture& picture, WindowSize shown,
                                          const UserFolders& folders) {
    const auto folder = pictures_folder(folders);
    if (!folder) {
        return sys::Failure{"no home folder (HOME is not set)"};
    }
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    if (error) {
        return sys::Failure{sys::path_text(*folder) + ": " + error.message()};
    }
    const auto taken = take_free_name(*folder);
    if (!taken) {
        return sys::Failure{taken.reason()};
    }
    const std::string path = sys::path_text(taken.value());
    const sys::Status written =
        write_png(path, as_shown(picture, shown), shown.width, shown.height);
    if (!written) {
        std::filesystem::remove(taken.value(), error);  // the empty file that held the name
        return sys::Failure{written.reason()};
    }
    return path;
}

}  // namespace host
