#include "window/Application.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include "window/DecimalSeparator.h"

QString ApplicationTitle(const QString& filePath)
{
    QString name = QFileInfo(filePath).fileName();
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    return name.front() + name.mid(1).toLower();
}

QString ApplicationTitle()
{
    return ApplicationTitle(QCoreApplication::applicationFilePath());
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
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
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
    InstallToolkitTranslations(app, QLocale::system());
    app.setWindowIcon(MainIcon());
    WatchDecimalSeparator(app);
}
