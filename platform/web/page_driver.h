// page_driver.h -- the page as the console model's driver
//
// At each field boundary the game waits, handed back to the browser, for
// the boundary's real moment: one timer a field, and between two of them
// the game runs ahead on console time, up to the next boundary. Then the
// canvas shows the picture, the audio output takes up what is heard, and
// the field's input is given: the page's controller and Reset, or none
// when a script gives the input. The first picture goes on the canvas as
// soon as the program has drawn it, without waiting for its field's moment.
#pragma once
#include "console_driver.h"

class page_driver final : public console::driver {
public:
    explicit page_driver(bool live_input) : live_input_(live_input) {}
    void field(int64_t k) override;
    // The last picture stays, and the page says the game has ended.
    [[noreturn]] void ended(const std::string &how) override;

private:
    bool live_input_;
    bool pictured_ = false;
};
