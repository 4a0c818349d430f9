// The loss display's countdown follows the game's sleeps on console time.
#include "loss_countdown.h"

#include <gtest/gtest.h>

namespace {

// A loss as the game plays it: "You Lost!" and its sleep, a field wait,
// the cleared line and its sleep, a field wait, the attract mode's message
// and its first sleep, at whose end the controller is read.
constexpr int64_t lost_at = 40'000'000, field = 16'683;
constexpr int64_t cleared_at = lost_at + 15'000'000 + field, attract_at = cleared_at + 500'000 + field;
constexpr int64_t reads_at = attract_at + 25'000;

TEST(loss_countdown, runs_from_the_loss_to_the_attract_modes_first_read)
{
    loss_countdown c;
    c.slept(lost_at - 1'000'000, 1'000'000, "blanktext");
    EXPECT_EQ(c.remaining(lost_at - 1), -1) << "the pause before the message is no loss yet";
    c.slept(lost_at, 15'000'000, "youlost");
    struct at {
        int64_t t, left;
        int seconds;
    };
    for (const at &a : {at{lost_at, 15'000'000, 15}, at{lost_at + 1, 14'999'999, 15}, at{lost_at + 1'000'000, 14'000'000, 14},
                        at{lost_at + 14'000'001, 999'999, 1}, at{lost_at + 15'000'000, 0, 1}})
        EXPECT_TRUE(c.remaining(a.t) == a.left && c.seconds(a.t) == a.seconds) << "at " << a.t;
    c.slept(cleared_at, 500'000, "blanktext");
    EXPECT_EQ(c.remaining(cleared_at), 500'000);
    EXPECT_EQ(c.seconds(cleared_at), 1);
    c.slept(attract_at, 25'000, "starttext");
    EXPECT_EQ(c.remaining(attract_at), 25'000);
    EXPECT_EQ(c.remaining(reads_at - 1), 1);
    EXPECT_EQ(c.remaining(reads_at), -1);
    EXPECT_EQ(c.seconds(reads_at), 0);
    c.slept(reads_at, 25'000, "starttext");
    EXPECT_EQ(c.remaining(reads_at), -1);
}

TEST(loss_countdown, nothing_but_a_loss_starts_it)
{
    struct sleep {
        uint32_t us;
        const char *message;
    };
    const sleep games[][3] = {{{25'000, "starttext"}, {25'000, "starttext"}, {25'000, "starttext"}},
                              {{100'000, "youwin"}, {100'000, "youwin"}, {500'000, "blanktext"}},
                              {{1'000'000, "blanktext"}, {500'000, "other"}, {25'000, "starttext"}}};
    for (const auto &game : games) {
        loss_countdown c;
        int64_t t = 0;
        for (const sleep &s : game) {
            c.slept(t, s.us, s.message);
            EXPECT_EQ(c.remaining(t), -1) << s.message;
            t += s.us;
        }
    }
}

} // namespace
