#!/bin/sh
# Our printout and the plain-Qt baseline each in a process of its own,
# alternating, so that the baseline runs as a plain Qt program would: with
# glibc's default heap settings, which printing changes in ours
# (platform/printing/PrintHeap.h). Prints one CPU time per process.
# Run: bench/print_pairs.sh build-bench/bin/bench_print [rounds] [body]
bin=${1:-build-bench/bin/bench_print}
rounds=${2:-5}
body=${3:-2350}
i=0
while [ "$i" -lt "$rounds" ]; do
    for name in ManualDocumentToPdf QtDecoratedToPdf; do
        QT_QPA_PLATFORM=offscreen "$bin" --benchmark_filter="^$name/$body\$" --benchmark_min_time=1 \
            --benchmark_format=csv 2>/dev/null | awk -F, -v n="$name" 'NR > 1 { print n, $4, $5, "CPU" }'
    done
    i=$((i + 1))
done
