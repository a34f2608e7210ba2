# Sourced by the web page's tests: the sound a browser finds. start_null_sink WORK_DIR starts a
# private PulseAudio whose only sink plays to nowhere (its pid in pulse); no_sound_server
# WORK_DIR points clients at a server that is not there and lets none start one of its own.
# Both export PULSE_SERVER and PULSE_CLIENTCONFIG for what runs after them.
start_null_sink() {
  mkdir -p "$1/pulse"
  printf 'autospawn = no\n' >"$1/pulse/client.conf"
  export PULSE_CLIENTCONFIG="$1/pulse/client.conf" PULSE_SERVER="unix:$1/pulse/socket"
  # -n: none of the system's configuration (no real devices, no session bus).
  HOME="$1/pulse" XDG_RUNTIME_DIR="$1/pulse" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --disallow-exit --use-pid-file=no --log-target=file:"$1/pulse/log" \
    -L "module-null-sink sink_name=nowhere" \
    -L "module-native-protocol-unix socket=$1/pulse/socket auth-anonymous=1" </dev/null &
  pulse=$!
  for _ in $(seq 100); do [ -S "$1/pulse/socket" ] && return 0; sleep 0.05; done
  echo "PulseAudio did not start:"; cat "$1/pulse/log"
  return 1
}

no_sound_server() {
  mkdir -p "$1/pulse"
  printf 'autospawn = no\n' >"$1/pulse/client.conf"
  export PULSE_CLIENTCONFIG="$1/pulse/client.conf" PULSE_SERVER="unix:$1/pulse/no-server"
}
