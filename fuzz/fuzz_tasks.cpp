// Fuzz target for the task file reader. Whatever the bytes, readTask returns either a task or a
// German reason, never both and never neither; a task it accepts is written out again, and that
// file reads back to the same task.
//
// Built as a libFuzzer program with -DKORVANTA_FUZZ=ON and clang; the replay driver
// (fuzz_tasks_replay.cpp) runs the same checks over a corpus of files and seeded changes of them.
#include "lesson/task_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_tasks: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const korvanta::TaskReading reading = korvanta::readTask(bytes);
    check(reading.task.has_value() != !reading.problem.isEmpty(), "a task and a reason, or neither");
    if (reading.task) {
        const korvanta::TaskReading again = korvanta::readTask(korvanta::writeTask(*reading.task));
        check(again.task.has_value(), "an accepted task, written out, is refused");
        check(*again.task == *reading.task, "an accepted task, written out, reads back differently");
    }
    return 0;
}
