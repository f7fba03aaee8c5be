// The reference for the program's start-up: a window with the same kinds and
// numbers of widgets at the same places and with the same captions, and
// nothing else: Qt's default font, no translations, no icon, no handlers.
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>

namespace {

template <class Control>
Control* Place(QWidget* parent, const QRect& geometry)
{
    auto* control = new Control(parent);
    control->setGeometry(geometry);
    return control;
}

void AddLabel(QWidget* parent, const QRect& geometry, const QString& text)
{
    Place<QLabel>(parent, geometry)->setText(text);
}

void AddButton(QWidget* parent, const QRect& geometry, const QString& text)
{
    Place<QPushButton>(parent, geometry)->setText(text);
}

QFrame* AddPanel(QWidget* form, const QRect& geometry)
{
    auto* panel = Place<QFrame>(form, geometry);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return panel;
}

void AddGroup(QWidget* form, int left, const QString& title)
{
    auto* group = Place<QGroupBox>(form, {left, 0, 209, 233});
    group->setTitle(title);
    AddLabel(group, {16, 24, 74, 13}, QStringLiteral("Размерность: "));
    AddLabel(group, {16, 56, 89, 13}, QStringLiteral("Первый элемент:"));
    AddLabel(group, {16, 88, 23, 13}, QStringLiteral("Шаг:"));
    for (const int top : {24, 56, 88})
        Place<QLineEdit>(group, {112, top, 73, 21});
    AddButton(group, {40, 120, 121, 25}, QStringLiteral("Вывести массив"));
    Place<QPlainTextEdit>(group, {8, 160, 191, 57});
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget form;
    form.setWindowTitle(QStringLiteral("Сортировка слиянием"));
    form.setFixedSize(461, 498);
    AddLabel(&form, {236, 451, 216, 13}, QStringLiteral("https://example.org/sort_sliyaniem/"));
    AddLabel(&form, {448, 450, 3, 13}, {});
    AddGroup(&form, 8, QStringLiteral(" Первый массив "));
    AddGroup(&form, 240, QStringLiteral(" Второй массив "));
    Place<QStatusBar>(&form, {0, 479, 461, 19});
    auto* panel1 = AddPanel(&form, {8, 243, 441, 110});
    AddButton(panel1, {40, 8, 361, 25}, QStringLiteral("Отсортировать массивы в один общий способом простого слияния"));
    Place<QPlainTextEdit>(panel1, {16, 40, 409, 57});
    auto* panel2 = AddPanel(&form, {8, 360, 441, 73});
    AddButton(panel2, {40, 8, 361, 25}, QStringLiteral("Выполнить программу со случайными параметрами"));
    AddButton(panel2, {40, 40, 361, 25}, QStringLiteral("Очистить параметры и результаты"));
    form.show();
    return app.exec();
}
