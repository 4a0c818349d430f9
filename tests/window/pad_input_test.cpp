// From keys and controller events to the samples the game's scans read.
#include "key_map.h"
#include "pad.h"
#include "console_clock.h"
#include "console_input.h"
#include "pad_input.h"

#include <gtest/gtest.h>

namespace {

// Follows input from SDL key codes, buttons and axis values to what the PAD calls return. The key
// map turns a key or button into a pad_control, pad_input gathers those into one sample at a time,
// and the console model hands the held sample to the scans at a field boundary. Taking a sample
// changes pad_input's state, since it uses up presses noted since the last one. The last test
// works on the console's shared clock and pad, so it steps on from the fields already passed.
TEST(KeyMap, KeysForTheControls)
{
    struct {
        SDL_Keycode key;
        pad_control control;
    } cases[] = {
        {SDLK_a, pad_control::a},          {SDLK_b, pad_control::b},
        {SDLK_x, pad_control::x},          {SDLK_y, pad_control::y},
        {SDLK_RETURN, pad_control::start}, {SDLK_KP_ENTER, pad_control::start},
        {SDLK_UP, pad_control::stick_up},  {SDLK_DOWN, pad_control::stick_down},
        {SDLK_r, pad_control::none},       {SDLK_SPACE, pad_control::none},
        {SDLK_LEFT, pad_control::none},
    };
    for (const auto &c : cases)
        EXPECT_EQ(control_for_key(c.key), c.control) << SDL_GetKeyName(c.key);
}

TEST(KeyMap, ResetAndFullScreenKeys)
{
    EXPECT_TRUE(is_reset_key(SDLK_r));
    EXPECT_TRUE(is_reset_key(SDLK_BACKSPACE));
    EXPECT_FALSE(is_reset_key(SDLK_RETURN));
    EXPECT_TRUE(is_quit_key(SDLK_ESCAPE));
    EXPECT_FALSE(is_quit_key(SDLK_RETURN));
    EXPECT_TRUE(is_fullscreen_key(SDLK_F11, KMOD_NONE));
    // Enter is also the start control, and control_for_key takes no modifiers, so Alt+Enter
    // answers to both lookups. Whoever handles the key has to ask about full screen as well.
    EXPECT_TRUE(is_fullscreen_key(SDLK_RETURN, KMOD_LALT));
    EXPECT_TRUE(is_fullscreen_key(SDLK_RETURN, KMOD_RALT));
    EXPECT_FALSE(is_fullscreen_key(SDLK_RETURN, KMOD_NONE));
    EXPECT_FALSE(is_fullscreen_key(SDLK_RETURN, KMOD_LCTRL));
    EXPECT_FALSE(is_fullscreen_key(SDLK_a, KMOD_LALT));
}

TEST(KeyMap, ControllerButtons)
{
    EXPECT_EQ(control_for_button(SDL_CONTROLLER_BUTTON_A), pad_control::a);
    EXPECT_EQ(control_for_button(SDL_CONTROLLER_BUTTON_B), pad_control::b);
    EXPECT_EQ(control_for_button(SDL_CONTROLLER_BUTTON_X), pad_control::x);
    EXPECT_EQ(control_for_button(SDL_CONTROLLER_BUTTON_Y), pad_control::y);
    EXPECT_EQ(control_for_button(SDL_CONTROLLER_BUTTON_START), pad_control::start);
    EXPECT_EQ(control_for_button(SDL_CONTROLLER_BUTTON_BACK), pad_control::none);
}

TEST(KeyMap, StickAxisUpPositiveOverTheWholeRange)
{
    // SDL's axis grows downwards and the pad's upwards, so the sign flips. The values fit -axis /
    // 256 rounded down: -4864 gives 19, -255 gives 0, and 32767 gives -127.99, so -128. For -32768
    // the result would be 128, which an int8_t cannot hold, so it stops at 127.
    struct {
        int16_t axis;
        int8_t y;
    } cases[] = {
        {0, 0}, {-32768, 127}, {32767, -128}, {-16384, 64}, {16384, -64}, {-256, 1}, {-255, 0}, {-4864, 19},
    };
    for (const auto &c : cases)
        EXPECT_EQ(stick_from_axis(c.axis), c.y) << c.axis;
}

TEST(PadInput, TapBetweenTwoSamplesIsHeldInOne)
{
    pad_input in;
    in.key(pad_control::a, true);
    in.key(pad_control::a, false);
    // The key is already up again, yet the press shows in one sample; otherwise a tap shorter than
    // a field would be lost.
    EXPECT_EQ(in.take_sample().buttons, PAD_BUTTON_A);
    EXPECT_EQ(in.take_sample().buttons, 0);
}

TEST(PadInput, HeldKeysAndButtonsJoin)
{
    pad_input in;
    in.key(pad_control::start, true);
    in.controller_button(pad_control::b, true);
    EXPECT_EQ(in.take_sample().buttons, PAD_BUTTON_START | PAD_BUTTON_B);
    EXPECT_EQ(in.take_sample().buttons, PAD_BUTTON_START | PAD_BUTTON_B);
    in.controller_button(pad_control::b, false);
    EXPECT_EQ(in.take_sample().buttons, PAD_BUTTON_START);
    in.release_keys(); // the window lost the keyboard
    EXPECT_EQ(in.take_sample().buttons, 0);
}

TEST(PadInput, ArrowKeysPushTheMainStickAllTheWay)
{
    pad_input in;
    in.controller_stick(false, 40);
    in.controller_stick(true, -90);
    // The cases share one pad_input, so each sets both keys anew. One arrow overrides the
    // controller's stick; both together cancel out and the controller's 40 counts again. The
    // substick stays at -90 throughout.
    struct {
        bool up, down;
        int8_t main;
    } cases[] = {{false, false, 40}, {true, false, 127}, {false, true, -128}, {true, true, 40}};
    for (const auto &c : cases) {
        in.key(pad_control::stick_up, c.up);
        in.key(pad_control::stick_down, c.down);
        const pad_sample s = in.take_sample();
        EXPECT_EQ(s.stick_y, c.main) << c.up << c.down;
        EXPECT_EQ(s.substick_y, -90);
        EXPECT_EQ(s.buttons, 0);
    }
}

TEST(PadInput, UnpluggedControllerHoldsNothing)
{
    pad_input in;
    in.controller_button(pad_control::x, true);
    in.controller_stick(false, 100);
    in.controller_stick(true, 100);
    // This sample uses up the fresh press of X, so that the next one shows just what is still held
    // after the release.
    in.take_sample();
    in.release_controller();
    const pad_sample s = in.take_sample();
    EXPECT_EQ(s.buttons, 0);
    EXPECT_EQ(s.stick_y, 0);
    EXPECT_EQ(s.substick_y, 0);
}

// The controller as the window sets it, sampled by the console model at
// each field boundary.
TEST(PadPort, ScansSeeEachFieldsSampleOnce)
{
    // The target is counted from the fields passed so far, so each call crosses exactly one more
    // boundary. The held sample has to be set before it, as the boundary is where it is picked up.
    auto next_field = [] { console::advance_to(console::field_boundary(static_cast<int64_t>(console::fields_passed()) + 1)); };
    pad_sample s;
    s.buttons = PAD_BUTTON_A;
    console::pad0().held = s;
    next_field();
    PAD_ScanPads();
    EXPECT_EQ(PAD_ButtonsDown(0), PAD_BUTTON_A);
    EXPECT_EQ(PAD_ButtonsDown(1), 0);
    PAD_ScanPads(); // no fresh sample: the previous scan's result again
    EXPECT_EQ(PAD_ButtonsDown(0), PAD_BUTTON_A);
    s.stick_y = -30;
    console::pad0().held = s;
    next_field();
    PAD_ScanPads();
    // A is still held, but it was down in the previous scan's sample too, so it is no longer a new
    // press. The stick is a level and shows its present value.
    EXPECT_EQ(PAD_ButtonsDown(0), 0);
    EXPECT_EQ(PAD_StickY(0), -30);
}

} // namespace
