// Benchmark entry: Google Benchmark's runner.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
