// Memory shared with the X server (MIT-SHM): the server reads images from it without their
// passing through the connection.
#pragma once

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstddef>

namespace host {

class XSharedMemory {
  public:
    explicit XSharedMemory(xcb_connection_t* connection) : connection_(connection) {}
    ~XSharedMemory() { release(); }
    XSharedMemory(const XSharedMemory&) = delete;
    XSharedMemory& operator=(const XSharedMemory&) = delete;

    // At least `bytes` of it, attached on the server; false when the server cannot attach it
    // (a server that does not share this machine's memory). Growing loses what it held.
    bool hold(std::size_t bytes);
    void release();
    void* data() const { return data_; }
    xcb_shm_seg_t segment() const { return segment_; }

  private:
    xcb_connection_t* connection_;
    void* data_ = nullptr;
    std::size_t size_ = 0;
    xcb_shm_seg_t segment_ = 0;
};

}  // namespace host
