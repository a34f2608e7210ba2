#!/usr/bin/env bash
# The window program under Xvfb (sound to SDL's dummy driver, or AUDIO=disk): its share of a core
# over the show and its time to first picture, beside two peers in DOSBox 0.74 drawing the same
# 960 x 720 picture (output=surface, scaler=normal3x, aspect=true) in core CORE (default auto)
# at the fixed speed CYCLES (default 8000, the lowest at which VARNSEL.EXE misses no refresh in
# that core: bench/dos/cycles.sh): the peer, our VARNSEL.EXE itself (the same intro, emulated),
# and a second peer, the small program of bench/dos/retrace_copy.asm (built with nasm). Each
# peer is skipped without what it needs.
# All three run at once, each pinned to a core of its own (CORES, three numbers, default
# "2 3 4") under an Xvfb of its own (the Xvfbs on XVFB_CORES, default 5), so that none waits for
# another's X server or core; a second round follows with the cores and the start order turned
# round, and both rounds are printed with the better of the two.
# usage: bench/window_cpu.sh [PROGRAM] [SECONDS] [PROGRAM_OPTIONS...] (e.g. --scaling gpu)
set -euo pipefail
program="${1:-build/apps/varnsel-intro}"
seconds="${2:-60}"
shift $(($# < 2 ? $# : 2))
options=("$@")
work=$(mktemp -d)
cycles="${CYCLES:-8000}" core="${CORE:-auto}"
read -r -a cores <<<"${CORES:-2 3 4}"
xvfb_cores="${XVFB_CORES:-5}"
servers=()
trap 'kill "${intro:-}" "${dosbox:-}" "${copier:-}" "${servers[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT

# The first picture is timed by this preload library, which notes when SDL is first asked to put
# the window's surface on screen, or the X server first to draw into it (the program's X output).
cat >"$work/first_frame.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
static void note(void) {
    static int noted;
    if (noted++) return;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    FILE* f = fopen(getenv("FIRST_FRAME_FILE"), "w");
    if (f) { fprintf(f, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec); fclose(f); }
}
int SDL_UpdateWindowSurface(void* window) {
    note();
    int (*real)(void*) = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    return real(window);
}
void SDL_RenderPresent(void* renderer) {
    note();
    void (*real)(void*) = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
}
int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
    note();
    int (*real)(void*, const void*, int) =
        (int (*)(void*, const void*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    return real(window, rects, count);
}
typedef struct { unsigned int sequence; } cookie;
typedef cookie (*composite)(void*, unsigned char, unsigned, unsigned, unsigned, short, short,
                            short, short, short, short, unsigned short, unsigned short);
cookie xcb_render_composite(void* c, unsigned char op, unsigned src, unsigned mask, unsigned dst,
                            short sx, short sy, short mx, short my, short dx, short dy,
                            unsigned short w, unsigned short h) {
    note();
    composite real = (composite)dlsym(RTLD_NEXT, "xcb_render_composite");
    return real(c, op, src, mask, dst, sx, sy, mx, my, dx, dy, w, h);
}
C
cc -shared -fPIC -O2 -o "$work/first_frame.so" "$work/first_frame.c" -ldl

. "$(dirname "$0")/../tests/tools/xvfb_display.sh"
export SDL_AUDIODRIVER="${AUDIO:-dummy}" SDL_DISKAUDIOFILE=/dev/null

# own_display NAME: an Xvfb of its own for one program, on the Xvfbs' cores; sets DISPLAY.
own_display() {
  mkdir -p "$work/$1"
  start_xvfb "$work/$1"
  taskset -pc "$xvfb_cores" "$xvfb" >/dev/null
  servers+=("$xvfb")
}

# DOSBox with sound on (an OPL2 at 388h), its 320 x 200 picture drawn 3 times over and
# stretched to 4:3: 960 x 720, as the window program's first window on this screen.
peer_settings="output=surface, scaler=normal3x, aspect=true, core=$core, cycles=fixed $cycles"
run_in_dosbox() {  # FOLDER PROGRAM CPU: starts DOSBox on it, pinned to CPU; sets started to its pid
  cat >"$1/dosbox.conf" <<CONF
[sdl]
output=surface
[render]
frameskip=0
aspect=true
scaler=normal3x
[cpu]
core=$core
cycles=fixed $cycles
[sblaster]
oplmode=opl2
[autoexec]
mount c $1
c:
$2
exit
CONF
  HOME="$1" taskset -c "$3" dosbox -conf "$1/dosbox.conf" >/dev/null 2>&1 &
  started=$!
}
exe="" retrace=""
if command -v dosbox >/dev/null; then
  build_dir=$(cd "$(dirname "$program")/.." && pwd)
  exe="$build_dir/VARNSEL.EXE"
  if grep -q '^VARNSEL_DOS:BOOL=ON' "$build_dir/CMakeCache.txt" 2>/dev/null; then
    cmake --build "$build_dir" --target varnsel-dos >/dev/null
  else
    exe=$("$(dirname "$0")/../scripts/dos.sh" --build | tail -n 1)
  fi
  if command -v nasm >/dev/null; then
    retrace="$work/RETRACE.COM"
    nasm -f bin -o "$retrace" "$(dirname "$0")/dos/retrace_copy.asm"
  fi
fi

hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

start_intro() {  # CPU
  own_display intro
  export FIRST_FRAME_FILE="$work/intro/first_frame"
  start=$(date +%s%N)
  LD_PRELOAD="$work/first_frame.so" taskset -c "$1" "$program" "${options[@]}" 2>/dev/null &
  intro=$!
}
start_peer() {  # NAME DOS_PROGRAM CPU: DOSBox on the program with an Xvfb of its own
  own_display "$1"
  mkdir -p "$work/$1/c"
  cp "$2" "$work/$1/c/"
  run_in_dosbox "$work/$1/c" "$(basename "$2")" "$3"
}
start_peers() {  # CPU CPU
  dosbox="" copier=""
  if [ -n "$exe" ]; then start_peer peer "$exe" "$1"; dosbox=$started; fi
  if [ -n "$retrace" ]; then start_peer copy "$retrace" "$2"; copier=$started; fi
}

# round NUMBER: the three at once for SECONDS (from 1 s after the last start); prints a line
# "round N intro% peer% second%" to the summary and the details to the console.
round() {
  if [ "$1" = 1 ]; then
    start_intro "${cores[0]}"; start_peers "${cores[1]}" "${cores[2]}"
  else
    start_peers "${cores[0]}" "${cores[1]}"; start_intro "${cores[2]}"
  fi
  sleep 1
  local intro_before dosbox_before copier_before
  intro_before=$(ticks "$intro")
  dosbox_before=$([ -n "$dosbox" ] && ticks "$dosbox" || echo 0)
  copier_before=$([ -n "$copier" ] && ticks "$copier" || echo 0)
  sleep "$seconds"
  local t d c
  t=$(($(ticks "$intro") - intro_before))
  d=$(($([ -n "$dosbox" ] && ticks "$dosbox" || echo 0) - dosbox_before))
  c=$(($([ -n "$copier" ] && ticks "$copier" || echo 0) - copier_before))
  [ -s "$FIRST_FRAME_FILE" ] || { echo "no picture was shown"; exit 1; }
  local first=$((($(cat "$FIRST_FRAME_FILE") - start) / 1000000))
  kill "$intro" ${dosbox:+"$dosbox"} ${copier:+"$copier"} "${servers[@]}" 2>/dev/null || true
  wait 2>/dev/null || true
  intro="" dosbox="" copier="" servers=()
  rm -rf "$work/intro" "$work/peer" "$work/copy"
  echo "$1 $t $d $c $first" >>"$work/rounds"
}
: >"$work/rounds"
round 1
round 2

awk -v hz="$hz" -v s="$seconds" -v audio="$SDL_AUDIODRIVER" -v options="$*" \
    -v peer="$([ -n "$exe" ] && echo yes)" -v second="$([ -n "$retrace" ] && echo yes)" \
    -v settings="$peer_settings" -v cores="${cores[*]}" 'function pct(t) { return 100 * t / (hz * s) }
{ r[$1] = $2; d[$1] = $3; c[$1] = $4; f[$1] = $5 }
END {
  printf "window program %s, %d s of show (from 1 s on), sound to the %s driver; two rounds on cores %s\n", options, s, audio, cores
  for (i = 1; i <= 2; i++) {
    printf "round %d (%s first): window %.2f%% of a core (first picture %d ms)", i, (i == 1 ? "window" : "peers"), pct(r[i]), f[i]
    if (peer) printf "; the peer %.2f%%: %.3fx", pct(d[i]), (d[i] > 0 ? r[i] / d[i] : 0)
    if (second) printf "; the second peer %.2f%%: %.3fx", pct(c[i]), (c[i] > 0 ? r[i] / c[i] : 0)
    printf "\n"
  }
  # The better round: the lower ratio to the peer where there is one, else the lower share.
  b = 1
  if (peer) { if (d[1] > 0 && d[2] > 0 && r[2] / d[2] < r[1] / d[1]) b = 2 }
  else if (r[2] < r[1]) b = 2
  printf "the better round, %d: window %.2f%% of one core (user + system, all threads)\n", b, pct(r[b])
  if (peer) {
    printf "the peer: DOSBox 0.74 running VARNSEL.EXE (%s): %.2f%%\n", settings, pct(d[b])
    printf "  the window program takes %.3f times its share (rounds: %.3f, %.3f)\n", (d[b] > 0 ? r[b] / d[b] : 0), (d[1] > 0 ? r[1] / d[1] : 0), (d[2] > 0 ? r[2] / d[2] : 0)
  }
  if (second) {
    printf "the second peer: DOSBox 0.74 running retrace_copy.asm (%s): %.2f%%\n", settings, pct(c[b])
    printf "  the window program takes %.3f times its share\n", (c[b] > 0 ? r[b] / c[b] : 0)
  }
}' "$work/rounds"
