#include "host/sdl/x_shared_memory.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>

namespace host {

bool XSharedMemory::hold(std::size_t bytes) {
    if (data_ != nullptr && bytes <= size_) {
        return true;
    }
    release();
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) {
        return false;
    }
    void* data = shmat(id, nullptr, 0);
    if (data == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    const xcb_shm_seg_t segment = xcb_generate_id(connection_);
    xcb_generic_error_t* error =
        xcb_request_check(connection_, xcb_shm_attach_checked(connection_, segment, id, 1));
    // Attached on both sides (or never), it goes when the last side lets it go.
    shmctl(id, IPC_RMID, nullptr);
    if (error != nullptr) {
        std::free(error);
        shmdt(data);
        return false;
    }
    data_ = data;
    size_ = bytes;
    segment_ = segment;
    return true;
}

void XSharedMemory::release() {
    if (data_ == nullptr) {
        return;
    }
    // The server keeps its own mapping until it takes the detach: nothing it still reads goes.
    xcb_shm_detach(connection_, segment_);
    shmdt(data_);
    data_ = nullptr;
    size_ = 0;
}

}  // namespace host
