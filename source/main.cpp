// main.cpp -- tavlo: a colour-sequence memory game
//
// One thread, one framebuffer. The screen changes only by whole-picture
// copies (drawpic); every loop iteration ends with the end-of-frame checks.

#include "main.h"

#include "clib.h"
#include "console.h"
#include "pad.h"
#include "system.h"
#include "types.h"
#include "video.h"

#include "blanktext.h"
#include "starttext.h"
#include "tavlo.h"
#include "tavloblue.h"
#include "tavlogreen.h"
#include "tavlored.h"
#include "tavlotext.h"
#include "tavloyellow.h"
#include "youlost.h"
#include "youwin.h"

void (*reload)(void) = reinterpret_cast<void (*)(void)>(static_cast<uintptr_t>(0x80001800u));

static uint32_t *xfb = nullptr;
static GXRModeObj *rmode = nullptr;

// Game state.
char seq[15];
char color[4] = {'0', '1', '2', '3'};
int32_t seqnum;
// Index of the round's last step: 0 means a one-step round, and 15 is reached only on winning.
int32_t seqlevel;
int32_t userseqnum;
truth userinput;
truth correctinput;
truth ingame;

// Pictures and timings.
static constexpr int32_t board_x = 60, board_y = 60, board_rows = 336, board_words = 192;
static constexpr int32_t message_x = 96, message_y = 410, message_rows = 27, message_words = 120;
static constexpr int32_t blank_rows = 28;
static constexpr int32_t title_x = 93, title_y = 0, title_rows = 48, title_words = 120;

// This table and lit_board share color's order: index 2 is code '2', PAD_BUTTON_B and tavloblue.
static constexpr uint32_t button_for_pad[4] = {PAD_BUTTON_Y, PAD_BUTTON_X, PAD_BUTTON_B, PAD_BUTTON_A};
static const uint32_t *const lit_board[4] = {tavlored, tavlogreen, tavloblue, tavloyellow};

static constexpr int32_t rounds = 15;
static constexpr useconds_t lit_press = 500000;
static constexpr useconds_t round_pause = 500000;
static constexpr useconds_t win_flash = 100000;
static constexpr int32_t win_flashes = 10;
static constexpr useconds_t end_pause = 500000;
static constexpr useconds_t loss_pause = 1000000;
static constexpr useconds_t loss_message = 15000000;

// x and width count words of two pixels, so a 640-pixel row is 320 words, and y is shifted down 16
// rows. The board's first word, at 60, 60, lands at 76 * 320 + 60 = 24380. Nothing is clipped: the
// caller keeps the picture inside the framebuffer.
void drawpic(int32_t x, int32_t y, int32_t height, int32_t width, const uint32_t *data)
{
    if (width <= 0 || height <= 0)
        return;
    // Column by column: all rows of the leftmost column first.
    for (int32_t i = 0; i < width; i++)
        for (int32_t j = 0; j < height; j++)
            xfb[(y + j + 16) * 320 + (x + i)] = data[j * width + i];
}

void SetScreen(void)
{
    VIDEO_SetNextFramebuffer(xfb);
    VIDEO_Flush();
    VIDEO_WaitVSync();
}

static void draw_board(const uint32_t *picture)
{
    drawpic(board_x, board_y, board_rows, board_words, picture);
}

static void draw_message(const uint32_t *picture)
{
    drawpic(message_x, message_y, message_rows, message_words, picture);
}

static void clear_message(void)
{
    drawpic(message_x, message_y, blank_rows, message_words, blanktext);
}

// Light the pad whose colour code is seq[step], testing '0' to '3' in order.
static void draw_expected_pad(int32_t step)
{
    for (int32_t k = 0; k < 4; k++)
        if (seq[step] == '0' + k)
            draw_board(lit_board[k]);
}

void reset_cb(void)
{
    event = 2;
}

// Closes every round-loop iteration and every attract-mode frame.
static void end_of_frame(uint32_t button)
{
    // Reset is acted on here, not in the callback, so a press during loss_display waits for its
    // sleeps to end.
    if (event == 2) {
        puts("RESET!");
        reload();
    }
    if (button == PAD_BUTTON_START)
        reload();
    SetScreen();
}

void Initialise(void)
{
    VIDEO_Init();
    PAD_Init();

    switch (VIDEO_GetCurrentTvMode()) {
    case VI_PAL:
        rmode = &TVPal528IntDf;
        break;
    case VI_MPAL:
        rmode = &TVMpal480IntDf;
        break;
    default:
        rmode = &TVNtsc480IntDf;
        break;
    }

    // Draw through the uncached view, so every store reaches memory at once.
    xfb = reinterpret_cast<uint32_t *>(reinterpret_cast<uintptr_t>(SYS_AllocateFramebuffer(rmode)) + 0x40000000u);
    CON_Init(xfb, 20, 20, rmode->fbWidth, rmode->xfbHeight, rmode->fbWidth * 2);

    VIDEO_Configure(rmode);
    VIDEO_SetNextFramebuffer(xfb);
    VIDEO_SetBlack(FALSE);
    VIDEO_Flush();
    VIDEO_WaitVSync();
}

