// Loaded into a Qt program with LD_PRELOAD, ends it as soon as a top-level
// window has been painted once: the paint event of the window arms a zero
// timer, which fires when the paint and its flush are done, and leaves with
// _exit(0) at once, so no clean-up is timed. The program itself is not
// changed and takes no option for it.
#include <cstdio>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace {

class FirstPaintExit : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!armed_ && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow()) {
            armed_ = true;
            QTimer::singleShot(0, [] {
                std::fflush(nullptr);
                _exit(0);
            });
        }
        return false;
    }

private:
    bool armed_ = false;
};

void Install()
{
    QCoreApplication::instance()->installEventFilter(new FirstPaintExit);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
