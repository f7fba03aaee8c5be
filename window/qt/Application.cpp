/*
 * Gives a constructed QApplication its name, Qt's translations, its icon and the decimal separator
 * watch; the application object must exist first, because the name comes from the program path Qt
 * reports.
 */
#include "Application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include "DecimalSeparator.h"
#include "window/ErrorDisplay.h"

namespace mergedemo {

QString ApplicationTitle()
{
    return QString::fromStdString(
        mergedemo::ApplicationTitle(QCoreApplication::applicationFilePath().toStdString()));
}

QIcon MainIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 128, 256})
        icon.addFile(QStringLiteral(":/icons/merge-demo-%1.png").arg(size), QSize(size, size));
    return icon;
}

bool InstallToolkitTranslations(QApplication& app, const QLocale& locale)
{
    // Parented to app because installTranslator takes no ownership, and the translator must
    // outlive this call.
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Otherwise the unloaded translator would stay a child of app until exit.
        delete translator;
        return false;
    }
    app.installTranslator(translator);
    return true;
}

void StartApplication(QApplication& app)
{
    // Qt names the window class and the task bar's group after it.
    app.setApplicationName(ApplicationTitle());
    // A missing translation does not stop the start: Qt's own texts then stay untranslated.
    InstallToolkitTranslations(app, QLocale::system());
    app.setWindowIcon(MainIcon());
    WatchDecimalSeparator(app);
}

} // namespace mergedemo
