#include "MainWindow.h"

#include "Controls.h"
#include "Platform.h"
#include "window/ErrorDisplay.h"

namespace mergedemo::web {

namespace {

int Id(Control control)
{
    return static_cast<int>(control);
}

} // namespace

char SeparatorOf(std::string_view decimalPoint)
{
    if (decimalPoint.size() == 1 && static_cast<unsigned char>(decimalPoint[0]) < 0x80)
        return decimalPoint[0];
    return '.';
}

MainWindow::MainWindow()
    : form_(*this)
{
    const ControlRow& window = RowOf(Control::Form1);
    SetTitle(window.caption);
    CreateControls();
    NameForScreenReaders();
    RouteEvents();
    FitToScreen(Id(window.id), window.rect.left, window.rect.top, window.rect.width, window.rect.height);
    Focus(Id(TabOrder().front()));
    // The browser's first look at a language's number format takes it tens
    // of milliseconds: done once the form is on the screen, unless a key
    // or a click asks for the separator first.
    AfterStart([](void* window) { static_cast<MainWindow*>(window)->DecimalSeparator(); }, this);
}

char MainWindow::DecimalSeparator() const
{
    if (!separator_)
        separator_ = SeparatorOf(LanguageDecimalPoint());
    return *separator_;
}

void MainWindow::CreateControls()
{
    for (const ControlRow& row : Controls())
        MakeControl(row);
}

void MainWindow::NameForScreenReaders()
{
    // A label is named by the text it shows; the window by its caption.
    for (const ControlRow& row : Controls()) {
        if (row.kind == ControlKind::Label || row.kind == ControlKind::Manifest)
            continue;
        if (const std::string name = AccessibleName(row.id); !name.empty())
            SetAttribute(Id(row.id), "aria-label", name);
        if (const std::string description = AccessibleDescription(row.id); !description.empty())
            SetAttribute(Id(row.id), "aria-description", description);
    }
}

void MainWindow::RouteEvents()
{
    RouteEventsTo(this);
    for (const ControlRow& row : Controls()) {
        if (row.kind != ControlKind::Form && row.kind != ControlKind::Manifest)
            Watch(row);
    }
    ListenToLanguage();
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
    ShowBox(caption, text, "information", Id(Control::Form1));
}

void MainWindow::ShowErrorBox(std::string_view text, std::string_view caption)
{
    ShowBox(caption, text, "stop", -1);
}

void MainWindow::OpenAddress(std::string_view address)
{
    OpenInNewTab(address);
}

std::uint32_t MainWindow::ClockSeed()
{
    // The low 32 bits of the microseconds.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ClockMicroseconds()));
}

std::string MainWindow::ProgramFile() const
{
    return ModuleFile();
}

void MainWindow::Clicked(Control control)
{
    HandleEvent(*this, [&] { form_.Click(control); });
}

bool MainWindow::Filter(Control control, unsigned char& key)
{
    bool filtered = false;
    const unsigned char typed = key;
    key = 0; // a filter that fails drops the key
    HandleEvent(*this, [&] {
        unsigned char passed = typed;
        filtered = form_.KeyPress(control, passed);
        key = passed;
    });
    return filtered;
}

void MainWindow::LanguageChanged()
{
    separator_ = SeparatorOf(LanguageDecimalPoint());
}

} // namespace mergedemo::web
