#!/usr/bin/env bash
# Whole-process benchmarks: what a quilter waits for when a fresh process meets a fresh file,
# beside the warm in-process loops of korva_bench. Run by hand; it is not a test.
#
#   bench/whole-process.sh [--build DIR] [--before DIR] [--runs N] [--work DIR] [--only ROWS]
#
#   --build DIR   the build to measure (default build-bench: cmake --preset bench, then
#                 cmake --build --preset bench --target korva-cli korva-cli-render korva_bench korva)
#   --before DIR  another build of the same targets (an older commit, say), measured in the
#                 same run, command by command, with the ratio after / before
#   --runs N      runs of every command (default 7); the figures are medians
#   --work DIR    inputs, peers and results (default /tmp/korva-whole-process)
#   --only ROWS   a comma-separated choice of rows: dxf, dxf1m, convert, export, svg, render,
#                 editor, startup, paint (default all); only the targets the chosen rows run
#                 are needed
#
# At the end the figures of the import and export rows are set out as one table, each
# command paired with its peer round by round: the ratios are min-median-max over the
# rounds, so that a round the machine slowed for both counts once, not twice.
#
# The inputs and the peers come from the shared bench folder (../shared/bench beside the
# repository, or KORVA_SHARED_BENCH): the R12 DXF and DST generators, dime and dxflib
# readers of the same DXF, and the QPainter painting limit. The commands of one row run in
# turn, round after round, so that a busy machine slows them alike; ratios are the figures
# to compare, not the seconds.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build="$repo/build-bench"
before=""
runs=7
work=/tmp/korva-whole-process
only="dxf,dxf1m,convert,export,svg,render,editor,startup,paint"
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    --before) before=$(cd "$2" && pwd); shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --work) work="$2"; shift 2 ;;
    --only) only="$2"; shift 2 ;;
    -h | --help) sed -n '2,26p' "$0"; exit 0 ;;
    *) echo "whole-process.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done
shared="${KORVA_SHARED_BENCH:-$repo/../shared/bench}"

# What the script needs, and the Debian packages that bring it.
missing=()
command -v python3 >/dev/null || missing+=(python3)
command -v g++ >/dev/null || missing+=(g++)
command -v pkg-config >/dev/null || missing+=(pkg-config)
case ",$only," in *,svg,*) command -v rsvg-convert >/dev/null || missing+=(librsvg2-bin) ;; esac
[ -x /usr/bin/time ] || missing+=(time)
if command -v pkg-config >/dev/null; then
    pkg-config --exists dime || missing+=(libdime-dev)
    pkg-config --exists dxflib || missing+=(libdxflib-dev)
    pkg-config --exists Qt6Gui || missing+=(qt6-base-dev)
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "whole-process.sh needs: apt-get install -y ${missing[*]}" >&2
    exit 1
fi
if [ ! -f "$shared/gen_dxf.py" ]; then
    echo "whole-process.sh: no generators in $shared (set KORVA_SHARED_BENCH)" >&2
    exit 1
fi
wanted=(src/cli/korva-cli)
case ",$only," in *,render,*) wanted+=(src/cli/korva-cli-render) ;; esac
case ",$only," in *,paint,*) wanted+=(bench/korva_bench) ;; esac
case ",$only," in *,editor,*) wanted+=(bin/korva) ;; esac
for dir in "$build" ${before:+"$before"}; do
    for target in "${wanted[@]}"; do
        if [ ! -x "$dir/$target" ]; then
            echo "whole-process.sh: $dir/$target is missing; build it with" >&2
            echo "  cmake --preset bench && cmake --build --preset bench --target korva-cli korva-cli-render korva_bench korva" >&2
            exit 1
        fi
    done
done

mkdir -p "$work"
# The peers, built once with the lines their sources give.
[ -x "$work/dime_count" ] || g++ -O2 -std=c++17 "$shared/peers/dime_count.cpp" $(pkg-config --cflags --libs dime) -o "$work/dime_count"
[ -x "$work/dxflib_count" ] || g++ -O2 -std=c++17 "$shared/peers/dxflib_count.cpp" $(pkg-config --cflags --libs dxflib) -o "$work/dxflib_count"
[ -x "$work/qpaint" ] || g++ -O2 -fPIC -std=c++17 "$shared/peers/qpaint.cpp" $(pkg-config --cflags --libs Qt6Gui) -o "$work/qpaint"

