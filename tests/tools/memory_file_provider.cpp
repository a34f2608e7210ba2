#include "tools/memory_file_provider.h"

#include <binstr.h>

namespace testing_support {

MemoryFileProvider::MemoryFileProvider(const std::uint8_t* data, std::size_t size)
    : data_(data), size_(size) {}

binistream* MemoryFileProvider::open(std::string) const {
    // libbinio's string stream takes a mutable pointer for its read-write sibling; the input
    // stream only ever reads through it, so the bytes stay untouched.
    return new binisstream(const_cast<std::uint8_t*>(data_), size_);
}

void MemoryFileProvider::close(binistream* stream) const {
    delete stream;
}

}  // namespace testing_support
