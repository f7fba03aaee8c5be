// Reading and closing the message boxes that a window test runs into.
#pragma once

#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QTest>
#include <QTimer>

// What the test saw of a message box before it closed it.
struct Box {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
};

// Runs action; each message box it opens is read and closed with its OK
// button from a zero timer, which fires inside the box's own modal loop.
inline QList<Box> CloseBoxes(const std::function<void()>& action)
{
    QList<Box> boxes;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&boxes] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        boxes.append({box->windowTitle(), box->text(), box->icon(), box->parentWidget(), box->windowModality()});
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    timer.start();
    action();
    timer.stop();
    return boxes;
}
