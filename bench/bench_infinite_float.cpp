// InfiniteFloat throughput over a fixed set of operand pairs, one benchmark per operation.
// The same program writes the operand file and its own results, so that
// compare_infinite_float.sh can time a JavaScript library on the same pairs and check that
// both agree.
//
//   bench_infinite_float [benchmark flags]           generated pairs (fixed seed)
//   bench_infinite_float --operands=FILE [...]       pairs read from FILE
//   bench_infinite_float --write-operands=FILE       write the generated pairs and exit
//   bench_infinite_float --operands=FILE --results=FILE   write every result and exit
#include <benchmark/benchmark.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "pimzu/Utilities/InfiniteFloat.h"

namespace {

constexpr std::size_t kPairs = 100000;
constexpr std::uint64_t kSeed = 0x1F2E3D4C5B6A7988ULL;

struct Operand {
  float mantissa;  // sign and [1, 10)
  std::int64_t exponent;
};

struct Pair {
  Operand a, b;
};

// Magnitudes from 1e-10 to 1e300, one in six beyond the double range (up to 1e2000); half of
// the pairs have exponents within 5 of each other so that sums and differences interact.
std::vector<Pair> Generate() {
  std::mt19937_64 rng(kSeed);
  std::uniform_real_distribution<float> mant(1.0f, 10.0f);
  std::uniform_int_distribution<int> near(-5, 5), sixth(0, 5), tenth(0, 9);
  std::uniform_int_distribution<std::int64_t> inRange(-10, 300), beyond(301, 2000);
  auto exponent = [&] { return sixth(rng) == 0 ? beyond(rng) : inRange(rng); };
  auto operand = [&](std::int64_t e) {
    float m = mant(rng);
    if (m >= 10.0f) m = 9.999999f;
    if (tenth(rng) == 0) m = -m;
    return Operand{m, e};
  };
  std::vector<Pair> pairs;
  pairs.reserve(kPairs);
  for (std::size_t i = 0; i < kPairs; ++i) {
    const std::int64_t ea = exponent();
    std::int64_t eb = (i % 2 == 0) ? ea + near(rng) : exponent();
    if (eb < -10) eb = -10;
    const Operand a = operand(ea);
    pairs.push_back({a, operand(eb)});
  }
  return pairs;
}

bool WriteOperands(const std::vector<Pair>& pairs, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  for (const Pair& p : pairs)
    std::fprintf(f, "%.9g %" PRId64 " %.9g %" PRId64 "\n", p.a.mantissa, p.a.exponent, p.b.mantissa, p.b.exponent);
  return std::fclose(f) == 0;
}

bool ReadOperands(const std::string& path, std::vector<Pair>& pairs) {
  std::ifstream in(path);
  if (!in) return false;
  pairs.clear();
  Pair p{};
  double ma, mb;
  while (in >> ma >> p.a.exponent >> mb >> p.b.exponent) {
    p.a.mantissa = static_cast<float>(ma);
    p.b.mantissa = static_cast<float>(mb);
    pairs.push_back(p);
  }
  return !pairs.empty();
}

struct Data {
  std::vector<InfiniteFloat> a, b, absA;
  std::vector<int> power;  // small integer exponents 2 to 5
};

Data g_data;
std::vector<InfiniteFloat> g_out;
std::vector<std::string> g_text;

void Prepare(const std::vector<Pair>& pairs) {
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const Pair& p = pairs[i];
    g_data.a.emplace_back(p.a.mantissa, p.a.exponent);
    g_data.b.emplace_back(p.b.mantissa, p.b.exponent);
    g_data.absA.emplace_back(p.a.mantissa < 0 ? -p.a.mantissa : p.a.mantissa, p.a.exponent);
    g_data.power.push_back(2 + static_cast<int>(i % 4));
  }
  g_out.resize(pairs.size());
  g_text.resize(pairs.size());
}

