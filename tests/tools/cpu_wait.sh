#!/usr/bin/env bash
# How long the processes given, their threads and their descendants' threads waited for a CPU
# while ready to run, in milliseconds (the kernel's schedstat); "unknown" where it says nothing.
# With --starved: status 0 where WAITED_MS is a tenth of SPAN_MS or more, which a program that
# keeps real time cannot make up for; 1 where it is less, or unknown.
# usage: cpu_wait.sh PID...  |  cpu_wait.sh --starved WAITED_MS SPAN_MS
set -uo pipefail
if [ "${1:-}" = --starved ]; then
  [ "$2" != unknown ] && [ $(($2 * 10)) -ge "$3" ]
  exit
fi
[ -r /proc/self/schedstat ] || { echo unknown; exit 0; }
declare -A children
while read -r pid ppid; do children[$ppid]+=" $pid"; done < <(
  for stat in /proc/[0-9]*/stat; do
    # The name in parentheses may hold spaces: the parent's pid is the second field after it.
    { read -r line <"$stat"; } 2>/dev/null || continue
    rest=${line##*) }
    read -r _ ppid _ <<<"$rest"
    echo "${line%% *} $ppid"
  done)
waited=0 queue=("$@")
while [ ${#queue[@]} -gt 0 ]; do
  pid=${queue[0]} queue=("${queue[@]:1}")
  for task in /proc/"$pid"/task/*/schedstat; do
    { read -r _ wait _ <"$task"; } 2>/dev/null && waited=$((waited + wait))
  done
  # shellcheck disable=SC2206
  queue+=(${children[$pid]:-})
done
echo $((waited / 1000000))
