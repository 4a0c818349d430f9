// tavlo_script_table.cpp -- a script resolved into the console image's
// script table (script_table.h)
//
// The console image cannot read files: the harness places this table in its
// memory before it starts. What goes in is what tavlo-sim would play for the
// same script and --tv: its power-on settings and run limit as tavlo-sim's
// own option rules give them, and its input in the order it applies.
#include "crc32.h"
#include "options.h"
#include "output_file.h"
#include "script_table.h"
#include "sim.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char *const usage = "Usage: tavlo-script-table --script FILE [--tv MODE] --out TABLE\n"
                          "Writes the script table that the console image reads at power-on: the TV\n"
                          "format, the calendar time at start and the run's time limit as tavlo-sim\n"
                          "sets them for the same --script and --tv, then the script's input in the\n"
                          "order it applies. TABLE is written whole or not at all. A bad option or\n"
                          "script line is reported with its place; the status is then 2.\n";

void put32(std::vector<uint8_t> &b, uint32_t v)
{
    for (int k = 0; k < 4; k++)
        b.push_back(static_cast<uint8_t>(v >> (24 - 8 * k)));
}

void put64(std::vector<uint8_t> &b, int64_t v)
{
    put32(b, static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
    put32(b, static_cast<uint32_t>(v));
}

// The table's number for an event's kind; false for what the table has no
// place for (a driver's moment).
bool table_kind(console::timed_event::kind_t kind, uint32_t &out)
{
    using e = console::timed_event;
    switch (kind) {
    case e::buttons_down: out = script_table::buttons_down; return true;
    case e::buttons_up: out = script_table::buttons_up; return true;
    case e::stick_main: out = script_table::stick_main; return true;
    case e::stick_sub: out = script_table::stick_sub; return true;
    case e::reset: out = script_table::reset; return true;
    case e::unplug: out = script_table::unplug; return true;
    case e::plug: out = script_table::plug; return true;
    case e::end: out = script_table::end; return true;
    case e::snapshot: return false;
    }
    return false;
}

std::vector<uint8_t> table_bytes(const sim::settings &s, const console::settings &machine)
{
    // In the order the console clock applies them: by time, those of one
    // moment as given.
    std::vector<console::timed_event> events = s.events;
    std::stable_sort(events.begin(), events.end(),
                     [](const console::timed_event &a, const console::timed_event &b) { return a.at < b.at; });
    std::vector<uint8_t> records;
    uint32_t count = 0;
    for (const console::timed_event &e : events) {
        uint32_t kind = 0;
        if (!table_kind(e.kind, kind))
            continue;
        put64(records, e.at);
        put32(records, kind);
        put32(records, static_cast<uint32_t>(e.value));
        count++;
    }
    std::vector<uint8_t> table;
    put32(table, script_table::magic);
    put32(table, script_table::version);
    put32(table, count);
    put32(table, machine.tv_mode);
    put64(table, machine.clock_epoch);
    put64(table, machine.clock_fraction_us);
    put64(table, s.until);
    put32(table, crc32::update(0, records.data(), records.size()));
    put32(table, 0);
    table.insert(table.end(), records.begin(), records.end());
    return table;
}

int refuse(const std::string &message)
{
    fprintf(stderr, "tavlo-script-table: %s\nTry 'tavlo-script-table --help'.\n", message.c_str());
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // --script and --tv go to tavlo-sim's own option rules, as given.
    std::vector<char *> sim_args{argv[0]};
    std::string out;
    bool script_given = false;
    for (int k = 1; k < argc; k++) {
        const std::string opt = argv[k];
        if (opt == "--help" || opt == "-h") {
            fputs(usage, stdout);
            return 0;
        }
        if (opt != "--script" && opt != "--tv" && opt != "--out")
            return refuse(opt.rfind("-", 0) == 0 ? "unknown option '" + opt + "'" : "unknown argument '" + opt + "'");
        if (k + 1 >= argc)
            return refuse(opt + " needs a value");
        if (opt == "--out") {
            out = argv[++k];
            continue;
        }
        if (opt == "--script") {
            if (script_given)
                return refuse("one --script only");
            script_given = true;
        }
        sim_args.push_back(argv[k]);
        sim_args.push_back(argv[++k]);
    }
    if (!script_given)
        return refuse("--script FILE is needed");
    if (out.empty())
        return refuse("--out TABLE is needed");
    std::string error;
    bool help = false;
    if (!options::parse(static_cast<int>(sim_args.size()), sim_args.data(), error, help))
        return refuse(error);
    for (const std::string &warning : sim::config().warnings)
        fprintf(stderr, "tavlo-script-table: %s\n", warning.c_str());
    const std::vector<uint8_t> table = table_bytes(sim::config(), console::config());
    if (!write_whole_file(out, table.data(), table.size(), error)) {
        fprintf(stderr, "tavlo-script-table: cannot write %s: %s\n", out.c_str(), error.c_str());
        return 2;
    }
    return 0;
}
