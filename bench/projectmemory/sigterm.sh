#!/usr/bin/env bash
# The time from SIGTERM to the end of the program with a large project open and laid out.
#   bench/projectmemory/sigterm.sh PROGRAM PROJECT [ROUNDS]
# PROGRAM (build/program/Tessaro, say) starts offscreen on PROJECT (the large project projectmemory_bench makes in
# its --folder) ROUNDS times (5). Once its resident memory has grown past 100 MB and then held within 1 MB for two
# seconds, it is sent SIGTERM; each line is the milliseconds to the end of its process. Run it beside a load
# (stress-ng --cpu 8) to see the end on a busy machine.
set -euo pipefail
program=$1
project=$2
rounds=${3:-5}
rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
for ((round = 0; round < rounds; round++)); do
  QT_QPA_PLATFORM=offscreen "$program" "$project" >/dev/null 2>&1 &
  pid=$!
  last=0
  still=0
  while ((still < 4)); do
    sleep 0.5
    now=$(rss "$pid")
    if ((now > 100000 && now - last < 1024 && last - now < 1024)); then still=$((still + 1)); else still=0; fi
    last=$now
  done
  start=$(date +%s%N)
  kill -TERM "$pid"
  wait "$pid" || true
  echo $(( ($(date +%s%N) - start) / 1000000 ))
done
