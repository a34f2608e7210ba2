# Sourced by the window tests and benchmarks: a private Xvfb on a free display.

# start_xvfb WORK_DIR [DEPTH] [SIZE]: starts it (24 bits a pixel and 1024x768 unless DEPTH and
# SIZE say otherwise), sets
# xvfb to its pid and exports DISPLAY, and XDG_CONFIG_HOME as WORK_DIR/config so that the window
# program's remembered settings are the run's own, never the user's. What the server says goes
# to WORK_DIR/xvfb.log.
# -noreset: by default the server resets itself when its last client leaves, and a program that
# connects during the reset is accepted and then dropped ("no display could be reached").
start_xvfb() {
  rm -f "$1/display"
  Xvfb -displayfd 3 -screen 0 "${3:-1024x768}x${2:-24}" -nolisten tcp -noreset 3>"$1/display" \
    2>"$1/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(cat "$1/display")" XDG_CONFIG_HOME="$1/config"
}

# wait_for_window PID: sets window to the program's window, waiting up to 10 s for it to
# appear; fails when it does not, or when the program ends first.
wait_for_window() {
  window=""
  for _ in $(seq 200); do
    # --all: the program's window by that name (without it, any of the program's windows).
    window=$(xdotool search --all --pid "$1" --name '^Varnsel$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && return 0
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# start_openbox WORK_DIR [RC_XML]: starts the window manager (with RC_XML's settings), sets openbox
# to its pid, and waits until it has started up and manages windows.
start_openbox() {
  rm -f "$1/openbox-ready"
  openbox --sm-disable ${2:+--config-file "$2"} --startup "touch $1/openbox-ready" \
    >"$1/openbox.log" 2>&1 &
  openbox=$!
  wait_until test -e "$1/openbox-ready"
}

# wait_until COMMAND...: waits up to 10 s (wait_seconds, where set) for COMMAND to succeed; fails
# when it never does.
wait_until() { wait_for "${wait_seconds:-10}" "$@"; }

# wait_for SECONDS COMMAND...: the same for up to SECONDS. A test waits for what it needs,
# however long this machine takes, rather than sleeping a guess.
wait_for() {
  local tries=$(($1 * 20))
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
