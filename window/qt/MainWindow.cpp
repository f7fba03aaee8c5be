#include "MainWindow.h"

#include <limits>
#include <optional>

#include <QEvent>
#include <QFrame>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

#include "window/CodePage.h"
#include "DecimalSeparator.h"
#include "ErrorDisplay.h"
#include "GroupBox.h"
#include "KeyPress.h"
#include "Panel.h"
#include "Platform.h"

using namespace Qt::StringLiterals;

namespace mergedemo {

namespace {

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect Geometry(const Rect& rect)
{
    return {rect.left, rect.top, rect.width, rect.height};
}

// MS Sans Serif of 11 pixels where the system has it, else a sans serif of
// about its width that has Cyrillic.
QFont WindowFont()
{
    QFont font;
    font.setFamilies({Text(kFontFace), u"Liberation Sans"_s});
    font.setPixelSize(-kFontHeight);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QWidget* MakeControl(const ControlSpec& spec, QWidget* parent)
{
    const QString caption = Text(spec.caption);
    switch (spec.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setText(caption);
        return label;
    }
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(parent);
        edit->setMaxLength(std::numeric_limits<int>::max()); // no limit of its own
        edit->setText(caption);
        return edit;
    }
    case ControlKind::Button: {
        auto* button = new QPushButton(caption, parent);
        // Outside a dialog only an auto-default button takes Enter; so Enter
        // clicks the focused button, as Space does.
        button->setAutoDefault(true);
        return button;
    }
    case ControlKind::Memo: {
        // One line that is never wrapped and scrolls sideways; read-only, yet
        // the line can be selected and copied with mouse and keyboard.
        auto* memo = new QPlainTextEdit(parent);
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
    case ControlKind::GroupBox:
        return new GroupBox(caption, parent);
    case ControlKind::Panel:
        return new Panel(parent);
    case ControlKind::StatusBar: {
        auto* bar = new QStatusBar(parent);
        bar->setSizeGripEnabled(true);
        return bar;
    }
    case ControlKind::Form:
    case ControlKind::Manifest:
        // The request for the system's visual style has nothing to do here:
        // Qt draws every control in the platform's own style.
        break;
    }
    return nullptr;
}

// "Первый массив: Размерность" for the field beside "Размерность: " in the
// group " Первый массив ".
QString FieldName(Control group, Control label)
{
    QString name = Text(SpecOf(label).caption).trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    return Text(SpecOf(group).caption).trimmed() + u": "_s + name;
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent)
    , form_(*this)
{
    const ControlSpec& window = SpecOf(Control::Form1);
    setObjectName(Text(window.name));
    setWindowTitle(Text(window.caption));
    setFont(WindowFont());
    // The controls fill the client area, so the window keeps this size.
    setFixedSize(window.rect.width, window.rect.height);
    move(window.rect.left, window.rect.top);

    widgets_[static_cast<std::size_t>(Control::Form1)] = this;
    for (const ControlSpec& spec : Controls()) {
        QWidget* control = spec.id == Control::Form1 ? nullptr : MakeControl(spec, Widget(spec.parent));
        if (control == nullptr)
            continue;
        control->setObjectName(Text(spec.name));
        control->setGeometry(Geometry(spec.rect));
        if (spec.tab < 0)
            control->setFocusPolicy(Qt::NoFocus);
        widgets_[static_cast<std::size_t>(spec.id)] = control;
    }

    QWidget* link = Widget(Control::Label7);
    QPalette linkPalette = link->palette();
    linkPalette.setColor(QPalette::WindowText, Qt::blue);
    link->setPalette(linkPalette);
    link->setCursor(Qt::PointingHandCursor);
    link->installEventFilter(this);

    // A screen reader names each field by its group and label, the memos by
    // what they hold; the two groups' buttons differ only by their group.
    using enum Control;
    const std::pair<Control, QString> names[] = {
        {Edit1, FieldName(GroupBox1, Label1)}, {Edit2, FieldName(GroupBox1, Label2)},
        {Edit3, FieldName(GroupBox1, Label3)}, {Edit4, FieldName(GroupBox2, Label4)},
        {Edit5, FieldName(GroupBox2, Label5)}, {Edit6, FieldName(GroupBox2, Label6)},
        {Memo1, Text(SpecOf(GroupBox1).caption).trimmed() + u": результат"_s},
        {Memo2, Text(SpecOf(GroupBox2).caption).trimmed() + u": результат"_s},
        {Memo3, u"Общий массив: результат"_s},
    };
    for (const auto& [control, name] : names)
        Widget(control)->setAccessibleName(name);
    Widget(Button1)->setAccessibleDescription(Text(SpecOf(GroupBox1).caption).trimmed());
    Widget(Button2)->setAccessibleDescription(Text(SpecOf(GroupBox2).caption).trimmed());

    const std::span<const Control> order = TabOrder();
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(Widget(order[i - 1]), Widget(order[i]));
    Widget(order.front())->setFocus();

    for (const ControlSpec& spec : Controls()) {
        if (spec.kind == ControlKind::Button) {
            connect(static_cast<QPushButton*>(Widget(spec.id)), &QPushButton::clicked, this,
                    [this, id = spec.id] { HandleEvent([this, id] { form_.Click(id); }); });
        } else if (spec.kind == ControlKind::Edit) {
            Widget(spec.id)->installEventFilter(this);
        }
    }
}

QWidget* MainWindow::Widget(Control control) const
{
    return widgets_[static_cast<std::size_t>(control)];
}

std::string MainWindow::FieldText(Control field) const
{
    return Field(field)->text().toStdString();
}

void MainWindow::SetFieldText(Control field, std::string_view text)
{
    Field(field)->setText(Text(text));
}

void MainWindow::SetMemoLine(Control memo, std::string_view line)
{
    Memo(memo)->setPlainText(Text(line));
}

void MainWindow::ClearMemo(Control memo)
{
    Memo(memo)->clear();
}

void MainWindow::ShowMessage(std::string_view text, std::string_view caption)
{
    ShowMessageBox(this, Text(text), Text(caption));
}

void MainWindow::OpenAddress(std::string_view address)
{
    ShellOpen(Text(address));
}

char MainWindow::DecimalSeparator() const
{
    return mergedemo::DecimalSeparator();
}

std::uint32_t MainWindow::ClockSeed()
{
    return mergedemo::ClockSeed();
}

Control MainWindow::ControlOf(const QObject* watched) const
{
    for (std::size_t i = 1; i < widgets_.size(); ++i) {
        if (widgets_[i] == watched)
            return static_cast<Control>(i);
    }
    return Control::Form1;
}

QLineEdit* MainWindow::Field(Control field) const
{
    return static_cast<QLineEdit*>(Widget(field));
}

QPlainTextEdit* MainWindow::Memo(Control memo) const
{
    return static_cast<QPlainTextEdit*>(Widget(memo));
}

bool MainWindow::FilterChars(Control field, const std::string& codes, QString& kept)
{
    bool changed = false;
    for (const char code : codes) {
        const auto typed = static_cast<unsigned char>(code);
        unsigned char key = typed;
        form_.KeyPress(field, key);
        changed = changed || key != typed;
        if (key >= ' ' && key != 0x7f)
            kept += QChar(Cp1251Char(key));
    }
    return changed;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const Control control = ControlOf(watched);
    const bool field = control != Control::Form1 && SpecOf(control).kind == ControlKind::Edit;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (field) {
            const std::optional<std::string> codes = TypedChars(*static_cast<QKeyEvent*>(event));
            if (!codes)
                return false; // no character: the field acts on the key
            QString kept;
            bool changed = true; // a filter that fails drops the key
            HandleEvent([&] { changed = FilterChars(control, *codes, kept); });
            if (!changed && !codes->empty())
                return false; // the field takes the key as it came
            if (!kept.isEmpty())
                static_cast<QLineEdit*>(watched)->insert(kept);
            return true;
        }
        break;
    case QEvent::InputMethod:
        if (field) {
            auto* input = static_cast<QInputMethodEvent*>(event);
            QString kept;
            bool changed = true;
            HandleEvent([&] { changed = FilterChars(control, TypedChars(input->commitString()), kept); });
            if (changed)
                input->setCommitString(kept, input->replacementStart(), input->replacementLength());
        }
        break;
    case QEvent::MouseButtonRelease:
        if (control == Control::Label7) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            auto* label = static_cast<QWidget*>(watched);
            if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint()))
                HandleEvent([this] { form_.Click(Control::Label7); });
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace mergedemo
