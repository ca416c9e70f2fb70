# Sourced by the benchmark scripts: median reads numbers separated by spaces
# or lines on stdin and prints their median.
median() { tr ' ' '\n' | grep . | sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
