#include "window/Unit1.h"

#include <array>
#include <limits>
#include <optional>
#include <span>

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

#include "logic/Numbers.h"
#include "logic/RandomRun.h"
#include "logic/ShowArray.h"
#include "window/CodePage.h"
#include "window/DecimalSeparator.h"
#include "window/ErrorDisplay.h"
#include "window/KeyFilters.h"
#include "window/KeyPress.h"
#include "window/Platform.h"

using namespace Qt::StringLiterals;

namespace {

// MS Sans Serif of 11 pixels where the system has it, else a sans serif of
// about its width that has Cyrillic.
QFont WindowFont()
{
    QFont font;
    font.setFamilies({u"MS Sans Serif"_s, u"Liberation Sans"_s});
    font.setPixelSize(11);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

template <class Control>
Control* Place(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

QLabel* AddLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& caption)
{
    auto* label = Place<QLabel>(parent, name, geometry);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(caption);
    return label;
}

QGroupBox* AddGroupBox(QWidget* parent, const char* name, const QRect& geometry, const QString& title)
{
    auto* group = Place<QGroupBox>(parent, name, geometry);
    group->setTitle(title);
    return group;
}

QLineEdit* AddEdit(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* edit = Place<QLineEdit>(parent, name, geometry);
    edit->setMaxLength(std::numeric_limits<int>::max()); // no limit of its own
    return edit;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QRect& geometry, const QString& caption)
{
    auto* button = Place<QPushButton>(parent, name, geometry);
    button->setText(caption);
    // Outside a dialog only an auto-default button takes Enter; so Enter
    // clicks the focused button, as Space does.
    button->setAutoDefault(true);
    return button;
}

// One line that is never wrapped and scrolls sideways; read-only, yet the
// line can be selected and copied with mouse and keyboard.
QPlainTextEdit* AddMemo(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* memo = Place<QPlainTextEdit>(parent, name, geometry);
    memo->setReadOnly(true);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setUndoRedoEnabled(false);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);
    memo->setFocusPolicy(Qt::StrongFocus);
    return memo;
}

QFrame* AddPanel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* panel = Place<QFrame>(parent, name, geometry);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

QStatusBar* AddStatusBar(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* bar = Place<QStatusBar>(parent, name, geometry);
    bar->setSizeGripEnabled(true);
    return bar;
}

// "Первый массив: Размерность" for the field beside "Размерность: " in the
// group " Первый массив ".
QString FieldName(const QGroupBox* group, const QLabel* label)
{
    QString name = label->text().trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    return group->title().trimmed() + u": "_s + name;
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"Form1"_s);
    setWindowTitle(u"Сортировка слиянием"_s);
    setFont(WindowFont());
    // The controls fill the client area, so the window keeps this size.
    setFixedSize(461, 498);
    move(262, 97);

    Label7 = AddLabel(this, "Label7", {236, 451, 216, 13}, QString::fromUtf8(MERGE_DEMO_LINK));
    AddLabel(this, "Label8", {448, 450, 3, 13}, {});

    auto* GroupBox1 = AddGroupBox(this, "GroupBox1", {8, 0, 209, 233}, u" Первый массив "_s);
    auto* Label1 = AddLabel(GroupBox1, "Label1", {16, 24, 74, 13}, u"Размерность: "_s);
    auto* Label2 = AddLabel(GroupBox1, "Label2", {16, 56, 89, 13}, u"Первый элемент:"_s);
    auto* Label3 = AddLabel(GroupBox1, "Label3", {16, 88, 23, 13}, u"Шаг:"_s);
    Edit1 = AddEdit(GroupBox1, "Edit1", {112, 24, 73, 21});
    Edit2 = AddEdit(GroupBox1, "Edit2", {112, 56, 73, 21});
    Edit3 = AddEdit(GroupBox1, "Edit3", {112, 88, 73, 21});
    Button1 = AddButton(GroupBox1, "Button1", {40, 120, 121, 25}, u"Вывести массив"_s);
    Memo1 = AddMemo(GroupBox1, "Memo1", {8, 160, 191, 57});

