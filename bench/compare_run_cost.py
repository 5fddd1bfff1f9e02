#!/usr/bin/env python3
"""Compares the cost of a whole run of way_check with the minimal C program.

Each round times both programs back to back with hyperfine, standard input
from /dev/null and standard output to a file, so the two samples of a round
meet the same state of the machine; the order alternates from round to round.
A round's CPU ratio is that of the mean user plus system times (hyperfine
keeps no per-run CPU time), its wall ratio that of the median wall times.
The median over the rounds is the result. Exits with 1 when it exceeds 1.0.

Usage: compare_run_cost.py [BUILD_DIR], by default the bench preset's build.
"""

import json
import pathlib
import statistics
import subprocess
import sys
import tempfile

ROUNDS = 21
RUNS_PER_ROUND = 100


def output_of(program):
    return subprocess.run([program], stdin=subprocess.DEVNULL, capture_output=True,
                          check=True).stdout


def round_of(programs, workdir):
    report = workdir / "round.json"
    # Its warnings about outliers are noise here: the median of paired
    # rounds is what stands against them.
    timing = subprocess.run(
        ["hyperfine", "--shell=none", "--warmup", "10", "--runs", str(RUNS_PER_ROUND),
         "--output", str(workdir / "out.txt"), "--export-json", str(report),
         *programs],
        stdin=subprocess.DEVNULL, capture_output=True, text=True, check=False)
    if timing.returncode != 0:
        sys.exit(f"hyperfine failed:\n{timing.stderr}")
    return {result["command"]: result for result in json.loads(report.read_text())["results"]}


def main():
    repository = pathlib.Path(__file__).resolve().parent.parent
    build = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else repository / "build" / "bench"
    ours = str(build / "way_check" / "way_check")
    minimal = str(build / "bench" / "minimal_run")
    if output_of(ours) != output_of(minimal):
        sys.exit("the two programs do not write the same output")

    ratios = {"CPU time": [], "wall time": []}
    with tempfile.TemporaryDirectory() as workdir:
        for number in range(ROUNDS):
            order = [ours, minimal] if number % 2 == 0 else [minimal, ours]
            results = round_of(order, pathlib.Path(workdir))
            cpu = {name: r["user"] + r["system"] for name, r in results.items()}
            ratios["CPU time"].append(cpu[ours] / cpu[minimal])
            ratios["wall time"].append(results[ours]["median"] / results[minimal]["median"])

    medians = {name: statistics.median(values) for name, values in ratios.items()}
    for name, values in ratios.items():
        print(f"{name}: way_check / minimal C program = {medians[name]:.2f} "
              f"(median of {ROUNDS} paired rounds of {RUNS_PER_ROUND} runs, "
              f"range {min(values):.2f} to {max(values):.2f})")
    return 1 if max(medians.values()) > 1.0 else 0


if __name__ == "__main__":
    sys.exit(main())
