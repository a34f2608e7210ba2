/*
 * Refuses a set of capture options in which two outputs would land in one file. The options that
 * carry a path are gathered, compared pair by pair, and then each path is held against the one
 * frame file its name could stand for. Two paths are compared as resolved names, which works
 * before the files exist, and by identity on disk, which also catches hard links. The first clash
 * found becomes the text of the failure.
 */
#include "host/virtual/output_names.h"

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "system/file_calls.h"
#include "system/number_text.h"
#include "system/utf8_path.h"

namespace host {

namespace {

namespace fs = std::filesystem;

struct Named {
    const char* option;
    const std::string* path;
};

// Follows links in the part of the path that exists and tidies the rest as text, so that a file
// not made yet still gets a name to compare. On an error the absolute path, tidied as text alone,
// stands in.
fs::path resolved(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(sys::utf8_path(path), error);
    const fs::path canonical = fs::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : canonical;
}

constexpr int standard_output = 1;

// The file a name stands for on disk, where it is there; "-" is standard output.
std::optional<sys::file_calls::FileIdentity> on_disk(const std::string& path) {
    return path == "-" ? sys::file_calls::identity_of(standard_output)
                       : sys::file_calls::identity(path);
}

bool same_file_on_disk(const std::string& a, const std::string& b) {
    const auto first = on_disk(a), second = on_disk(b);
    return first && second && *first == *second;
}

bool same_file(const std::string& a, const std::string& b) {
    // "-" must not reach resolved(), which would make it a file of that name in the current
    // folder. Its identity on disk still finds standard output redirected into the other file.
    if (a == "-" || b == "-") {
        return a == b || same_file_on_disk(a, b);
    }
    return resolved(a) == resolved(b) || same_file_on_disk(a, b);
}

// The refresh whose frame file the name is, as the run names them (frame-NNNNNN.png).
std::optional<std::uint64_t> frame_number(const std::string& name) {
    constexpr std::string_view prefix = "frame-", suffix = ".png";
    if (!name.starts_with(prefix) || !name.ends_with(suffix)) {
        return std::nullopt;
    }
    const std::string_view digits =
        std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Only names as frame_path() pads them count: 000123 and 1234567 pass, 123 and 0001234 do not.
    if (digits.size() < 6 || (digits.size() > 6 && digits[0] == '0')) {
        return std::nullopt;
    }
    return sys::parse_number<std::uint64_t>(digits);
}

}  // namespace

std::string frame_path(const std::string& dir, std::uint64_t refresh) {
    return sys::path_text(sys::utf8_path(dir) /
                          ("frame-" + sys::number_text(refresh, 10, 6) + ".png"));
}

sys::Status check_distinct_outputs(const CaptureOptions& options) {
    std::vector<Named> files;
    const Named all[] = {{"--wav", &options.wav_path},
                         {"--video", &options.video_path},
                         {"--music", &options.music_path},
                         {"--opl", &options.opl_path}};
    for (const Named& named : all) {
        if (!named.path->empty()) {
            files.push_back(named);
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            if (same_file(*files[i].path, *files[j].path)) {
                return sys::Failure{std::string(files[i].option) + " and " + files[j].option +
                                    " name one file, '" + *files[j].path + "'"};
            }
        }
        if (options.output_dir.empty() || *files[i].path == "-") {
            continue;
        }
        // The number in the resolved name picks the single frame to compare with, so there is no
        // walk over all the run's refreshes.
        const auto refresh = frame_number(sys::path_text(resolved(*files[i].path).filename()));
        if (refresh && options.wants_frame(*refresh) &&
            same_file(*files[i].path, frame_path(options.output_dir, *refresh))) {
            return sys::Failure{std::string(files[i].option) + " " + *files[i].path +
                                ": the run writes refresh " + std::to_string(*refresh) +
                                "'s frame there"};
        }
    }
    return sys::Status::success();
}

}  // namespace host