# The inputs, generated once: deterministic for their size.
for n in 10000 100000; do
    [ -f "$work/dxf_$n.dxf" ] || python3 "$shared/gen_dxf.py" $n "$work/dxf_$n.dxf"
done
case ",$only," in *,dxf1m,*)
    [ -f "$work/dxf_1000000.dxf" ] || python3 "$shared/gen_dxf.py" 1000000 "$work/dxf_1000000.dxf"
    # A million entities at the density of the 100,000-entity file: the same generator with
    # its quilt area scaled by the square root of ten on each side.
    [ -f "$work/dxf_1000000_dense100k.dxf" ] || python3 -c '
import math, sys
sys.path.insert(0, sys.argv[1])
import gen_dxf
gen_dxf.W *= math.sqrt(10.0)
gen_dxf.H *= math.sqrt(10.0)
gen_dxf.main(["gen_dxf.py", "1000000", sys.argv[2]])' "$shared" "$work/dxf_1000000_dense100k.dxf"
    ;;
esac
[ -f "$work/small.dxf" ] || python3 "$shared/gen_dxf.py" 20 "$work/small.dxf"
# The million-segment pattern file: a DST of a million stitches, opened and saved once.
if [ ! -f "$work/segments_1m.qui" ]; then
    python3 "$shared/gen_dst.py" 1000000 "$work/stitches_1m.dst"
    "$build/src/cli/korva-cli" convert "$work/stitches_1m.dst" "$work/segments_1m.qui" --big-data
fi
[ -f "$work/small.qui" ] || "$build/src/cli/korva-cli" convert "$work/small.dxf" "$work/small.qui"
# 100,000 curved segments in SVG: the 100,000-entity drawing as our SVG export writes it.
case ",$only," in *,svg,*)
    [ -f "$work/curves_100k.svg" ] || "$build/src/cli/korva-cli" convert "$work/dxf_100000.dxf" "$work/curves_100k.svg" ;;
esac

exec python3 - "$build" "$before" "$runs" "$work" "$only" <<'PYTHON'
import json, os, signal, statistics, subprocess, sys, time

build, before, runs, work = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
only = set(sys.argv[5].split(","))
builds = [("korva", build)] + ([("before", before)] if before else [])

def run_once(argv):
    """Wall seconds and processor seconds (user and system) of one process."""
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        child = subprocess.Popen(argv, stdout=null, stderr=null)
        _, status, usage = os.wait4(child.pid, 0)
        seconds = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("failed: " + " ".join(argv))
    return seconds, usage.ru_utime + usage.ru_stime

def peak_of(argv):
    """Peak resident memory (MiB) of one more run, taken by GNU time: a child forked from
    this script would start out with the script's own pages counted."""
    out = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True, check=True)
    return int(out.stderr.strip().splitlines()[-1]) / 1024.0

table = []  # (work, korva figures, peer, paired wall ratios, paired cpu ratios, peak ratio)

def spread(values):
    """min-median-max"""
    return f"{min(values):.2f}-{statistics.median(values):.2f}-{max(values):.2f}"

def row(title, commands, reference, pairs=()):
    """Runs the commands in turn, `runs` rounds, after one warm-up round each. `pairs` names
    (work, command, peer) for the closing table: their ratios are taken round by round."""
    for argv in commands.values():
        run_once(argv)
    times = {name: [] for name in commands}
    cpus = {name: [] for name in commands}
    for _ in range(runs):
        for name, argv in commands.items():
            seconds, cpu = run_once(argv)
            times[name].append(seconds)
            cpus[name].append(cpu)
    peaks = {name: peak_of(argv) for name, argv in commands.items()}
    for work_name, name, peer in pairs:
        wall_ratios = [a / b for a, b in zip(times[name], times[peer])]
        cpu_ratios = [a / max(b, 1e-4) for a, b in zip(cpus[name], cpus[peer])]
        table.append((work_name, f"{statistics.median(times[name]):.3f} s, cpu {statistics.median(cpus[name]):.3f} s, "
                      f"{peaks[name]:.0f} MiB", peer, spread(wall_ratios), spread(cpu_ratios),
                      peaks[name] / max(peaks[peer], 1e-3)))
    wall = {name: statistics.median(t) for name, t in times.items()}
    cpu = {name: statistics.median(t) for name, t in cpus.items()}
    print(f"\n{title}")
    for name in commands:
        others = [r for r in reference if r != name and r in wall]
        if name == "korva" and "before" in wall:
            others.append("before")
        ratios = [f"{wall[name] / wall[r]:.2f} x {r} (cpu {cpu[name] / max(cpu[r], 1e-4):.2f})" for r in others]
        print(f"  {name:<10} {wall[name] * 1000:9.1f} ms  cpu {cpu[name] * 1000:8.1f} ms  peak {peaks[name]:6.1f} MiB   "
              + ", ".join(ratios))

