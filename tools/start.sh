#!/usr/bin/env bash
# Sets everything up, builds the tool and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh

horvande_install "${HORVANDE_PACKAGES[@]}"
horvande_build build -DBUILD_TESTING=OFF

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display to show the window on; run it under Xvfb instead: xvfb-run -a build/qt/horvande" >&2
  exit 1
fi
exec build/qt/horvande