void restart_game(void)
{
    seqnum = 0;
    seqlevel = 0;
    userseqnum = 0;
    userinput = FALSE;
    correctinput = TRUE;
    ingame = TRUE;

    clear_message();
    draw_board(tavlo);

    // Seeded in whole seconds: two games started within the same second get the same sequence.
    srand(static_cast<unsigned>(time(NULL)));
    for (int32_t q = 0; q < rounds; q++) {
        char random_integer = static_cast<char>('0' + rand() % 4);
        seq[q] = random_integer;
    }
    // seq has no terminating null, so the precision of 15 is what stops the print.
    printf("Sequence is %.15s \n", seq);
}

// The attract mode: pads lit clockwise until a frame in which A was pressed.
void animate_tavlo(void)
{
    static const uint32_t *const clockwise[4] = {tavlored, tavlogreen, tavloyellow, tavloblue};

    draw_message(starttext);
    int32_t count = 0;
    int32_t multipler = 0;
    truth running;
    uint32_t button = 0;

    do {
        draw_board(clockwise[count]);
        count = (count + 1) % 4;
        running = TRUE;

        // Twenty polls a pad: 20 * 25 ms = 500 ms at first. multipler stops at 246, where a poll
        // sleeps 25000 - 24600 = 400 µs, so the delay never reaches zero.
        for (int32_t i = 0; i < 20; i++) {
            usleep(static_cast<useconds_t>(25000 - 100 * multipler));
            PAD_ScanPads();
            button = PAD_ButtonsDown(0);
            if (button == PAD_BUTTON_A) {
                running = FALSE;
                // Not a break: the remaining polls still run, so the pad keeps its full time
                // before the loop ends.
                continue;
            }
            // Speed step: up takes precedence; at the fastest pace the down
            // test still runs.
            bool up = PAD_StickY(0) > 18 || PAD_SubStickY(0) > 18;
            if (up && multipler <= 245) {
                multipler++;
                continue;
            }
            bool down = PAD_StickY(0) < -18 || PAD_SubStickY(0) < -18;
            if (down && multipler > 0)
                multipler--;
        }

        end_of_frame(button);
    } while (running == TRUE);
}

// One demonstration step: show seq[seqnum] for the round's step delay.
static void demonstration_step(void)
{
    // Slept twice a step, before the pad lights and while it is lit: 1 s each in the first round,
    // 300 ms in the fifteenth, where seqlevel is 14.
    const useconds_t d = static_cast<useconds_t>(1000000 - 50000 * seqlevel);

    usleep(d);
    for (int32_t k = 0; k < 4; k++)
        if (seq[seqnum] == color[k])
            draw_board(lit_board[k]);
    // After the last step the increment below turns -1 into 0, ready for the next round, and
    // userinput hands over to the player.
    if (seqnum == seqlevel) {
        userinput = TRUE;
        seqnum = -1;
    }
    usleep(d);
    // Unlit between steps, so the same colour twice in a row shows as two flashes.
    draw_board(tavlo);
    seqnum++;
}

static void win_display(void)
{
    draw_message(youwin);
    for (int32_t a = 0; a < win_flashes; a++) {
        draw_expected_pad(rounds - 1);
        usleep(win_flash);
        SetScreen();
        draw_board(tavlo);
        usleep(win_flash);
        SetScreen();
    }
    clear_message();
    usleep(end_pause);
    SetScreen();
    ingame = FALSE;
}

static void loss_display(void)
{
    usleep(loss_pause);
    // userseqnum still points at the missed step, so this lights the pad that was due.
    draw_expected_pad(userseqnum);
    draw_message(youlost);
    usleep(loss_message);
    SetScreen();
    draw_board(tavlo);
    clear_message();
    usleep(end_pause);
    SetScreen();
    ingame = FALSE;
}

static void complete_round(void)
{
    userseqnum = 0;
    seqlevel++;
    userinput = FALSE;
    usleep(round_pause);
    if (seqlevel == rounds)
        win_display();
}

// Judge one press: exactly one colour button, or nothing happens.
static void handle_press(uint32_t button)
{
    for (int32_t k = 0; k < 4; k++) {
        if (button != button_for_pad[k])
            continue;
        draw_board(lit_board[k]);
        // The verdict is acted on only after the pressed pad has been lit for half a second, right
        // or wrong.
        if (color[k] != seq[userseqnum])
            correctinput = FALSE;
        usleep(lit_press);
        draw_board(tavlo);

        // With seqlevel 2, right presses at steps 0 and 1 move on, and the one at step 2 completes
        // the round.
        if (correctinput == TRUE && userseqnum < seqlevel)
            userseqnum++;
        else if (correctinput == TRUE)
            complete_round();
        else
            loss_display();
        return;
    }
}

void game(void)
{
    for (;;) {
        // ingame starts at zero, so the program opens in attract mode; win_display and
        // loss_display come back to it by clearing ingame.
        while (ingame != TRUE) {
            animate_tavlo();
            restart_game();
        }

        PAD_ScanPads();
        uint32_t button = PAD_ButtonsDown(0);

        if (userinput == TRUE)
            handle_press(button);
        // Tested after the press: one that completes a round clears userinput, and demonstration
        // resumes in this same iteration.
        if (userinput == FALSE)
            demonstration_step();

        end_of_frame(button);
    }
}

int main(void)
{
    // Initialise comes first because xfb is null until then. The title is drawn only once: the
    // board begins at row 76, below the title's rows 16 to 63.
    Initialise();
    SYS_SetResetCallback(reset_cb);
    drawpic(title_x, title_y, title_rows, title_words, tavlotext);
    game();
    return 0;
}
