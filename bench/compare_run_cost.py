#!/usr/bin/env python3
"""Compares the cost of a whole run of way_check with the minimal C program.

Each round times both programs back to back with hyperfine, standard input
from /dev/null and standard output to a file, so the two samples of a round
meet the same state of the machine; the ratios of the rounds are paired, and
their median is the result. Exits with 1 when a ratio exceeds 1.0.
"""

import json
import pathlib
import statistics
import subprocess
import sys
import tempfile

ROUNDS = 21
RUNS_PER_ROUND = 100


def round_of(programs, workdir):
    report = workdir / "round.json"
    # Its warnings about outliers are noise here: the median of paired
    # rounds is what stands against them.
    timing = subprocess.run(
        ["hyperfine", "--shell=none", "--warmup", "10", "--runs", str(RUNS_PER_ROUND),
         "--output", str(workdir / "out.txt"), "--export-json", str(report),
         *programs],
        capture_output=True, text=True, check=False)
    if timing.returncode != 0:
        sys.exit(f"hyperfine failed:\n{timing.stderr}")
    return json.loads(report.read_text())["results"]


def main():
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build/bench")
    programs = [str(build / "way_check" / "way_check"), str(build / "bench" / "minimal_run")]
    cpu, wall = [], []
    with tempfile.TemporaryDirectory() as workdir:
        for _ in range(ROUNDS):
            ours, minimal = round_of(programs, pathlib.Path(workdir))
            cpu.append((ours["user"] + ours["system"]) / (minimal["user"] + minimal["system"]))
            wall.append(ours["median"] / minimal["median"])
    ratios = {"CPU time": statistics.median(cpu), "wall time": statistics.median(wall)}
    for name, ratio in ratios.items():
        print(f"{name}: way_check / minimal C program = {ratio:.2f} "
              f"(median of {ROUNDS} paired rounds of {RUNS_PER_ROUND} runs)")
    return 1 if max(ratios.values()) > 1.0 else 0


if __name__ == "__main__":
    sys.exit(main())
