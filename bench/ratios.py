#!/usr/bin/env python3
"""Reads a Google Benchmark JSON report and prints, for every BM_Kel<x>
beside its BM_Plain<x>, the ratio of their times at each size and the growth
exponent of the Kel side between consecutive sizes.

    build/bin/bench_object_scale_bench --benchmark_format=json > run.json
    bench/ratios.py run.json
"""
import json
import math
import statistics
import sys


def main(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    # With --benchmark_repetitions each case appears once a repetition: the
    # median of them stands for the case, so one run disturbed by the
    # machine's other work does not decide the ratio.
    samples = {}
    for run in runs:
        if run.get("run_type", "iteration") != "iteration":
            continue
        name, _, size = run["name"].partition("/")
        size = size.split("/")[0]
        samples.setdefault((name, int(size) if size.isdigit() else 0), []).append(run["cpu_time"])
    times = {key: statistics.median(values) for key, values in samples.items()}
    for (name, size) in sorted(times):
        if not name.startswith("BM_Kel"):
            continue
        plain = times.get(("BM_Plain" + name[6:], size))
        ratio = f"{times[(name, size)] / plain:8.1f}x" if plain else "       -"
        line = f"{name[6:]:<22} {size:>7} {times[(name, size)]:>14.0f} ns {ratio}"
        sizes = sorted(s for (n, s) in times if n == name and s < size)
        if sizes:
            before = sizes[-1]
            grow = math.log(times[(name, size)] / times[(name, before)]) / math.log(size / before)
            line += f"   n^{grow:.2f} from {before}"
        print(line)


if __name__ == "__main__":
    main(sys.argv[1])
