#!/usr/bin/env bash
# Installs what is missing, builds Morvalen and starts it. On a first start the sample files
# of examples/ are copied next to the executable and catalogued there (edits then change the
# copies, not the repository). Without a display the program runs under a virtual X server.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/release"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVALEN_BUILD_TESTS=OFF
cmake --build "$build" --target morvalen

catalogue="$build/Morvalen.ini"
if [ ! -e "$catalogue" ]; then
  examples="$build/samples"
  mkdir -p "$examples"
  cp "$root"/examples/Sample* "$examples"/
  {
    printf 'MSL:%s\r\n' "$examples/Sample.msl"
    printf 'CAN:%s\r\n' "$examples/Sample.dbc"
    printf 'FIBEX:%s\r\n' "$examples/Sample2.xml" "$examples/Sample3.xml"
    printf 'Sensor:%s\r\n' "$examples/SampleShort.snl" "$examples/SampleLong.snl"
    printf 'CANCurrFileIdx:0\r\nFIBEXCurrFileIdx:-2\r\nMSLCurrFileIdx:-2\r\nSensorCurrFileIdx:-2\r\n'
  } > "$catalogue"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a "$build/morvalen" "$@"
fi
exec "$build/morvalen" "$@"
