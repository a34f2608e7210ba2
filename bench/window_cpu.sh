#!/usr/bin/env bash
# The window program under Xvfb (sound to SDL's dummy driver, or AUDIO=disk): its share of a core
# over the show and its time to first picture, beside two peers in DOSBox at the same fixed
# speed, CYCLES (default 10000, the lowest at which VARNSEL.EXE misses no refresh): the peer,
# our VARNSEL.EXE itself (the same intro, emulated), and a second peer, the small program of
# bench/dos/retrace_copy.asm (built with nasm). Each peer is skipped without what it needs.
# usage: bench/window_cpu.sh [PROGRAM] [SECONDS] [PROGRAM_OPTIONS...] (e.g. --scaling gpu)
set -euo pipefail
program="${1:-build/apps/varnsel-intro}"
seconds="${2:-60}"
shift $(($# < 2 ? $# : 2))
work=$(mktemp -d)
cycles="${CYCLES:-10000}"
trap 'kill "${intro:-}" "${dosbox:-}" "${copier:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

# The first picture is timed by this preload library, which notes when SDL is first asked to put
# the window's surface on screen.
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
C
cc -shared -fPIC -O2 -o "$work/first_frame.so" "$work/first_frame.c" -ldl

. "$(dirname "$0")/../tests/tools/xvfb_display.sh"
start_xvfb "$work"
export SDL_AUDIODRIVER="${AUDIO:-dummy}" SDL_DISKAUDIOFILE=/dev/null
export FIRST_FRAME_FILE="$work/first_frame"

# DOSBox with sound on (an OPL2 at 388h), its 320 x 200 picture drawn 3 times over and
# stretched to 4:3: 960 x 720, as the window program's first window on this screen.
run_in_dosbox() {  # FOLDER PROGRAM: starts DOSBox on it; sets started to its pid
  cat >"$1/dosbox.conf" <<CONF
[sdl]
output=surface
[render]
frameskip=0
aspect=true
scaler=normal3x
[cpu]
cycles=fixed $cycles
[sblaster]
oplmode=opl2
[autoexec]
mount c $1
c:
$2
exit
CONF
  dosbox -conf "$1/dosbox.conf" >/dev/null 2>&1 &
  started=$!
}
dosbox="" copier=""
if command -v dosbox >/dev/null; then
  build_dir=$(cd "$(dirname "$program")/.." && pwd)
  exe="$build_dir/VARNSEL.EXE"
  if grep -q '^VARNSEL_DOS:BOOL=ON' "$build_dir/CMakeCache.txt" 2>/dev/null; then
    cmake --build "$build_dir" --target varnsel-dos >/dev/null
  else
    exe=$("$(dirname "$0")/../scripts/dos.sh" --build | tail -n 1)
  fi
  mkdir "$work/intro"
  cp "$exe" "$work/intro/VARNSEL.EXE"
  run_in_dosbox "$work/intro" VARNSEL.EXE
  dosbox=$started
  if command -v nasm >/dev/null; then
    mkdir "$work/copy"
    nasm -f bin -o "$work/copy/RETRACE.COM" "$(dirname "$0")/dos/retrace_copy.asm"
    run_in_dosbox "$work/copy" RETRACE.COM
    copier=$started
  fi
fi

start=$(date +%s%N)
LD_PRELOAD="$work/first_frame.so" "$program" "$@" 2>/dev/null &
intro=$!
hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
sleep 1
intro_before=$(ticks "$intro")
dosbox_before=$([ -n "$dosbox" ] && ticks "$dosbox" || echo 0)
copier_before=$([ -n "$copier" ] && ticks "$copier" || echo 0)
sleep "$seconds"
intro_ticks=$(($(ticks "$intro") - intro_before))
dosbox_ticks=$(($([ -n "$dosbox" ] && ticks "$dosbox" || echo 0) - dosbox_before))
copier_ticks=$(($([ -n "$copier" ] && ticks "$copier" || echo 0) - copier_before))
xvfb_ticks=$(ticks "$xvfb")
[ -s "$FIRST_FRAME_FILE" ] || { echo "no picture was shown"; exit 1; }
first=$(( ($(cat "$FIRST_FRAME_FILE") - start) / 1000000 ))
awk -v t="$intro_ticks" -v d="$dosbox_ticks" -v dosbox="$dosbox" -v c="$copier_ticks" \
    -v copier="$copier" -v cycles="$cycles" -v x="$xvfb_ticks" -v hz="$hz" -v s="$seconds" \
    -v f="$first" -v audio="$SDL_AUDIODRIVER" -v options="$*" 'BEGIN {
  printf "window program %s, %d s of show (from 1 s on), sound to the %s driver\n", options, s, audio
  printf "  cpu: %.2f%% of one core (user + system, all threads)\n", 100 * t / (hz * s)
  printf "  first picture on screen: %d ms after start\n", f
  if (dosbox != "") {
    printf "the peer: DOSBox running VARNSEL.EXE at cycles=fixed %d, the same %d s\n", cycles, s
    printf "  cpu: %.2f%% of one core\n", 100 * d / (hz * s)
    printf "  the window program takes %.2f times its share\n", (d > 0 ? t / d : 0)
  }
  if (copier != "") {
    printf "second peer: DOSBox running retrace_copy.asm at cycles=fixed %d, the same %d s\n", cycles, s
    printf "  cpu: %.2f%% of one core\n", 100 * c / (hz * s)
    printf "  the window program takes %.2f times its share\n", (c > 0 ? t / c : 0)
  }
  printf "(Xvfb itself, since it started: %d ticks of %d a second)\n", x, hz
}'
