// score.cpp -- the shared scoreboard, fed and shown in the page
#include "score.h"

#include "scoreboard.h"

extern "C" {
int tavlo_kept_best(void);
void tavlo_score(int round, int best, const char *title);
}

namespace {

// Made at the first feed: the page's kept best is read by then.
scoreboard &board()
{
    static scoreboard b(tavlo_kept_best());
    return b;
}

void show()
{
    if (!board().take_changed())
        return;
    char title[64];
    board().title(title, sizeof title);
    tavlo_score(board().round(), board().best(), title);
}

} // namespace

namespace score {

void heard(sound_cue cue)
{
    board().heard(cue);
    show();
}

void printed(const char *text, size_t length)
{
    board().printed(text, length);
    show();
}

} // namespace score
