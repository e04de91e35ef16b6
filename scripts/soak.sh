#!/usr/bin/env bash
# The autoplay bot plays all 20 levels again and again in one process for MINUTES, its
# resident memory sampled every few seconds. Fails (exit 1) when memory grows past a bound:
# the peak of any later round more than 15% (and 48 MiB) above the peak of the first round,
# which warms every map, pool and cache. Usage: scripts/soak.sh MINUTES [SEED]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
minutes="${1:-}"; seed="${2:-1}"
case "$minutes" in ''|*[!0-9]*|0) echo "usage: scripts/soak.sh MINUTES [SEED]" >&2; exit 2 ;; esac
"$root/scripts/build.sh" release zs_headless
exec python3 - "$root/build/release/zs_headless" "$minutes" "$seed" <<'PY'
import json, subprocess, sys, threading, time
exe, minutes, seed = sys.argv[1], float(sys.argv[2]), sys.argv[3]
game = subprocess.Popen([exe, "--driver", "--seed", seed, "--log-level", "off"],
                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

def rss_mib():
    with open(f"/proc/{game.pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0

samples = []  # (round, seconds, MiB)
rnd = 0
stop = threading.Event()
def sample():
    t0 = time.time()
    while not stop.wait(5):
        try:
            samples.append((rnd, time.time() - t0, rss_mib()))
        except OSError:
            return
threading.Thread(target=sample, daemon=True).start()

def ask(request):
    game.stdin.write(json.dumps(request) + "\n")
    game.stdin.flush()
    line = game.stdout.readline()
    if not line:
        sys.exit("soak: the game ended: exit %s" % game.wait())
    return json.loads(line)

end = time.time() + minutes * 60
won = played = 0
while time.time() < end:
    rnd += 1
    reply = ask({"cmd": "bot", "level": 1, "to": 20})
    if not reply.get("ok"):
        sys.exit("soak: bot failed: " + reply.get("error", "?"))
    played += len(reply["results"])
    won += reply["won"]
    peak = max((m for r, _, m in samples if r == rnd), default=rss_mib())
    print(f"soak: round {rnd}: {reply['won']}/{len(reply['results'])} won, peak RSS {peak:.0f} MiB, "
          f"game time {reply['time']:.0f} s", flush=True)
stop.set()
ask({"cmd": "quit"})
game.wait()
first = max((m for r, _, m in samples if r == 1), default=0)
worst = max((m for r, _, m in samples if r > 1), default=first)
bound = max(first * 1.15, first + 48)
print(f"soak: {rnd} rounds, {won}/{played} levels won in {minutes:g} min; RSS peak first round {first:.0f} MiB, "
      f"later rounds {worst:.0f} MiB (bound {bound:.0f} MiB), {len(samples)} samples")
if rnd < 2:
    print("soak: one round only: no growth measured (give more minutes)")
sys.exit(1 if worst > bound else 0)
PY
