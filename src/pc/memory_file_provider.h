// Serves a byte array held in memory to AdPlug's players, which load their modules through a
// file provider. Every name opens the same bytes; the players check the name's extension
// themselves.
#pragma once

#include <adplug/fprovide.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace pc {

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

}  // namespace pc
