/*
 * Builds the window from the control table and serves as the form's view. The constructor's steps
 * depend on their order: the window enters itself in widgets_ first, the controls are then created
 * inside their parents, and naming, tab order and event routing look them up there. Afterwards the
 * form's calls come back through the FormView overrides, which convert between UTF-8 and QString
 * and pass system requests to the platform functions.
 */
#include "window/qt/MainWindow.h"

#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

#include "window/qt/Controls.h"
#include "window/qt/Events.h"
#include "window/qt/Platform.h"

namespace mergedemo {

// form_ receives this view before separator_ is set and while widgets_ holds only null pointers,
// so TForm1's constructor must not call back into it.
MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent)
    , form_(*this)
    , separator_(LocaleSeparator())
{
    SetUpWindow();
    CreateControls();
    NameForScreenReaders();
    SetTabOrder();
    RouteEvents();
    Widget(TabOrder().front())->setFocus();
}

void MainWindow::SetUpWindow()
{
    const ControlRow& window = RowOf(Control::Form1);
    setObjectName(Text(window.name));
    setWindowTitle(Text(window.caption));
    setFont(WindowFont());
    // The controls fill the client area, so the window keeps this size.
    setFixedSize(window.rect.width, window.rect.height);
    move(window.rect.left, window.rect.top);
    // Controls whose parent is Form1 find the window through this entry.
    widgets_[static_cast<std::size_t>(Control::Form1)] = this;
}

void MainWindow::CreateControls()
{
    // A parent's row has to come before the rows of its children: Widget would still give nullptr
    // for a later one, and the child would be created without a parent.
    for (const ControlRow& row : Controls()) {
        if (row.id != Control::Form1)
            widgets_[static_cast<std::size_t>(row.id)] = MakeControl(row, Widget(row.parent));
    }
}

void MainWindow::NameForScreenReaders()
{
    for (const ControlRow& row : Controls()) {
        QWidget* control = Widget(row.id);
        if (control == nullptr || control == this)
            continue;
        if (const std::string name = AccessibleName(row.id); !name.empty())
            control->setAccessibleName(Text(name));
        if (const std::string description = AccessibleDescription(row.id); !description.empty())
            control->setAccessibleDescription(Text(description));
    }
}

void MainWindow::SetTabOrder()
{
    // Neighbours are linked in pairs: for A, B, C the calls are (A, B) and (B, C). Each call
    // builds on the one before, so they must run from front to back.
    const std::span<const Control> order = TabOrder();
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(Widget(order[i - 1]), Widget(order[i]));
}

void MainWindow::RouteEvents()
{
    // The window owns the router as its QObject parent. Watch needs existing widgets, so this step
    // follows CreateControls.
    events_ = new ControlEvents(form_, *this, this);
    for (const ControlRow& row : Controls()) {
        if (QWidget* control = Widget(row.id); control != nullptr && control != this)
            events_->Watch(row.id, control);
    }
}

void MainWindow::changeEvent(QEvent* event)
{
    // Qt tells every window of a locale change the system announced.
    if (event->type() == QEvent::LocaleChange)
        OnLocaleChange();
    QWidget::changeEvent(event);
}

void MainWindow::OnLocaleChange()
{
    // Text already in the fields stays as it is; only later reads of the separator see the new
    // one.
    separator_ = LocaleSeparator();
}

QWidget* MainWindow::Widget(Control control) const
{
    return widgets_[static_cast<std::size_t>(control)];
}

QLineEdit* MainWindow::Field(Control field) const
{
    // The cast is unchecked, so field must name a row of kind Edit.
    return static_cast<QLineEdit*>(Widget(field));
}

QPlainTextEdit* MainWindow::Memo(Control memo) const
{
    return static_cast<QPlainTextEdit*>(Widget(memo));
}

std::string MainWindow::FieldText(Control field) const
{
    return Utf8(Field(field)->text());
}

void MainWindow::SetFieldText(Control field, std::string_view text)
{
    // setText would drop the selection and the undo history even for the
    // same text.
    const QString written = Text(text);
    if (Field(field)->text() != written)
        Field(field)->setText(written);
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

void MainWindow::ShowErrorBox(std::string_view text, std::string_view caption)
{
    mergedemo::ShowErrorBox(Text(text), Text(caption));
}

void MainWindow::OpenAddress(std::string_view address)
{
    mergedemo::OpenAddress(Text(address));
}

std::uint32_t MainWindow::ClockSeed()
{
    // The qualifier is needed: the plain name would find this member and call itself without end.
    return mergedemo::ClockSeed();
}

std::string MainWindow::ProgramFile() const
{
    return mergedemo::ProgramFile();
}

} // namespace mergedemo
