// UTF-8, the programs' text, to and from the wide characters of Windows' own calls. Windows only.
#pragma once

#include <string>

namespace sys {

std::wstring wide_text(const std::string& text);
std::string utf8_text(const std::wstring& text);

}  // namespace sys
