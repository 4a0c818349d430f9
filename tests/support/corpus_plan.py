"""The scenario tests' scripts (kept in TAVLO_SCRIPT_CORPUS by their runs)
shared out among the cases that play them in real time.

A case has lanes that play side by side, each its scripts one after
another; the longest scripts are given out first, each to the lane with the
least console time so far, so every case gets the same share on every run.
Scripts longer than a limit are left out, and said.

corpus_plan.py FOLDER SHARDS LANES LONGEST SHARD prints shard SHARD's share
as JSON: {"lanes": [[script, ...], ...], "left_out": [script, ...]}, each
script {"path", "name", "scenario", "tv", "length_us"}. LONGEST is in
seconds of console time, or "all"."""
import json
import os
import re
import sys


def read(folder):
    """The folder's scripts, by name."""
    if not os.path.isdir(folder):
        raise RuntimeError(f"no scripts in {folder}: the scenario tests keep them there when run under ctest")
    found = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".script"):
            continue
        path = os.path.join(folder, name)
        scenario, tv, length = "", "ntsc", None
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.startswith("# scenario "):
                    scenario = line[len("# scenario "):].strip()
                elif line.startswith("tv "):
                    tv = line.split()[1]
                else:
                    m = re.match(r"(\d+) end\b", line)
                    if m:
                        length = int(m.group(1))
        if length is None:
            raise RuntimeError(f"{path}: no end line")
        found.append({"path": path, "name": name, "scenario": scenario, "tv": tv, "length_us": length})
    if not found:
        raise RuntimeError(f"no scripts in {folder}: the scenario tests keep them there when run under ctest")
    return found


def limit_us(longest):
    return None if longest == "all" else int(float(longest) * 1000000)


def share(folder, shards, lanes, longest, shard):
    """Shard `shard`'s lanes (of `shards` shards of `lanes` lanes) and the
    scripts no shard plays."""
    scripts, limit = read(folder), limit_us(longest)
    played = [s for s in scripts if limit is None or s["length_us"] <= limit]
    left_out = [s for s in scripts if s not in played]
    load = [[0, k, []] for k in range(shards * lanes)]
    for s in sorted(played, key=lambda s: (-s["length_us"], s["name"])):
        lane = min(load, key=lambda x: (x[0], x[1]))
        lane[0] += s["length_us"]
        lane[2].append(s)
    return [lane[2] for lane in load[shard * lanes:(shard + 1) * lanes]], left_out


if __name__ == "__main__":
    folder, shards, lanes, longest, shard = sys.argv[1:6]
    mine, out = share(folder, int(shards), int(lanes), longest, int(shard))
    json.dump({"lanes": mine, "left_out": out}, sys.stdout)
