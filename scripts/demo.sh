#!/usr/bin/env bash
# Starts the suite on the demo shop.  The demo data and its settings live in
# ./demo (created on first use).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/bin
if [ ! -x "$bin/torvane" ]; then
  echo "The launcher is not built yet in this version; the libraries and tests are."
  exit 0
fi
if [ ! -d demo ] && [ -x "$bin/makedemo" ]; then
  "$bin/makedemo" demo
fi
exec "$bin/torvane" --config demo/torvane.conf
