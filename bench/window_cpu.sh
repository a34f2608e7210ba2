#!/usr/bin/env bash
# The window program under Xvfb (sound to SDL's dummy driver, or AUDIO=disk): its share of a core
# over the show and its time to first picture, beside DOSBox running a DOS program of the same load.
# usage: bench/window_cpu.sh [PROGRAM] [SECONDS] [PROGRAM_OPTIONS...] (e.g. --scaling gpu)
set -euo pipefail
program="${1:-build/apps/varnsel-intro}"
seconds="${2:-60}"
shift $(($# < 2 ? $# : 2))
work=$(mktemp -d)
trap 'kill "${intro:-}" "${dosbox:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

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

# Beside it, on the same X server, DOSBox runs a DOS program of the same load
# (bench/dos/retrace_copy.asm, built with nasm); its share and the ratio of the two are printed
# too (skipped without dosbox or nasm).
# DOSBox with sound on (an OPL2 at 388h), its 320 x 200 picture drawn 3 times over and
# stretched to 4:3: 960 x 720, as the window program's first window on this screen.
dosbox=""
if command -v dosbox >/dev/null && command -v nasm >/dev/null; then
  mkdir "$work/c"
  nasm -f bin -o "$work/c/RETRACE.COM" "$(dirname "$0")/dos/retrace_copy.asm"
  cat >"$work/dosbox.conf" <<CONF
[sdl]
output=surface
[render]
frameskip=0
aspect=true
scaler=normal3x
[sblaster]
oplmode=opl2
[autoexec]
mount c $work/c
c:
RETRACE.COM
exit
CONF
  dosbox -conf "$work/dosbox.conf" >/dev/null 2>&1 &
  dosbox=$!
fi

start=$(date +%s%N)
LD_PRELOAD="$work/first_frame.so" "$program" "$@" 2>/dev/null &
intro=$!
hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
sleep 1
intro_before=$(ticks "$intro")
dosbox_before=$([ -n "$dosbox" ] && ticks "$dosbox" || echo 0)
sleep "$seconds"
intro_ticks=$(($(ticks "$intro") - intro_before))
dosbox_ticks=$(($([ -n "$dosbox" ] && ticks "$dosbox" || echo 0) - dosbox_before))
xvfb_ticks=$(ticks "$xvfb")
[ -s "$FIRST_FRAME_FILE" ] || { echo "no picture was shown"; exit 1; }
first=$(( ($(cat "$FIRST_FRAME_FILE") - start) / 1000000 ))
awk -v t="$intro_ticks" -v d="$dosbox_ticks" -v dosbox="$dosbox" -v x="$xvfb_ticks" \
    -v hz="$hz" -v s="$seconds" -v f="$first" -v audio="$SDL_AUDIODRIVER" -v options="$*" 'BEGIN {
  printf "window program %s, %d s of show (from 1 s on), sound to the %s driver\n", options, s, audio
  printf "  cpu: %.2f%% of one core (user + system, all threads)\n", 100 * t / (hz * s)
  printf "  first picture on screen: %d ms after start\n", f
  if (dosbox != "") {
    printf "DOSBox, the same %d s, the comparable DOS program\n", s
    printf "  cpu: %.2f%% of one core\n", 100 * d / (hz * s)
    printf "  the window program takes %.2f times DOSBox'"'"'s share\n", (d > 0 ? t / d : 0)
  }
  printf "(Xvfb itself, since it started: %d ticks of %d a second)\n", x, hz
}'
