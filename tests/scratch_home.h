// A home and working folder of the test's own, for the tests that drive real dialogs or send
// random input into the window: a file dialog opens in the working folder when no folder is
// remembered, and Qt's own dialog could delete there; settings and recovery files go under HOME.
// CTest runs every test through in_scratch_home.sh, which makes such a folder and names it in
// KORVANTA_SCRATCH_HOME; a test program started by hand makes one here, as a member of the test
// object (built after the application, before any window), and removes it at the end.
#pragma once

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

class ScratchHome {
public:
    ScratchHome()
    {
        const QByteArray given = qgetenv("KORVANTA_SCRATCH_HOME");
        if (!given.isEmpty() && qgetenv("HOME") == given && QDir::currentPath() == QDir(QString::fromLocal8Bit(given)).canonicalPath())
            return;
        m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/korvanta-test.XXXXXX"));
        if (!m_dir->isValid())
            std::abort();  // no test of this kind runs outside a folder of its own
        const QByteArray home = QFile::encodeName(m_dir->path());
        setenv("HOME", home.constData(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").constData(), 1);
        setenv("XDG_DATA_HOME", (home + "/.local/share").constData(), 1);
        setenv("XDG_CACHE_HOME", (home + "/.cache").constData(), 1);
        setenv("XDG_STATE_HOME", (home + "/.local/state").constData(), 1);
        setenv("KORVANTA_SCRATCH_HOME", home.constData(), 1);
        QDir::setCurrent(m_dir->path());
    }
    ~ScratchHome()
    {
        if (m_dir)
            QDir::setCurrent(QDir::tempPath());  // out of the folder before it goes
    }
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

    // The folder the test runs in.
    static QString path() { return QString::fromLocal8Bit(qgetenv("KORVANTA_SCRATCH_HOME")); }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};
