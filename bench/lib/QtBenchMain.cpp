#include <QCoreApplication>

#include <benchmark/benchmark.h>

// BENCHMARK_MAIN for figures that need Qt's event machinery (timers, queued calls, models).
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