template <class F>
void Run(benchmark::State& state, F f) {
  const std::size_t n = g_data.a.size();
  for (auto _ : state) {
    for (std::size_t i = 0; i < n; ++i) f(i);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
  state.counters["ns_per_op"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Add(benchmark::State& s) { Run(s, [](std::size_t i) { g_out[i] = g_data.a[i] + g_data.b[i]; }); }
void BM_Subtract(benchmark::State& s) { Run(s, [](std::size_t i) { g_out[i] = g_data.a[i] - g_data.b[i]; }); }
void BM_Multiply(benchmark::State& s) { Run(s, [](std::size_t i) { g_out[i] = g_data.a[i] * g_data.b[i]; }); }
void BM_Divide(benchmark::State& s) { Run(s, [](std::size_t i) { g_out[i] = g_data.a[i] / g_data.b[i]; }); }
void BM_Compare(benchmark::State& s) {
  std::vector<char> r(g_data.a.size());
  Run(s, [&](std::size_t i) { r[i] = g_data.a[i] < g_data.b[i]; });
  benchmark::DoNotOptimize(r.data());
}
// The type's own logarithm (natural; divided by ln 10 when compared).
void BM_Log(benchmark::State& s) { Run(s, [](std::size_t i) { g_out[i] = g_data.absA[i].Log(); }); }
void BM_PowSmall(benchmark::State& s) { Run(s, [](std::size_t i) { g_out[i] = g_data.a[i].Pow(g_data.power[i]); }); }
void BM_ShortText(benchmark::State& s) { Run(s, [](std::size_t i) { g_text[i] = g_data.a[i].ToString(); }); }

bool WriteResults(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  const std::size_t n = g_data.a.size();
  auto number = [&](const char* op, const InfiniteFloat& x, std::size_t i) {
    std::fprintf(f, "%s %zu %.9g %" PRId64 "\n", op, i, x.Value(), x.Index());
  };
  for (std::size_t i = 0; i < n; ++i) {
    const InfiniteFloat& a = g_data.a[i];
    const InfiniteFloat& b = g_data.b[i];
    number("add", a + b, i);
    number("sub", a - b, i);
    number("mul", a * b, i);
    number("div", a / b, i);
    std::fprintf(f, "lt %zu %d\n", i, a < b ? 1 : 0);
    number("log", g_data.absA[i].Log(), i);
    number("pow", a.Pow(g_data.power[i]), i);
    std::fprintf(f, "text %zu %s\n", i, a.ToString().c_str());
  }
  return std::fclose(f) == 0;
}

}  // namespace

BENCHMARK(BM_Add);
BENCHMARK(BM_Subtract);
BENCHMARK(BM_Multiply);
BENCHMARK(BM_Divide);
BENCHMARK(BM_Compare);
BENCHMARK(BM_Log)->MinTime(0.01);
BENCHMARK(BM_PowSmall);
BENCHMARK(BM_ShortText);

int main(int argc, char** argv) {
  std::string operands, writeOperands, results;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--operands=", 0) == 0)
      operands = arg.substr(11);
    else if (arg.rfind("--write-operands=", 0) == 0)
      writeOperands = arg.substr(17);
    else if (arg.rfind("--results=", 0) == 0)
      results = arg.substr(10);
    else
      rest.push_back(argv[i]);
  }

  std::vector<Pair> pairs;
  if (!operands.empty()) {
    if (!ReadOperands(operands, pairs)) {
      std::cerr << "cannot read operands from " << operands << "\n";
      return 2;
    }
  } else {
    pairs = Generate();
  }
  if (!writeOperands.empty()) {
    if (!WriteOperands(pairs, writeOperands)) {
      std::cerr << "cannot write " << writeOperands << "\n";
      return 2;
    }
    return 0;
  }
  // Warnings (a division by a zero mantissa) would flood the console and the timing.
  engine::ScopedLogCapture quiet;
  Prepare(pairs);
  if (!results.empty()) return WriteResults(results) ? 0 : 2;

  int n = static_cast<int>(rest.size());
  benchmark::Initialize(&n, rest.data());
  if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
