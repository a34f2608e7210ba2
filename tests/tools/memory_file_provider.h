// Serves a byte array held in memory to AdPlug's HSC player, the tests' reference for the kit's,
// which loads its modules through a file provider. Every name opens the same bytes.
#pragma once

#include <adplug/fprovide.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace testing_support {

class MemoryFileProvider : public CFileProvider {
  public:
    // The bytes are not copied: they must outlive the provider and every stream it opens.
    MemoryFileProvider(const std::uint8_t* data, std::size_t size);

    // A stream over the bytes from the start; give it back through close().
    binistream* open(std::string name) const override;
    void close(binistream* stream) const override;

  private:
    const std::uint8_t* data_;
    std::size_t size_;
};

}  // namespace testing_support
