// The controller scan rules shared by every target.
#include "pad_scan.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace {

// One scan and what it must report. A serial equal to the one before means that no new sample has
// arrived.
struct step {
    uint64_t serial;  // the latest sample's serial at this scan
    uint16_t buttons; // held at that sample
    int8_t stick;
    uint16_t down;    // expected newly-down mask
    int8_t stick_seen;
};

struct scan_case {
    const char *what;
    std::vector<step> steps;
};

class pad_scan_rules : public testing::TestWithParam<scan_case> {};

TEST_P(pad_scan_rules, report_what_went_down_between_scans)
{
    // One scanner goes through all the steps of a case, because each result depends on the scans
    // before it. The counter n only tells which scan failed.
    pad_scanner scanner;
    int n = 0;
    for (const step &s : GetParam().steps) {
        scanner.scan(s.serial, pad_sample{s.buttons, s.stick, 0});
        EXPECT_EQ(scanner.down(), s.down) << GetParam().what << ", scan " << n;
        EXPECT_EQ(scanner.stick_y(), s.stick_seen) << GetParam().what << ", scan " << n;
        n++;
    }
}

// Each button is one bit, so masks combine: A and B together are 0x0300.
constexpr uint16_t A = 0x0100, B = 0x0200, Start = 0x1000;

// With serial 2 repeated, the values passed in are ignored and A with stick 40 is reported again.
// When serial 3 then brings B, it is compared with the A of sample 2 and not with the ignored B,
// so B counts as down. The last case starts at serial 0, so a new scanner must not take 0 as
// already seen.
INSTANTIATE_TEST_SUITE_P(
    cases, pad_scan_rules,
    testing::Values(
        scan_case{"a press counts once while held", {{1, 0, 0, 0, 0}, {2, A, 0, A, 0}, {3, A, 0, 0, 0}, {4, A, 0, 0, 0}}},
        scan_case{"the same button again needs a scan that saw it up", {{1, A, 0, A, 0}, {2, 0, 0, 0, 0}, {3, A, 0, A, 0}}},
        scan_case{"up and down between two scans is lost", {{1, 0, 0, 0, 0}, {9, 0, 0, 0, 0}}},
        scan_case{"two buttons at one scan", {{1, 0, 0, 0, 0}, {2, A | B, 0, A | B, 0}, {3, A | B | Start, 0, Start, 0}}},
        scan_case{"no fresh sample: the previous scan's result again, newly down included",
                  {{1, 0, 0, 0, 0}, {2, A, 40, A, 40}, {2, B, -9, A, 40}, {2, 0, 0, A, 40}, {3, B, -9, B, -9}}},
        scan_case{"a held button is new again only after a fresh sample saw it up",
                  {{1, A, 0, A, 0}, {2, A, 0, 0, 0}, {2, A, 0, 0, 0}, {3, 0, 0, 0, 0}, {3, A, 0, 0, 0}, {4, A, 0, A, 0}}},
        scan_case{"unplugged reads zeros", {{1, A, 100, A, 100}, {2, 0, 0, 0, 0}, {3, A, 0, A, 0}}},
        scan_case{"held at the first scan counts as down", {{0, B, 0, B, 0}}}),
    named_by_what());

} // namespace
