#include "window/web/MainWindow.h"

#include "window/ErrorDisplay.h"
#include "window/web/Controls.h"
#include "window/web/Platform.h"

namespace mergedemo::web {

namespace {

int Id(Control control)
{
    return static_cast<int>(control);
}

} // namespace

// What the page calls back for, run as a handler is: an error it ends with
// reaches the error display.
template <void (MainWindow::*Call)()>
void MainWindow::Handled(void* data)
{
    auto* window = static_cast<MainWindow*>(data);
    HandleEvent(*window, [&] { (window->*Call)(); });
}

MainWindow::MainWindow()
    : form_(*this), events_(form_, *this)
{
    BindControls();
    RouteEvents();
    MarkReady(Id(Control::Form1));
    // Read in the first idle time, unless a key or a click asks for it
    // first.
    AfterStart(Handled<&MainWindow::ReadSeparator>, this);
}

void MainWindow::BindControls()
{
    for (const ControlRow& row : Controls()) {
        if (row.kind != ControlKind::Manifest)
            BindElement(Id(row.id), row.name);
        // The link shows its address as the browser resolves it.
        if (row.role == Role::Link)
            HandleEvent(*this, [&] { SetText(Id(row.id), AbsoluteAddress(row.caption)); });
    }
}

void MainWindow::RouteEvents()
{
    for (const ControlRow& row : Controls())
        events_.Watch(row.id);
    ReplayEarlyInput(&events_);
    ListenToLanguage(Handled<&MainWindow::OnLocaleChange>, this);
}

void MainWindow::ReadSeparator()
{
    DecimalSeparator();
}

void MainWindow::OnLocaleChange()
{
    separator_.reset();
    DecimalSeparator();
}

char MainWindow::DecimalSeparator() const
{
    if (!separator_) {
        // Where the browser cannot say, its fault is shown once and the
        // point stands.
        separator_ = '.';
        separator_ = LocaleSeparator();
    }
    return *separator_;
}

std::string MainWindow::FieldText(Control field) const
{
    return Value(Id(field));
}

void MainWindow::SetFieldText(Control field, std::string_view text)
{
    // Writing the same value would leave the selection as it is too, but
    // the page need not be touched at all.
    if (Value(Id(field)) != text)
        SetValue(Id(field), text);
}

void MainWindow::SetMemoLine(Control memo, std::string_view line)
{
    SetValue(Id(memo), line);
}

void MainWindow::ClearMemo(Control memo)
{
    SetValue(Id(memo), "");
}

void MainWindow::ShowMessage(std::string_view text, std::string_view caption)
{
    ShowMessageBox(Id(Control::Form1), text, caption);
}

void MainWindow::ShowErrorBox(std::string_view text, std::string_view caption)
{
    web::ShowErrorBox(text, caption);
}

void MainWindow::OpenAddress(std::string_view address)
{
    web::OpenAddress(address);
}

std::uint32_t MainWindow::ClockSeed()
{
    return web::ClockSeed();
}

std::string MainWindow::ProgramFile() const
{
    return web::ProgramFile();
}

} // namespace mergedemo::web
