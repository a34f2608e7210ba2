// A folder of a test's own under the system's temporary folder, removed with it. Tests run at
// once in processes of their own, from one run or from several: each folder gets a random name,
// taken by the one call that fails where the name is in use.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace test {

class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& prefix) {
        std::random_device random;
        do {
            path_ = std::filesystem::temp_directory_path() / (prefix + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace test
