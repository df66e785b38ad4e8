/*
 * Swaps the application's Qt translator: the previous one is deleted before the new catalogue
 * loads, so a failed load leaves neither installed; the QCoreApplication must already exist.
 */
#include "app/qt_texts.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

namespace korvanta {

bool UseGermanQtTexts(const QString& directory)
{
    static QPointer<QTranslator> installed;
    delete installed.data();  // a translator leaves the application as it goes
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_de"), directory)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

}  // namespace korvanta
