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

fs::path resolved(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(sys::utf8_path(path), error);
    const fs::path canonical = fs::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : canonical;
}

bool same_file(const std::string& a, const std::string& b) {
    if (resolved(a) == resolved(b)) {
        return true;
    }
    return sys::file_calls::same_file(a, b);
}

// The refresh whose frame file the name is, as the run names them (frame-NNNNNN.png).
std::optional<std::uint64_t> frame_number(const std::string& name) {
    constexpr std::string_view prefix = "frame-", suffix = ".png";
    if (!name.starts_with(prefix) || !name.ends_with(suffix)) {
        return std::nullopt;
    }
    const std::string_view digits =
        std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() < 6 || (digits.size() > 6 && digits[0] == '0')) {
        return std::nullopt;
    }
    return sys::parse_number<std::uint64_t>(digits);
}

}  // namespace

sys::Status check_distinct_outputs(const CaptureOptions& options) {
    std::vector<Named> files;
    const Named all[] = {{"--wav", &options.wav_path},
                         {"--video", &options.video_path},
                         {"--music", &options.music_path},
                         {"--opl", &options.opl_path}};
    for (const Named& named : all) {
        if (!named.path->empty() && *named.path != "-") {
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
        if (options.output_dir.empty()) {
            continue;
        }
        const fs::path path = resolved(*files[i].path);
        const auto refresh = frame_number(sys::path_text(path.filename()));
        if (refresh && options.wants_frame(*refresh) &&
            path.parent_path() == resolved(options.output_dir)) {
            return sys::Failure{std::string(files[i].option) + " " + *files[i].path +
                                ": the run writes refresh " + std::to_string(*refresh) +
                                "'s frame there"};
        }
    }
    return sys::Status::success();
}

}  // namespace host
