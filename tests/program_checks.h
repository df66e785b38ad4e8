// Helpers of the tests that start the real program (KORVANTA_BIN) with the report shim preloaded
// (tests/report_shim.cpp, KORVANTA_REPORT_SHIM), and of those that act inside a running search.
#pragma once

#include "app/form1.h"
#include "window_checks.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

// What a run of the program printed and how it ended (-1: it crashed or was killed).
struct ProgramRun {
    int exitCode = -1;
    QStringList lines;  // stdout, one report line each
    QByteArray errors;  // stderr
};

// Runs the program with `arguments` on the offscreen platform, the report shim preloaded; the
// variables of `extra` are added or take the place of the test's own (e.g. QT_QPA_PLATFORM with
// a screen configuration, XDG_CONFIG_HOME, KORVANTA_SHIM_STEPS). Without XDG_CONFIG_HOME in
// `extra`, the settings live in an empty folder for this run. A run longer than a minute is ended.
inline ProgramRun RunReported(const QStringList& arguments, const QProcessEnvironment& extra = {})
{
    QProcess child;
    child.setProgram(qEnvironmentVariable("KORVANTA_BIN"));
    child.setArguments(arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LD_PRELOAD"), qEnvironmentVariable("KORVANTA_REPORT_SHIM"));
    // In the sanitizer build the preloaded shim comes before the sanitizer's runtime.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       qEnvironmentVariable("ASAN_OPTIONS") + QStringLiteral(":verify_asan_link_order=0"));
    // The program keeps its settings and its recovery files in folders of the run's own, unless
    // the test names them: a test never reads or changes what the user who runs it keeps.
    QTemporaryDir settings;
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), settings.filePath(QStringLiteral("daten")));
    environment.insert(extra);
    child.setProcessEnvironment(environment);
    child.start();
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
    }
    ProgramRun run;
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    run.errors = child.readAllStandardError();
    run.lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}

// A window searching for a target no walk of 28 steps reaches: the search runs until something
// stops it. The action runs from inside the search, once it has run a while.
inline void SearchWhile(korvanta::Form1& form, const std::function<void()>& action)
{
    while (form.txtN.number() < 27)
        click(form.cmdPlus);
    form.txtZielx.setText(QStringLiteral("0.5"));
    bool ran = false;
    QTimer::singleShot(30, &form, [&] {
        QVERIFY(form.search.searchDepth() > 0);
        action();
        ran = true;
    });
    click(form.cmdSuche);
    QVERIFY(ran);
    QCOMPARE(form.search.searchDepth(), 0);
}
