// While a page read waits for the engine, the user's input must not reach
// the program: a click on the start control or a menu command that ran
// inside a read would run a whole command (a message box, a merge) in the
// middle of the read, with the read's caller stopped beneath it. A hold keeps
// every input event of the display (pointer, keys, scrolling, touch) in
// arrival order and delivers them, in that order, once the last hold has
// ended. Everything else (paint, resize, focus, the window's close button,
// the engine's own events) goes on meanwhile.
#pragma once

namespace sorvane::wx {

class InputHold {
public:
    InputHold();
    ~InputHold();
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    static bool active();
};

} // namespace sorvane::wx
