#!/usr/bin/env bash
# Installs what is missing, checks the formatting of every tracked C++ file, builds everything
# with warnings as errors and runs every test: the core and widget tests, all of them again
# under AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzz target for a bounded time
# on its seeds. Build and test settings come from the presets in CMakePresets.json.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
fuzz_seconds="${MORVALEN_FUZZ_SECONDS:-60}"
jobs="$(nproc 2>/dev/null || echo 2)"

stage_name=""
stage_start=$SECONDS
# Prints the end of the running stage with its time, then the name of the next one.
stage() {
  [ -n "$stage_name" ] && echo "== done: $stage_name ($((SECONDS - stage_start)) s)"
  stage_name="$1"
  stage_start=$SECONDS
  [ -n "$stage_name" ] && echo "== $stage_name"
  return 0
}

# Configures, builds and tests one preset.
build_and_test() {
  cmake --preset "$1"
  cmake --build --preset "$1" -j "$jobs"
  ctest --preset "$1" -j "$jobs"
}

stage "install missing packages"
scripts/install-deps.sh

stage "format check (clang-format --dry-run --Werror)"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

stage "layer check (no include reaches above its layer, each library links what it includes)"
python3 scripts/check-layers.py

stage "build and test (warnings as errors)"
build_and_test ci

stage "build and test under AddressSanitizer + UndefinedBehaviorSanitizer (core and Qt layer)"
build_and_test asan

if command -v clang++ >/dev/null 2>&1; then
  stage "fuzz targets, ${fuzz_seconds} s each"
  cmake --preset fuzz
  cmake --build --preset fuzz -j "$jobs"
  for target in build/fuzz/fuzz/*_fuzz; do
    name="$(basename "$target" _fuzz)"
    seeds="fuzz/corpus/$name"
    work="$(mktemp -d)"
    [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
    echo "-- $name"
    "$target" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=4096 "$work"
    rm -rf "$work"
  done
fi
stage ""
echo "== all tests passed ($SECONDS s)"
