// Speed of the list fill and of the record display on a 10 000-entry
// catalogue (the record lookup re-reads the file from its start each time),
// beside the time to read the file's bytes.
#include "catalogue/bench/banc_catalogue.h"

DALMOR_BENCHMARKS_CATALOGUE();
BENCHMARK_MAIN();
