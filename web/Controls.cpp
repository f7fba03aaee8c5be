/*
 * Turns one row of the control table into a page element: choose tag and class by kind, create,
 * place, then fill in attributes and text. The order matters because placing and filling address
 * the element by the number it was created under. Nothing is kept between calls.
 */
#include "Controls.h"

#include "Platform.h"
#include "window/Controls.h"

namespace mergedemo::web {

namespace {

struct Element {
    const char* tag;
    const char* className;
};

// A null tag means the kind has no element, and MakeControl stops there; a kind without a case
// ends the same way.
Element ElementOf(const ControlRow& row)
{
    switch (row.kind) {
    case ControlKind::Form: return {"main", "form"};
    case ControlKind::Label: return {"span", row.role == Role::Link ? "label link" : "label"};
    case ControlKind::Edit: return {"input", "edit"};
    case ControlKind::Button: return {"button", "button"};
    case ControlKind::Memo: return {"textarea", "memo"};
    case ControlKind::GroupBox: return {"div", "group"};
    case ControlKind::Panel: return {"div", "panel"};
    case ControlKind::StatusBar: return {"div", "statusbar"};
    case ControlKind::Manifest: break;
    }
    return {nullptr, nullptr};
}

void SetUp(const ControlRow& row, int id)
{
    switch (row.kind) {
    case ControlKind::Label:
        if (row.role == Role::Link) {
            SetAttribute(id, "role", "link");
            SetText(id, AbsoluteAddress(row.caption));
        } else {
            SetText(id, row.caption);
        }
        break;
    case ControlKind::Edit:
        SetAttribute(id, "type", "text");
        // Phones show a keyboard of digits, with the separator where the
        // field takes one.
        SetAttribute(id, "inputmode", row.role == Role::Count ? "numeric" : "decimal");
        SetAttribute(id, "autocomplete", "off");
        SetAttribute(id, "autocapitalize", "off");
        SetAttribute(id, "spellcheck", "false");
        SetValue(id, row.caption);
        break;
    case ControlKind::Button:
        SetAttribute(id, "type", "button");
        SetText(id, row.caption);
        break;
    case ControlKind::Memo:
        // A boolean attribute: its presence turns it on, so an empty value is enough.
        SetAttribute(id, "readonly", "");
        SetAttribute(id, "wrap", "off");
        SetAttribute(id, "rows", "1");
        SetAttribute(id, "spellcheck", "false");
        SetValue(id, row.caption);
        break;
    case ControlKind::GroupBox:
        SetAttribute(id, "role", "group");
        SetCaption(id, row.caption);
        break;
    case ControlKind::StatusBar:
        SetAttribute(id, "role", "status");
        break;
    case ControlKind::Form:
    case ControlKind::Panel:
    case ControlKind::Manifest:
        break;
    }
}

} // namespace

// A negative tab keeps a row out of the focus. With tab 0 a field gives true, but a group box or
// panel still gives false.
bool TakesFocus(const ControlRow& row)
{
    const bool container = row.kind == ControlKind::GroupBox || row.kind == ControlKind::Panel;
    return row.tab >= 0 && !container;
}

bool MakeControl(const ControlRow& row)
{
    const Element element = ElementOf(row);
    if (element.tag == nullptr)
        return false;
    const int id = static_cast<int>(row.id);
    // The form is the root: its row's parent is not read, and -1 stands for none.
    const int parent = row.id == Control::Form1 ? -1 : static_cast<int>(row.parent);
    MakeElement(id, row.name, element.tag, parent, element.className);
    // The form's own place is left to MainWindow's constructor, which hands its rect to
    // FitToScreen.
    if (row.id != Control::Form1)
        PlaceElement(id, row.rect.left, row.rect.top, row.rect.width, row.rect.height);
    SetUp(row, id);
    return true;
}

} // namespace mergedemo::web
