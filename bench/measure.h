// A small harness for the benchmarks: runs a body repeatedly for a minimum time and reports the
// rate, so that the program's path and a bare loop doing the same arithmetic are measured side by
// side in one run and their ratio printed.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <chrono>
#include <cstdio>
#include <functional>

namespace bench {

// Benchmarks run headless unless a platform is chosen: call before creating the QApplication.
inline void useOffscreenPlatformByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Keeps the compiler from dropping a computation whose result is otherwise unused.
template <class T>
inline void keep(const T& value)
{
    asm volatile("" : : "g"(&value) : "memory");
}

// Calls body(count) with growing counts until one call takes at least minSeconds; returns calls
// per second of the body's unit of work.
inline double rate(const std::function<void(long)>& body, double minSeconds = 0.5)
{
    using Clock = std::chrono::steady_clock;
    for (long count = 1000;; count *= 4) {
        const auto start = Clock::now();
        body(count);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (seconds >= minSeconds)
            return double(count) / seconds;
    }
}

// Prints one line: the program's rate, the bare loop's rate and how many times slower the
// program's path is.
inline void report(const char* what, double program, double bare)
{
    std::printf("%-46s %14.0f /s   bare loop %14.0f /s   ratio %6.2f\n", what, program, bare, bare / program);
    std::fflush(stdout);
}

// Prints one line with a rate alone.
inline void show(const char* what, double rate)
{
    std::printf("%-46s %14.0f /s\n", what, rate);
    std::fflush(stdout);
}

}  // namespace bench
