// Writes the C++ source that holds a compiled asset as constant arrays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace assetc {

class CppWriter {
  public:
    // `header` declares the arrays (so they get external linkage); `name_space` encloses them.
    CppWriter(std::string header, std::string name_space);

    // extern const std::uint8_t name[n] = {...};
    void bytes(const std::string& name, const std::vector<std::uint8_t>& values);
    // extern const std::uint16_t name[n] = {...};
    void words(const std::string& name, const std::vector<std::uint16_t>& values);
    // extern const type* const name[n] = {base + offset, ...}; for tables of images inside `base`.
    void pointers(const std::string& type, const std::string& name, const std::string& base,
                  const std::vector<std::size_t>& offsets);

    std::string text() const;

  private:
    std::string header_;
    std::string name_space_;
    std::string body_;
};

}  // namespace assetc
