#include "window/qt/Platform.h"

#include <chrono>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTranslator>
#include <QUrl>

#include "window/ErrorDisplay.h"
#include "window/KeyFilters.h"

namespace mergedemo {

namespace {

// The program's handler of file: URLs: a page with a fragment to the
// browser, any other file to the desktop.
class FileOpener : public QObject {
    Q_OBJECT

public slots:
    void Open(const QUrl& url);
};

} // namespace

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

void StartApplication(QApplication& app)
{
    // Qt names the window class and the task bar's group after it.
    app.setApplicationName(Text(ApplicationTitle(ProgramFile())));
    InstallToolkitTranslations(app, QLocale::system());
    app.setWindowIcon(MainIcon());
    // Every file: URL the program opens passes here first (a test's own
    // handler stands in for it).
    static FileOpener opener;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "Open");
}

QIcon MainIcon()
{
    QIcon icon;
    for (const int size : {16, 20, 24, 32, 40, 48, 64, 128, 256})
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

char LocaleSeparator(const QLocale& locale)
{
    return SeparatorOf(Utf8(locale.decimalPoint()));
}

char LocaleSeparator()
{
    return LocaleSeparator(QLocale::system());
}

void ExecModal(QDialog& box)
{
    const QPointer<QWidget> active = QApplication::activeWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    box.exec();
    // A window manager may hand the activation to any window once the box is
    // gone; the user goes on where the box interrupted.
    if (active)
        active->activateWindow();
    if (focus)
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

void ShowMessageBox(QWidget* owner, const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::WindowModal);
    ExecModal(box);
}

void ShowErrorBox(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    ExecModal(box);
}

bool OpenInBrowser(const QUrl& url)
{
    const QString browser = QStandardPaths::findExecutable(QStringLiteral("sensible-browser"));
    return !browser.isEmpty() && QProcess::startDetached(browser, {QString::fromLatin1(url.toEncoded())});
}

void FileOpener::Open(const QUrl& url)
{
    // Within a handler QDesktopServices goes to the desktop itself.
    if (!url.hasFragment() || !OpenInBrowser(url))
        QDesktopServices::openUrl(url);
}

QString SiteFolder(const QString& programFolder)
{
    const QDir folder(programFolder);
    const QString installed = QDir::cleanPath(folder.absoluteFilePath(QStringLiteral("../share/merge-demo/site")));
    const QString built = QDir::cleanPath(folder.absoluteFilePath(QStringLiteral("../../build-web/site")));
    if (!QFileInfo(installed).isDir() && QFileInfo(built).isDir())
        return built;
    return installed;
}

QUrl AddressToOpen(const QString& address, const QString& programFolder)
{
    const QUrl url(address);
    if (!url.isRelative())
        return url;
    return QUrl::fromLocalFile(SiteFolder(programFolder) + QLatin1Char('/')).resolved(url);
}

void OpenAddress(const QString& address)
{
    QDesktopServices::openUrl(AddressToOpen(address, QCoreApplication::applicationDirPath()));
}

std::uint32_t ClockSeed()
{
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(ticks).count());
}

std::string ProgramFile()
{
    return Utf8(QCoreApplication::applicationFilePath());
}

} // namespace mergedemo

#include "Platform.moc"