def cli(dir):
    return os.path.join(dir, "src/cli/korva-cli")

print(f"whole process, warm file cache, median of {runs} runs of wall and of processor time (user + system);")
print("ratios within one row; on a busy machine the processor times are the steadier figures")
dxf_inputs = []
if "dxf" in only:
    dxf_inputs += [(f"dxf_{n}.dxf", f"{n:,} entities, gen_dxf.py {n}") for n in (10000, 100000)]
if "dxf1m" in only:
    dxf_inputs += [("dxf_1000000.dxf", "1,000,000 entities, gen_dxf.py 1000000"),
                   ("dxf_1000000_dense100k.dxf", "1,000,000 entities at the 100k file's density (area x10)")]
for file, what in dxf_inputs:
    dxf = os.path.join(work, file)
    commands = {name: [cli(dir), "info", dxf] for name, dir in builds}
    commands["dime"] = [os.path.join(work, "dime_count"), dxf]
    commands["dxflib"] = [os.path.join(work, "dxflib_count"), dxf]
    row(f"DXF import, {what} (korva-cli info)", commands, ["dime", "dxflib"],
        [(f"DXF import (korva-cli info), {what}", "korva", "dime")])

big = os.path.join(work, "segments_1m.qui")
size = os.path.getsize(big) / 1e6
if "convert" in only:
    commands = {name: [cli(dir), "convert", big, os.path.join(work, f"converted_{name}.qui")] for name, dir in builds}
    commands["cp"] = ["cp", big, os.path.join(work, "copied.qui")]
    row(f"open and convert a 1,000,000-segment pattern file ({size:.1f} MB)", commands, ["cp"],
        [("convert 1M-segment .qui to .qui (gen_dst.py 1000000, converted)", "korva", "cp")])
if "export" in only:
    commands = {}
    for name, dir in builds:
        commands[name] = [cli(dir), "convert", big, os.path.join(work, f"exported_{name}.dxf")]
        commands[name + " svg"] = [cli(dir), "convert", big, os.path.join(work, f"exported_{name}.svg")]
    row("export the same file to DXF, beside its SVG export", commands, ["korva svg"],
        [("convert the same to .dxf", "korva", "korva svg")])
if "svg" in only:
    svg = os.path.join(work, "curves_100k.svg")
    commands = {name: [cli(dir), "info", svg] for name, dir in builds}
    commands["rsvg"] = ["rsvg-convert", "-w", "100", "-o", os.path.join(work, "rsvg.png"), svg]
    row("SVG import, 100,000 curved segments (our export of gen_dxf.py 100000; korva-cli info)", commands, ["rsvg"],
        [("SVG import of 100k curved segments (korva-cli info)", "korva", "rsvg")])

# The editor's first paint of that file, as korva-cli render gives it: the file read and
# placed as a window opened on it does, one paint of a 1200 x 800 window with the editor's
# painter, and a PNG written besides (so an upper bound of what the window waits for).
if "render" in only:
    commands = {name: [cli(dir), "render", big, os.path.join(work, f"painted_{name}.png")] for name, dir in builds}
    row("open a 1,000,000-segment pattern file and paint it once (korva-cli render, 1200 x 800)", commands, [])

