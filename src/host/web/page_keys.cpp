/*
 * Picks out the page's F11; other codes give none.
 */
#include "host/web/page_keys.h"

namespace host {

HostKey page_host_key(std::string_view code) {
    return code == "F11" ? HostKey::toggle_fullscreen : HostKey::none;
}

}  // namespace host
