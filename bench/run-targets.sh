#!/usr/bin/env bash
# Builds the release benchmarks (preset bench) and runs the ones that have targets, printing each
# figure beside its reference and target: the whole program's DBC and FIBEX dumps, the list
# window over a million rows, and the list files' open, sort and save. Needs the 2 cores alone
# for figures that mean something. MORVALEN_BENCH_RUNS=n runs each benchmark n times (default 1).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
runs="${MORVALEN_BENCH_RUNS:-1}"

cmake --preset bench >/dev/null
cmake --build --preset bench -j2 --target dbc_bench dump_bench list_window_bench lists_bench edit_bench
bin="$root/build/bench/bench"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

for run in $(seq "$runs"); do
  echo "== run $run of $runs"
  "$bin/dbc_bench" --benchmark_filter='LineScan/generated|ReadDbcFile/generated' \
    --benchmark_out="$out/dbc.json" --benchmark_out_format=json >/dev/null
  "$bin/dump_bench" --benchmark_out="$out/dump.json" --benchmark_out_format=json
  python3 - "$out/dbc.json" "$out/dump.json" <<'PY'
import json, sys

def line(what, value, reference, target):
    print(f"  {what:<34} {value:>10}   {reference:<36} {target}")
read = {"/".join(b["name"].split("/")[:2]): b for b in json.load(open(sys.argv[1]))["benchmarks"]}
scan, dbcread = read.get("LineScan/generated", {}), read.get("ReadDbcFile/generated", {})
if "x_memchr" in dbcread:
    print(f"DBC read into the row table, generated file, in process (mean of {dbcread['iterations']}):")
    line("time", f"{dbcread['real_time']:.0f} ms", f"memchr line scan: {scan.get('real_time', 0):.1f} ms", "")
    line("x_memchr (CPU)", f"{dbcread['x_memchr']:.1f}x", f"wall: {dbcread['x_memchr_wall']:.1f}x", "target <= 25x")
results = {b["name"].split("/")[0]: b for b in json.load(open(sys.argv[2]))["benchmarks"]}
dbc = results.get("BM_DumpDbcProcess", {})
if "x_memchr" in dbc:
    print(f"DBC dump, {dbc['file_MB']:.0f} MB generated file (whole process, best of {dbc['iterations']}):")
    line("CPU time", f"{dbc['cpu_s'] * 1000:.0f} ms", f"memchr line scan: {dbc['cpu_s'] / dbc['x_memchr'] * 1000:.1f} ms", "")
    line("x_memchr (CPU)", f"{dbc['x_memchr']:.1f}x", f"wall: {dbc['x_memchr_wall']:.1f}x", "target <= 40x")
    line("peak memory", f"{dbc['peak_MB']:.0f} MB", f"file: {dbc['file_MB']:.1f} MB", "")
    line("peak / file size", f"{dbc['peak_per_file']:.2f}", "", "target <= 1.5")
fibex = results.get("BM_DumpFibexProcess", {})
if "cpu_s" in fibex:
    print(f"FIBEX dump, cluster 0, {fibex['file_MB']:.0f} MB generated file (whole process, best of {fibex['iterations']}):")
    if "x_pugixml" in fibex:
        line("CPU time", f"{fibex['cpu_s'] * 1000:.0f} ms", f"pugixml DOM parse: {fibex['pugixml_cpu_s'] * 1000:.0f} ms", "")
        line("wall time", f"{fibex['real_time']:.0f} ms", f"pugixml DOM parse: {fibex['pugixml_wall_s'] * 1000:.0f} ms", "")
        line("x_pugixml (CPU)", f"{fibex['x_pugixml']:.2f}x", f"wall: {fibex['x_pugixml_wall']:.2f}x", "target <= 1x")
        line("peak memory", f"{fibex['peak_MB']:.0f} MB", f"pugixml: {fibex['pugixml_peak_MB']:.0f} MB", "")
    else:
        line("CPU time", f"{fibex['cpu_s'] * 1000:.0f} ms", "no pugixml reference (libpugixml-dev)", "")
PY
  "$bin/list_window_bench"
  "$bin/lists_bench"
  "$bin/edit_bench"
done