def settled_memory(argv):
    """Resident and peak memory (MiB) of the editor once it has opened the file and gone
    quiet: polled until its resident size holds still for a second (at most 60 s)."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    child = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    def status():
        fields = {}
        with open(f"/proc/{child.pid}/status") as f:
            for line in f:
                key, _, value = line.partition(":")
                if key in ("VmRSS", "VmHWM"):
                    fields[key] = int(value.split()[0]) / 1024.0
        return fields
    start = time.perf_counter()
    last, still_since = None, time.perf_counter()
    try:
        while time.perf_counter() - start < 60:
            time.sleep(0.1)
            if child.poll() is not None:
                sys.exit("the editor ended early: " + " ".join(argv))
            now = status()
            if last is None or abs(now["VmRSS"] - last["VmRSS"]) > 0.5:
                last, still_since = now, time.perf_counter()
            elif time.perf_counter() - still_since >= 1.0:
                break
        return status()
    finally:
        child.send_signal(signal.SIGTERM)
        try:
            child.wait(5)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()

if "editor" in only:
    print(f"\nthe same file opened in the editor (offscreen; median of {runs} runs, once settled)")
    for name, dir in builds:
        korva = os.path.join(dir, "bin/korva")
        figures = [settled_memory([korva, big]) for _ in range(runs)]
        rss = statistics.median(f["VmRSS"] for f in figures)
        hwm = statistics.median(f["VmHWM"] for f in figures)
        alone = settled_memory([korva])
        print(f"  {name:<10} resident {rss:6.1f} MiB  peak {hwm:6.1f} MiB   "
              f"(no file: resident {alone['VmRSS']:.1f} MiB)")

if "startup" in only:
    commands = {name: [cli(dir), "--help"] for name, dir in builds}
    commands["true"] = ["/bin/true"]
    row("korva-cli --help (start-up alone)", commands, ["true"])
    small = os.path.join(work, "small.qui")
    for what in ("info", "dump"):
        commands = {name: [cli(dir), what, small] for name, dir in builds}
        commands["true"] = ["/bin/true"]
        row(f"korva-cli {what} on a small file", commands, ["true"])

def print_table():
    if not table:
        return
    print(f"\npaired whole processes, {runs} rounds, each command alternated with its peer; "
          "ratios min-median-max over the rounds")
    print("| work | korva (median) | peer | ratio (wall) | ratio (cpu) | peak memory ratio |")
    print("|---|---|---|---|---|---|")
    for work_name, figures, peer, wall, cpu, peak in table:
        print(f"| {work_name} | {figures} | {peer} | {wall}x | {cpu}x | {peak:.2f}x |")

if "paint" not in only:
    print_table()
    sys.exit(0)
# Painting runs in-process: korva_bench's case and the QPainter peer's arcs, the same
# 10,000 arcs of radius 200 px at 1.6 px a segment.
print("\n10,000 arcs of radius 200 px, full paint (in-process, median of runs)")
paint = {}
for name, dir in builds:
    out = subprocess.run([os.path.join(dir, "bench/korva_bench"), "--benchmark_filter=BM_PaintArcs$",
                          f"--benchmark_repetitions={runs}", "--benchmark_format=json"],
                         capture_output=True, text=True, check=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    results = [b for b in json.loads(out.stdout)["benchmarks"] if b.get("run_type") == "iteration"]
    paint[name] = (statistics.median(b["real_time"] for b in results), statistics.median(b["cpu_time"] for b in results))
out = subprocess.run([os.path.join(work, "qpaint"), "--reps", str(runs), "1000"], capture_output=True, text=True, check=True,
                     env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
qpaint = None
for line in out.stdout.splitlines():
    if line.startswith("arc-rotate+draw"):
        qpaint = float(line.split("median")[1].split()[0]) * 1000.0
for name, (real, cpu) in paint.items():
    ratios = []
    if qpaint:
        ratios.append(f"{real / qpaint:.2f} x QPainter")
    if name == "korva" and "before" in paint:
        ratios.append(f"{real / paint['before'][0]:.2f} x before")
    print(f"  {name:<10} {real:10.1f} ms  (cpu {cpu:.1f} ms)   {', '.join(ratios)}")
if qpaint:
    print(f"  {'QPainter':<10} {qpaint:10.1f} ms  (tessellate by rotation + drawPolyline, arc by arc)")
print_table()
PYTHON
