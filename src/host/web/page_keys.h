// The web page's own key, which the key router keeps from the PC: F11 toggles fullscreen, as
// the browser's would. F12 stays the PC's.
#pragma once

#include <string_view>

#include "host/realtime/key_router.h"

namespace host {

HostKey page_host_key(std::string_view code);  // by KeyboardEvent.code

}  // namespace host