    auto* GroupBox2 = AddGroupBox(this, "GroupBox2", {240, 0, 209, 233}, u" Второй массив "_s);
    auto* Label4 = AddLabel(GroupBox2, "Label4", {16, 24, 74, 13}, u"Размерность: "_s);
    auto* Label5 = AddLabel(GroupBox2, "Label5", {16, 56, 89, 13}, u"Первый элемент:"_s);
    auto* Label6 = AddLabel(GroupBox2, "Label6", {16, 88, 23, 13}, u"Шаг:"_s);
    Edit4 = AddEdit(GroupBox2, "Edit4", {112, 24, 73, 21});
    Edit5 = AddEdit(GroupBox2, "Edit5", {112, 56, 73, 21});
    Edit6 = AddEdit(GroupBox2, "Edit6", {112, 88, 73, 21});
    Button2 = AddButton(GroupBox2, "Button2", {40, 120, 121, 25}, u"Вывести массив"_s);
    Memo2 = AddMemo(GroupBox2, "Memo2", {8, 160, 191, 57});

    AddStatusBar(this, "StatusBar1", {0, 479, 461, 19});

    auto* Panel1 = AddPanel(this, "Panel1", {8, 243, 441, 110});
    Button3 = AddButton(Panel1, "Button3", {40, 8, 361, 25},
                        u"Отсортировать массивы в один общий способом простого слияния"_s);
    Memo3 = AddMemo(Panel1, "Memo3", {16, 40, 409, 57});

    auto* Panel2 = AddPanel(this, "Panel2", {8, 360, 441, 73});
    auto* Button4 = AddButton(Panel2, "Button4", {40, 8, 361, 25},
                              u"Выполнить программу со случайными параметрами"_s);
    auto* Button5 = AddButton(Panel2, "Button5", {40, 40, 361, 25}, u"Очистить параметры и результаты"_s);

    // XPManifest1, the request for the system's visual style, has nothing to
    // do here: Qt draws every control in the platform's own style.

    QPalette linkPalette = Label7->palette();
    linkPalette.setColor(QPalette::WindowText, Qt::blue);
    Label7->setPalette(linkPalette);
    Label7->setCursor(Qt::PointingHandCursor);

    // A screen reader names each field by its group and label, the memos by
    // what they hold; the two groups' buttons differ only by their group.
    Edit1->setAccessibleName(FieldName(GroupBox1, Label1));
    Edit2->setAccessibleName(FieldName(GroupBox1, Label2));
    Edit3->setAccessibleName(FieldName(GroupBox1, Label3));
    Edit4->setAccessibleName(FieldName(GroupBox2, Label4));
    Edit5->setAccessibleName(FieldName(GroupBox2, Label5));
    Edit6->setAccessibleName(FieldName(GroupBox2, Label6));
    Memo1->setAccessibleName(GroupBox1->title().trimmed() + u": результат"_s);
    Memo2->setAccessibleName(GroupBox2->title().trimmed() + u": результат"_s);
    Memo3->setAccessibleName(u"Общий массив: результат"_s);
    Button1->setAccessibleDescription(GroupBox1->title().trimmed());
    Button2->setAccessibleDescription(GroupBox2->title().trimmed());

    const std::array<QWidget*, 14> tabOrder = {Edit1, Edit2, Edit3,   Button1, Memo1,   Edit4,   Edit5,
                                               Edit6, Button2, Memo2, Button3, Memo3, Button4, Button5};
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    Edit1->setFocus();

