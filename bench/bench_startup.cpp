// Start-up and peak memory as a user meets them, each measured on a process of its own, which
// this program starts as a copy of itself:
//   - start-up: from starting the process to the end of its window's first paint. The time runs
//     from just before the process is started to a byte the child writes on a pipe once the first
//     paint is done; the median and the best of several starts, at one and at two device pixels
//     per logical pixel;
//   - peak memory (the child's largest resident size, as the system reports it when it ends):
//     after start-up alone, and after a full search of 2^24 candidates: 24 steps, preset "90",
//     natural lengths, "Lauf zeigen" cleared, target (0, 0), "(Weiter) Suche" pressed until the
//     list shows "Stop" (8432 walks and the "Stop" row).
// Also, in this process: creating one more window, with fonts and styles already loaded.
#include "measure.h"
#include "search_window.h"

#include "app/form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace korvanta;

namespace {

using Clock = std::chrono::steady_clock;

// ---- In the child ----------------------------------------------------------------------------

// Writes one byte on the pipe the parent gave once the window's first paint has ended: the paint
// event reaches the window before its children are painted, so the byte goes out from the event
// loop's next round, after the whole window is on the screen.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(int fd)
        : m_fd(fd)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, [fd = m_fd] {
                const char done = 1;
                if (write(fd, &done, 1) != 1)
                    std::exit(2);
                close(fd);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    int m_fd;
    bool m_seen = false;
};

// The program's own start: the application and the window with what it keeps between runs (read
// from the settings of whoever runs this), shown; it ends after the first paint.
int startUp(int argc, char* argv[], int fd)
{
    QApplication app(argc, argv);
    Form1 window;
    window.RememberBetweenRuns();
    FirstPaint firstPaint(fd);
    window.installEventFilter(&firstPaint);
    window.show();
    return app.exec();
}

int fullSearch(int argc, char* argv[])
{
    QApplication app(argc, argv);
    auto form = bench::searchWindow(24, false);
    long rows = 0;
    do {
        QTest::mouseClick(form->cmdSuche.widget(), Qt::LeftButton);
        ++rows;
    } while (form->search.enumDone() != 1);
    return rows == 8433 && form->results.foundCount() == 8433 ? 0 : 3;
}

// ---- In the parent ---------------------------------------------------------------------------

struct Child {
    double ms = 0;  // to the byte on the pipe, or to the end when there is no pipe
    long peakKiB = 0;
    int status = 0;
};

Child runChild(const char* self, const char* mode, const std::vector<std::string>& extraEnv)
{
    int fds[2];
    if (pipe(fds) != 0)
        std::exit(1);
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const char* args[] = {self, "--child", mode, fd.c_str(), nullptr};

    Child child;
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, const_cast<char**>(args), envp.data()) != 0)
        std::exit(1);
    close(fds[1]);
    char byte = 0;
    if (read(fds[0], &byte, 1) == 1)
        child.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    close(fds[0]);
    rusage usage{};
    if (wait4(pid, &child.status, 0, &usage) != pid)
        std::exit(1);
    if (child.ms == 0)
        child.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    child.peakKiB = usage.ru_maxrss;
    return child;
}

void reportStartUps(const char* self, const char* what, const std::vector<std::string>& env)
{
    std::vector<double> times;
    long peak = 0;
    for (int run = 0; run < 15; ++run) {
        const Child child = runChild(self, "startup", env);
        if (!WIFEXITED(child.status) || WEXITSTATUS(child.status) != 0) {
            std::printf("%-46s the child failed (status %d)\n", what, child.status);
            return;
        }
        times.push_back(child.ms);
        peak = std::max(peak, child.peakKiB);
    }
    std::sort(times.begin(), times.end());
    std::printf("%-46s %10.1f ms median, %.1f ms best of %zu; peak memory %.1f MiB\n", what,
                times[times.size() / 2], times.front(), times.size(), peak / 1024.0);
}

}  // namespace

int main(int argc, char* argv[])
{
    bench::useOffscreenPlatformByDefault();
    // Qt warns on every start without a runtime folder; the children inherit this one.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray folder = "/tmp/korvanta-bench-" + QByteArray::number(getuid());
        mkdir(folder.constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", folder);
    }
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
        int childArgc = 1;
        if (std::strcmp(argv[2], "startup") == 0)
            return startUp(childArgc, argv, std::atoi(argv[3]));
        close(std::atoi(argv[3]));
        return fullSearch(childArgc, argv);
    }

    reportStartUps(argv[0], "process start to the first painted window", {});
    reportStartUps(argv[0], "  the same at two device pixels per pixel", {"QT_SCALE_FACTOR=2"});

    const Child search = runChild(argv[0], "search", {});
    if (!WIFEXITED(search.status) || WEXITSTATUS(search.status) != 0)
        std::printf("%-46s the child failed (status %d)\n", "full search", search.status);
    else
        std::printf("%-46s %10.1f MiB peak memory, %.1f s\n", "full search, 2^24 candidates, 8433 rows",
                    search.peakKiB / 1024.0, search.ms / 1000.0);

    QApplication app(argc, argv);
    {
        Form1 first;  // fonts and styles loaded
        bench::keep(first);
    }
    const double windows = bench::rate(
        [](long n) {
            for (long k = 0; k < n; ++k) {
                Form1 form;
                bench::keep(form);
            }
        },
        1.0);
    std::printf("%-46s %10.2f ms\n", "window created (warm)", 1000.0 / windows);
    return 0;
}
