#!/usr/bin/env bash
# Starts the suite on the demo shop in ./demo.  The first run creates it
# with makedemo; later runs reuse it, so work done in it is kept.  To start
# afresh, remove the folder (rm -rf demo) and run make demo again.
set -euo pipefail
cd "$(dirname "$0")/.."
bin="$PWD/build/release/bin"
if [ ! -x "$bin/torvane" ] || [ ! -x "$bin/makedemo" ]; then
  echo "demo: the release build is missing; run make demo" >&2
  exit 1
fi
if [ ! -e demo ]; then
  "$bin/makedemo" demo
elif [ ! -f demo/torvane.conf ] || [ ! -d demo/DATA ]; then
  # Never take over a folder the demo did not make.
  echo "demo: ./demo exists but is not a demo shop; move it away first" >&2
  exit 1
fi
# Drive C: of the demo settings is the demo folder itself.
cd demo
exec "$bin/torvane" --config torvane.conf