    connect(Button1, &QPushButton::clicked, this, [this] { HandleEvent([this] { Button1Click(Button1); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { HandleEvent([this] { Button2Click(Button2); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { HandleEvent([this] { Button3Click(Button3); }); });
    connect(Button4, &QPushButton::clicked, this,
            [this, Button4] { HandleEvent([this, Button4] { Button4Click(Button4); }); });
    connect(Button5, &QPushButton::clicked, this,
            [this, Button5] { HandleEvent([this, Button5] { Button5Click(Button5); }); });
    Label7->installEventFilter(this);
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6})
        field->installEventFilter(this);
}

void TForm1::Button1Click(QObject* /*sender*/)
{
    ShowGroup(FirstArray, Edit1, Edit2, Edit3, Memo1);
}

void TForm1::Button2Click(QObject* /*sender*/)
{
    ShowGroup(SecondArray, Edit4, Edit5, Edit6, Memo2);
}

void TForm1::Button3Click(QObject* /*sender*/)
{
    const std::size_t length = MergeArrays(FirstArray, SecondArray, MergedArray);
    Memo3->setPlainText(
        Text(ResultLine(std::span<const double>(MergedArray.elements.data(), length), DecimalSeparator())));
}

void TForm1::Button4Click(QObject* /*sender*/)
{
    const std::array<RandomGroup, 2> draws = RandomDraws(ClockSeed());
    FillGroup(FirstArray, draws[0], Edit1, Edit2, Edit3);
    Button1Click(Button1);
    FillGroup(SecondArray, draws[1], Edit4, Edit5, Edit6);
    Button2Click(Button2);
    Button3Click(Button3);
}

void TForm1::Button5Click(QObject* /*sender*/)
{
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6})
        field->clear();
    for (QPlainTextEdit* memo : {Memo1, Memo2, Memo3})
        memo->clear();
}

void TForm1::Label7Click(QObject* /*sender*/)
{
    QString address = Label7->text();
    if (address.endsWith(u'/'))
        address.chop(1);
    ShellOpen(address);
}

void TForm1::Edit1KeyPress(QObject* /*sender*/, unsigned char& key)
{
    if (!CountDigits().test(key))
        key = 0;
}

void TForm1::Edit2KeyPress(QObject* /*sender*/, unsigned char& key)
{
    if (!NumberChars(DecimalSeparator()).test(key))
        key = 0;
}

void TForm1::Edit3KeyPress(QObject* /*sender*/, unsigned char& key)
{
    if (!NumberChars(DecimalSeparator()).test(key))
        key = 0;
}

void TForm1::Edit4KeyPress(QObject* /*sender*/, unsigned char& key)
{
    if (!CountDigits().test(key))
        key = 0;
}

void TForm1::Edit5KeyPress(QObject* /*sender*/, unsigned char& key)
{
    if (!NumberChars(DecimalSeparator()).test(key))
        key = 0;
}

void TForm1::Edit6KeyPress(QObject* /*sender*/, unsigned char& key)
{
    if (!NumberChars(DecimalSeparator()).test(key))
        key = 0;
}

void TForm1::ShowGroup(InputArray& array, QLineEdit* count, QLineEdit* first, QLineEdit* step,
                       QPlainTextEdit* memo)
{
    const ShowResult result = ShowArray(array, count->text().toStdString(), first->text().toStdString(),
                                        step->text().toStdString(), DecimalSeparator());
    if (result.kind == ShowResult::Kind::Message)
        ShowMessageBox(this, Text(result.text), QString::fromUtf8(kErrorCaption));
    else
        memo->setPlainText(Text(result.text));
}

void TForm1::FillGroup(InputArray& array, const RandomGroup& draws, QLineEdit* count, QLineEdit* first,
                       QLineEdit* step)
{
    array = BuildProgression(draws.count, draws.first, draws.step);
    count->setText(Text(IntegerText(draws.count)));
    first->setText(Text(NumberText(draws.first, DecimalSeparator())));
    step->setText(Text(NumberText(draws.step, DecimalSeparator())));
}

TForm1::KeyPressHandler TForm1::KeyPressOf(QObject* field) const
{
    if (field == Edit1)
        return &TForm1::Edit1KeyPress;
    if (field == Edit2)
        return &TForm1::Edit2KeyPress;
    if (field == Edit3)
        return &TForm1::Edit3KeyPress;
    if (field == Edit4)
        return &TForm1::Edit4KeyPress;
    if (field == Edit5)
        return &TForm1::Edit5KeyPress;
    if (field == Edit6)
        return &TForm1::Edit6KeyPress;
    return nullptr;
}

bool TForm1::FilterChars(QObject* field, const std::string& codes, QString& kept)
{
    const KeyPressHandler keyPress = KeyPressOf(field);
    bool changed = false;
    for (const char code : codes) {
        const auto typed = static_cast<unsigned char>(code);
        unsigned char key = typed;
        (this->*keyPress)(field, key);
        changed = changed || key != typed;
        if (key >= ' ' && key != 0x7f)
            kept += QChar(Cp1251Char(key));
    }
    return changed;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (KeyPressOf(watched) != nullptr) {
            const std::optional<std::string> codes = TypedChars(*static_cast<QKeyEvent*>(event));
            if (!codes)
                return false; // no character: the field acts on the key
            QString kept;
            bool changed = true; // a filter that fails drops the key
            HandleEvent([&] { changed = FilterChars(watched, *codes, kept); });
            if (!changed && !codes->empty())
                return false; // the field takes the key as it came
            if (!kept.isEmpty())
                static_cast<QLineEdit*>(watched)->insert(kept);
            return true;
        }
        break;
    case QEvent::InputMethod:
        if (KeyPressOf(watched) != nullptr) {
            auto* input = static_cast<QInputMethodEvent*>(event);
            QString kept;
            bool changed = true;
            HandleEvent([&] { changed = FilterChars(watched, TypedChars(input->commitString()), kept); });
            if (changed)
                input->setCommitString(kept, input->replacementStart(), input->replacementLength());
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == Label7) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && Label7->rect().contains(mouse->position().toPoint()))
                HandleEvent([this] { Label7Click(Label7); });
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
