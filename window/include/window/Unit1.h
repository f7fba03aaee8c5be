// The program's one window, Form1: two groups of parameters that each show a
// progression, the merge of both, the random run, the clear button and the
// link. It owns the three arrays, all zero at start, and reaches its
// controls only through the FormView of the window that shows it.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "logic/Arrays.h"
#include "window/Controls.h"

namespace mergedemo {

class FormView;
struct RandomGroup;

class TForm1 {
public:
    explicit TForm1(FormView& view);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // The buttons' and the link's clicks. The random run calls the other
    // three directly, so an error in one of them ends the random run too:
    // errors are not caught here but by the window that called in.
    void Button1Click(Control sender); // show the first array
    void Button2Click(Control sender); // show the second array
    void Button3Click(Control sender); // merge both into Memo3
    void Button4Click(Control sender); // random run
    void Button5Click(Control sender); // clear fields and results
    void Label7Click(Control sender);  // open the link: the method's page, on the
                                       // progressions shown once both are (LessonLink.h)

    // The key filters: Key is the Windows-1251 code of a character typed into
    // the field; set to 0, the field never receives it.
    void Edit1KeyPress(Control sender, unsigned char& Key);
    void Edit2KeyPress(Control sender, unsigned char& Key);
    void Edit3KeyPress(Control sender, unsigned char& Key);
    void Edit4KeyPress(Control sender, unsigned char& Key);
    void Edit5KeyPress(Control sender, unsigned char& Key);
    void Edit6KeyPress(Control sender, unsigned char& Key);

    // How a window routes its events: a click on control runs its OnClick
    // handler, if it has one; a character typed into control runs its key
    // filter. KeyPress returns false for a control without one.
    void Click(Control control);
    bool KeyPress(Control control, unsigned char& key);

    InputArray FirstArray;
    InputArray SecondArray;
    mergedemo::MergedArray MergedArray;

private:
    void ShowGroup(InputArray& array, const GroupControls& group, std::optional<std::string>& shown);
    void FillGroup(InputArray& array, const GroupControls& group, const RandomGroup& draws);

    FormView& view_;
    // Each group's three texts as the link's fragment names them
    // (GroupFragment), while its memo shows the progression they made.
    std::array<std::optional<std::string>, 2> shown_;
};

} // namespace mergedemo
