#!/usr/bin/env bash
# Each layer's include root holds only what the layer may include: a header of a layer above
# (or beside) it is not found there, while its own headers are. The headers tried need no
# outside library, so that a miss can only mean the root.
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

expect intro -- intro/control/run_intro.h found
expect intro -- pc/vga.h missing
expect intro -- host/realtime/real_clock.h missing
expect intro -- system/result.h missing
expect pc door -- pc/vga.h found
expect pc door -- intro/screen/hardware.h found
expect pc door -- intro/control/run_intro.h missing
expect pc door -- host/realtime/real_clock.h missing
expect system -- system/result.h found
expect system -- host/files/wav_writer.h missing
expect host_realtime pc door -- host/realtime/real_clock.h found
expect host_realtime pc door -- intro/text/script.h missing
expect host_realtime pc door -- host/sdl/intro_options.h missing
expect host_files system pc door -- host/files/wav_writer.h found
expect host_files system pc door -- host/virtual/headless_host.h missing
expect host_virtual host_files system pc door -- host/virtual/headless_host.h found
expect host_virtual host_files system pc door -- host/sdl/intro_options.h missing
expect host_sdl host_realtime host_files system pc door -- host/sdl/intro_options.h found
expect host_sdl host_realtime host_files system pc door -- host/virtual/headless_host.h missing
expect host_sdl host_realtime host_files system pc door -- host/web/page_keys.h missing
expect host_web host_virtual host_realtime host_files system pc door -- host/web/page_keys.h found
expect host_web host_virtual host_realtime host_files system pc door -- host/sdl/intro_options.h missing
expect door dos -- dos/player/opl2_registers.h found
expect door dos -- intro/screen/hardware.h found
expect door dos -- intro/control/run_intro.h missing
expect door dos -- pc/vga.h missing
expect intro -- dos/player/opl2_registers.h missing
[ $status -eq 0 ] && echo "layers: every include root holds what it should"
exit $status
