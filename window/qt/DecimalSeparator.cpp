#include "DecimalSeparator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QObject>

namespace mergedemo {

namespace {

char separator = '.';

// Filters every event of the application: the change of the system's
// settings reaches the application object on some platforms and only the
// top-level widgets on others.
class LocaleWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LocaleChange)
            separator = SeparatorOf(QLocale::system());
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

char SeparatorOf(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    if (point.size() == 1 && point.front().unicode() < 0x80)
        return static_cast<char>(point.front().unicode());
    return '.';
}

char DecimalSeparator()
{
    return separator;
}

void WatchDecimalSeparator(QCoreApplication& app)
{
    separator = SeparatorOf(QLocale::system());
    app.installEventFilter(new LocaleWatch(&app));
}

} // namespace mergedemo
