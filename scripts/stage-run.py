#!/usr/bin/env python3
"""One timed whole-stage run of a vordan binary, as a player's battle costs it.

    stage-run.py VORDAN DEVSERVER STAGE SEED CORE SERVER_CORES OUT.json

Starts DEVSERVER on a free loopback port (its database in a fresh folder, pinned to SERVER_CORES,
a taskset list), then runs `VORDAN --headless --seed SEED --autoplay --play-stage STAGE` against
it from a fresh data folder (the tutorial skipped) pinned to CORE, and writes to OUT.json the run's
wall time and CPU time (user + system, from the process's own resource use), the figures of its
stage line (`stage N: cleared|failed waves A/B kills K time T`) and its exit code. Used by
scripts/bench-compare.sh; exits 1 when the run printed no stage line.
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import time

STAGE_LINE = re.compile(r"^stage (\d+): (cleared|failed) waves (\d+)/(\d+) kills (\d+) time ([0-9.]+)$", re.M)


def main():
    if len(sys.argv) != 8:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    vordan, devserver, stage, seed, core, server_cores, out = sys.argv[1:]
    vordan, devserver, out = (os.path.abspath(p) for p in (vordan, devserver, out))
    with tempfile.TemporaryDirectory(prefix="stage-run-") as work:
        server_out = os.path.join(work, "devserver.out")
        with open(server_out, "w") as so, open(os.path.join(work, "devserver.err"), "w") as se:
            server = subprocess.Popen(["taskset", "-c", server_cores, devserver, "--port", "0", "--db",
                                       os.path.join(work, "devserver.sqlite")], stdout=so, stderr=se)
        try:
            port = None
            for _ in range(200):
                with open(server_out) as f:
                    m = re.search(r"^devserver listening on 127\.0\.0\.1:(\d+)$", f.read(), re.M)
                if m:
                    port = m.group(1)
                    break
                time.sleep(0.05)
            if port is None:
                print(f"stage-run: {devserver} did not start", file=sys.stderr)
                return 1
            data = os.path.join(work, "data")
            os.mkdir(data)
            env = dict(os.environ, VORDAN_SKIP_TUTORIAL="1")
            for name in ("VORDAN_ASSETS_DIR", "VORDAN_GENERATED_ASSETS_DIR", "VORDAN_SERVER_URL", "VORDAN_DATA_DIR"):
                env.pop(name, None)
            args = ["taskset", "-c", core, vordan, "--headless", "--server", f"http://127.0.0.1:{port}",
                    "--data-dir", data, "--seed", seed, "--autoplay", "--play-stage", stage]
            with open(os.path.join(work, "vordan.err"), "w") as err:
                start = time.monotonic()
                game = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=err, env=env, cwd=work)
                stdout = game.stdout.read().decode("utf-8", "replace")
                _, status, usage = os.wait4(game.pid, 0)
                wall = time.monotonic() - start
            code = os.waitstatus_to_exitcode(status)
            m = STAGE_LINE.search(stdout)
            if m is None:
                with open(os.path.join(work, "vordan.err")) as f:
                    tail = f.read()[-2000:]
                print(f"stage-run: {vordan} printed no stage line (exit {code}):\n{stdout}{tail}", file=sys.stderr)
                return 1
            record = {
                "wall": wall,
                "cpu": usage.ru_utime + usage.ru_stime,
                "result": m.group(2),
                "waves": f"{m.group(3)}/{m.group(4)}",
                "kills": int(m.group(5)),
                "play_time": float(m.group(6)),
                "exit": code,
            }
        finally:
            server.terminate()
            server.wait()
    with open(out, "w") as f:
        json.dump(record, f)
    return 0


if __name__ == "__main__":
    sys.exit(main())
