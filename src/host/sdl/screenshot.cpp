#include "host/sdl/screenshot.h"

#include <ctime>
#include <string>
#include <system_error>

#include "host/files/png_writer.h"

namespace host {

namespace {

// varnsel-YYYYMMDD-HHMMSS.png by the local time, then -2, -3, ... for more in the same second.
std::filesystem::path free_name(const std::filesystem::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "varnsel-%Y%m%d-%H%M%S", &local);
    std::filesystem::path path = folder / (std::string(stamp) + ".png");
    std::error_code error;
    for (int n = 2; std::filesystem::exists(path, error); ++n) {
        path = folder / (std::string(stamp) + "-" + std::to_string(n) + ".png");
    }
    return path;
}

}  // namespace

Result<std::string> write_screenshot(const pc::Picture& picture, const UserFolders& folders) {
    const auto folder = pictures_folder(folders);
    if (!folder) {
        return Failure{"no home folder (HOME is not set)"};
    }
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    if (error) {
        return Failure{folder->string() + ": " + error.message()};
    }
    const std::string path = free_name(*folder).string();
    const Status written = write_png(path, picture);
    if (!written) {
        return Failure{written.reason()};
    }
    return path;
}

}  // namespace host
