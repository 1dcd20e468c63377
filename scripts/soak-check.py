"""The end of scripts/soak: reads the work folder and prints whether the run held.

soak-check.py WORK ELAPSED FAILED_CLIENT_RUNS SAVED_OK SAVED_BAD ALLOWED_FILE NAME...
Exit 0 when every check holds.
"""
import glob
import json
import os
import re
import sys
from collections import defaultdict

work, elapsed, failed_runs, saved_ok, saved_bad, allowed_file = sys.argv[1:7]
names = sys.argv[7:]
elapsed, failed_runs, saved_ok, saved_bad = int(elapsed), int(failed_runs), int(saved_ok), int(saved_bad)
faults = []

# What each client read on its game-over popup, in order.
RESULT = {"Victory": "win", "Defeat": "loss", "Draw": "draw"}
seen = {}
for name in names:
    path = os.path.join(work, "clients", name, "results.txt")
    lines = open(path).read().split("\n")[:-1] if os.path.exists(path) else []
    seen[name] = [RESULT.get(line, "unknown: " + line) for line in lines]

# The game server's record: one replay document per match, with both team names and the last
# turn's result as each side received it.
SC_PLAY_RESULT = 3050
GAME_RESULT = {1: "win", 2: "loss", 3: "draw"}
replays = []
for path in glob.glob(os.path.join(work, "gameserver", "replays", "replay-*.json")):
    try:
        doc = json.load(open(path))["replay"]
        events = json.loads(doc["replayData"])
    except (ValueError, KeyError) as e:
        faults.append(f"{os.path.basename(path)} does not read: {e}")
        continue
    outcome = {}
    for e in events:
        if e["IsServer"] and e["MsgType"] == SC_PLAY_RESULT:
            msg = json.loads(e["ReplayMsg"])
            if msg.get("IsGameEnd"):
                outcome[e["HomeAway"]] = GAME_RESULT.get(msg.get("GameResult"), "none")
    replays.append((doc["gameReplayId"], doc["homeTeamName"], doc["awayTeamName"], outcome))
replays.sort()
stored = defaultdict(list)
paired = 0
for rid, home, away, outcome in replays:
    if home in names and away in names:
        paired += 1
    for side, team in ((0, home), (1, away)):
        if team in names:
            stored[team].append(outcome.get(side, "no game end"))

# The backend's record: the game sessions it placed and for whom (a player id is the team name,
# a dash and the device's id).
placed = defaultdict(int)
placements = 0
for line in open(os.path.join(work, "backend.err"), errors="replace"):
    m = re.search(r"matchmaking: game session \S+ placed for (.*)$", line)
    if not m:
        continue
    placements += 1
    for player in m.group(1).split(", "):
        for name in names:
            if player.startswith(name + "-"):
                placed[name] += 1

for name in names:
    if seen[name] != stored[name]:
        faults.append(f"{name}: read {len(seen[name])} results, the game server stored {len(stored[name])}; "
                      f"first difference at match "
                      f"{next((i + 1 for i, (a, b) in enumerate(zip(seen[name], stored[name])) if a != b), min(len(seen[name]), len(stored[name])) + 1)}")
    if placed[name] != len(seen[name]):
        faults.append(f"{name}: the backend placed {placed[name]} matches, the client finished {len(seen[name])}")
if placements != len(replays):
    faults.append(f"the backend placed {placements} matches, the game server stored {len(replays)}")

# Memory: per process, its resident set once warm against its highest.
samples = defaultdict(list)
for line in open(os.path.join(work, "memory.txt")):
    t, proc, kb = line.split()
    samples[proc].append((int(t), int(kb)))
BOUND_MB = 64


def growth(points):
    """The resident set once warm (the highest of the first fifth of the process's life, and at
    least of its first minute) and the highest of all, in MB."""
    points.sort()
    start, end = points[0][0], points[-1][0]
    warm = max(kb for t, kb in points if t - start <= max(60, (end - start) / 5))
    return warm / 1024, max(kb for t, kb in points) / 1024


memory_lines = []
clients_worst = (0, 0, "")
for proc, points in sorted(samples.items()):
    warm, peak = growth(points)
    if proc in ("backend", "gameserver"):
        memory_lines.append(f"  {proc}: {warm:.1f} MB once warm, {peak:.1f} MB at most")
    elif peak - warm > clients_worst[1] - clients_worst[0]:
        clients_worst = (warm, peak, proc)
    if peak - warm > BOUND_MB:
        faults.append(f"memory: {proc} grew from {warm:.1f} MB to {peak:.1f} MB")
if clients_worst[2]:
    memory_lines.append(f"  clients: the most grown, {clients_worst[2]}: {clients_worst[0]:.1f} MB once warm, "
                        f"{clients_worst[1]:.1f} MB at most")
client_peak = max((kb for proc, points in samples.items() if proc not in ("backend", "gameserver")
                   for t, kb in points), default=0) / 1024

# Error lines, but the allowed ones.
allowed = [a for a in open(allowed_file).read().split("\n") if a]
logs = [os.path.join(work, f) for f in ("backend.err", "gameserver.err")]
logs += glob.glob(os.path.join(work, "clients", "*", "round-*.out"))
errors = defaultdict(int)
allowed_seen = defaultdict(int)
for path in logs:
    for line in open(path, errors="replace"):
        if not line.startswith("[error]"):
            continue
        hit = next((a for a in allowed if a in line), None)
        if hit:
            allowed_seen[hit] += 1
        else:
            errors[line.strip()] += 1
for line, count in sorted(errors.items()):
    faults.append(f"error line ({count}x): {line}")

results = defaultdict(int)
for name in names:
    for r in seen[name]:
        results[r] += 1
print(f"soak: {len(names)} clients, {elapsed} s ({elapsed / 3600:.2f} h)")
print(f"  matches: {len(replays)} stored by the game server ({len(replays) - paired} against a bot, {paired} between two clients), "
      f"{placements} placed by the backend, {sum(len(v) for v in seen.values())} results read by clients "
      f"({', '.join(f'{k} {v}' for k, v in sorted(results.items()))})")
print(f"  client runs that failed: {failed_runs}")
print(f"  saved data: {saved_ok} clients decode, {saved_bad} do not")
print(f"  memory (bound: {BOUND_MB} MB of growth once warm):")
print("\n".join(memory_lines))
print(f"  clients' highest resident set: {client_peak:.1f} MB")
print(f"  allowed error lines: {sum(allowed_seen.values())}"
      + "".join(f"\n    {v}x {k}" for k, v in allowed_seen.items()))
if failed_runs:
    faults.append(f"{failed_runs} client runs failed")
if saved_bad:
    faults.append(f"{saved_bad} clients' saved data does not decode (see {work}/saved.txt)")
for f in faults:
    print("FAULT: " + f)
print("soak: " + ("held" if not faults else f"{len(faults)} faults"))
sys.exit(1 if faults else 0)
