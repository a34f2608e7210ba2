#!/usr/bin/env bash
# Each layer's include root finds its own headers and not those of a layer above or beside it.
# The headers tried need no outside library, so that a miss can only mean the root.
# usage: check_layers.sh COMPILER INCLUDE_ROOTS
set -euo pipefail
compiler="$1" roots="$2"
status=0

# usage: expect ROOTS... -- HEADER found|missing
expect() {
  local flags=()
  while [ "$1" != "--" ]; do flags+=("-I$roots/$1"); shift; done
  local header="$2" want="$3" got
  if echo "#include \"$header\"" | "$compiler" -std=c++20 -fsyntax-only "${flags[@]}" -x c++ - \
       2>/dev/null; then
    got=found
  else
    got=missing
  fi
  if [ "$got" != "$want" ]; then
    echo "with ${flags[*]}: $header is $got, expected $want"; status=1
  fi
}

# The intro: itself and the door.
expect intro -- intro/control/run_intro.h found
expect intro -- door/hardware.h found
expect intro -- kit/hsc_player.h missing
expect intro -- pc/vga.h missing
expect intro -- dos/opl2.h missing
expect intro -- host/realtime/real_clock.h missing
expect intro -- system/result.h missing
# The music kit: itself and the door.
expect kit -- kit/hsc_player.h found
expect kit -- door/hsc_format.h found
expect kit -- intro/control/run_intro.h missing
expect kit -- pc/vga.h missing
expect kit -- dos/opl2.h missing
# The emulated PC: itself, the door and the kit.
expect pc -- pc/vga.h found
expect pc -- door/hardware.h found
expect pc -- kit/hsc_player.h found
expect pc -- intro/control/run_intro.h missing
expect pc -- dos/opl2.h missing
expect pc -- host/realtime/real_clock.h missing
# The DOS door: itself, the door and the kit.
expect dos -- dos/opl2.h found
expect dos -- door/hardware.h found
expect dos -- kit/opl2_registers.h found
expect dos -- intro/control/run_intro.h missing
expect dos -- pc/vga.h missing
# The system's plain file utilities see no host.
expect system -- system/result.h found
expect system -- host/files/wav_writer.h missing
# The hosts, over the PC: each sees its own folder and what it links, never a sibling host.
expect host_realtime pc -- host/realtime/real_clock.h found
expect host_realtime pc -- intro/text/script.h missing
expect host_realtime pc -- host/sdl/intro_options.h missing
expect host_files system pc -- host/files/wav_writer.h found
expect host_files system pc -- host/virtual/headless_host.h missing
expect host_virtual host_files system pc -- host/virtual/headless_host.h found
expect host_virtual host_files system pc -- host/sdl/intro_options.h missing
expect host_virtual host_files system pc -- host/video/video_writer.h missing
expect host_video host_virtual host_realtime host_files system pc -- host/video/video_writer.h found
expect host_video host_virtual host_realtime host_files system pc -- host/realtime/scaler.h found
expect host_video host_virtual host_realtime host_files system pc -- host/sdl/intro_options.h missing
expect host_sdl host_realtime host_files system pc -- host/sdl/intro_options.h found
expect host_sdl host_realtime host_files system pc -- host/virtual/headless_host.h missing
expect host_sdl host_realtime host_files system pc -- host/web/page_keys.h missing
expect host_web host_virtual host_realtime host_files system pc -- host/web/page_keys.h found
expect host_web host_virtual host_realtime host_files system pc -- host/sdl/intro_options.h missing
[ $status -eq 0 ] && echo "layers: every include root holds what it should"
exit $status
