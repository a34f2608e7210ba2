#include "host/sdl/audio_library_messages.h"

#include <dlfcn.h>

namespace host {

namespace {

// ALSA's error handler, as its header declares it; looked up at run time, since SDL loads
// ALSA itself, or goes without it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void say_nothing(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quiet_audio_library_messages() {
    void* set = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler");
    if (set != nullptr) {
        reinterpret_cast<SetAlsaErrorHandler>(set)(&say_nothing);
    }
}

}  // namespace host
