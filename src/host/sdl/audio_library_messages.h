// Keeps the audio libraries' own error lines off standard error: without a sound device ALSA
// writes a screenful of them, and the program's one line already says that it runs silent.
#pragma once

namespace host {

void quiet_audio_library_messages();

}  // namespace host
