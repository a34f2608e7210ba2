/*
 * The path's ending chooses the writer, GifWriter for .gif and VideoWriter for the rest, and the
 * same choice gives the figure for estimating whether a video would fit on the disk. The estimate
 * needs no open writer, so it can be made before the run.
 */
#include "host/video/video_output.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "host/video/gif_writer.h"
#include "host/video/video_writer.h"

namespace host {

std::optional<std::string> video_space_warning(const VideoSettings& settings, double seconds) {
    const std::optional<double> per_megapixel = settings.path.ends_with(".gif")
                                                    ? GifWriter::bytes_per_megapixel
                                                    : VideoWriter::bytes_per_megapixel(settings);
    std::error_code error;
    // A bare file name has no parent folder; made absolute first, it yields the current directory.
    const std::filesystem::path folder =
        std::filesystem::absolute(settings.path, error).parent_path();
    const std::filesystem::space_info space = std::filesystem::space(folder, error);
    // Without a figure or a reading of the free space there is nothing to compare. An unknown
    // ending is left for open_video() to refuse.
    if (!per_megapixel || error) {
        return std::nullopt;
    }
    // At the show's own rate a frame lasts one refresh, about 70 a second.
    const double fps =
        settings.fps > 0 ? settings.fps : static_cast<double>(pc::pit_hz) / pc::counts_per_refresh;
    // For example, 20 s of GIF at 25 frames a second and 640 x 480 is 153.6 megapixels, which at
    // 43'600 bytes each come to about 6.7 MB.
    const double likely = seconds * fps * settings.width * settings.height / 1e6 * *per_megapixel;
    if (likely <= static_cast<double>(space.available)) {
        return std::nullopt;
    }
    const auto size = [](double bytes) {
        const char* units[] = {"B", "KB", "MB", "GB", "TB", "PB"};
        std::size_t unit = 0;
        while (bytes >= 1000 && unit + 1 < std::size(units)) {
            bytes /= 1000;
            ++unit;
        }
        char text[32];
        std::snprintf(text, sizeof text, "%.1f %s", bytes, units[unit]);
        return std::string(text);
    };
    char length[32];
    std::snprintf(length, sizeof length, "%.0f", seconds);
    return settings.path + ": " + length + " s of video would take about " + size(likely) +
           ", and only " + size(static_cast<double>(space.available)) +
           " are free there; the file is kept only when it is whole";
}

sys::Result<std::unique_ptr<VideoOutput>> open_video(const VideoSettings& settings) {
    if (settings.path.ends_with(".gif")) {
        auto gif = GifWriter::open(settings);
        if (!gif) {
            return sys::Failure{gif.reason()};
        }
        return std::unique_ptr<VideoOutput>(std::move(gif.value()));
    }
    auto video = VideoWriter::open(settings);
    if (!video) {
        return sys::Failure{video.reason()};
    }
    return std::unique_ptr<VideoOutput>(std::move(video.value()));
}

}  // namespace host
