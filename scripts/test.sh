#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test:
# the core and widget tests, the core tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and each fuzz target for a bounded time on its seeds.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
fuzz_seconds="${MORVALEN_FUZZ_SECONDS:-60}"
jobs="$(nproc 2>/dev/null || echo 2)"

"$root/scripts/install-deps.sh"

echo "== build and test (warnings as errors)"
cmake -S "$root" -B "$root/build/ci" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVALEN_WERROR=ON
cmake --build "$root/build/ci" -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$root/build/ci" --output-on-failure -j "$jobs"

echo "== core tests under AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$root/build/asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVALEN_WERROR=ON \
  -DMORVALEN_SANITIZE=ON -DMORVALEN_BUILD_UI=OFF
cmake --build "$root/build/asan" -j "$jobs"
ctest --test-dir "$root/build/asan" --output-on-failure -j "$jobs"

if command -v clang++ >/dev/null 2>&1; then
  echo "== fuzz targets, ${fuzz_seconds} s each"
  CXX=clang++ cmake -S "$root" -B "$root/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMORVALEN_BUILD_FUZZ=ON -DMORVALEN_BUILD_UI=OFF -DMORVALEN_BUILD_TESTS=OFF
  cmake --build "$root/build/fuzz" -j "$jobs"
  for target in "$root"/build/fuzz/fuzz/*_fuzz; do
    name="$(basename "$target" _fuzz)"
    seeds="$root/fuzz/corpus/$name"
    work="$(mktemp -d)"
    [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
    "$target" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=4096 "$work"
    rm -rf "$work"
  done
fi
echo "== all tests passed"
