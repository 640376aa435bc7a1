#!/usr/bin/env python3
"""Runs the quzo runner and z3 side by side on a directory of SMT-LIB files.

    bench/smtlib/compare.py [--quzo PATH] [--z3 PATH] [--timeout S] [-j N]
                            [--quzo-args "ARGS"] DIR [DIR ...]

Every *.smt2 file below the directories runs once through each solver with
a per-file time limit (default 20 s). An answer is the list of sat, unsat
and unknown lines that a solver prints; a file counts as solved by a solver
when every answer is sat or unsat. An answer is wrong when it contradicts a
status that the file declares with (set-info :status ...), or, where the
file declares none, a definite answer of the other solver (then both are
flagged as disagreeing). Per logic (from set-logic) the script prints the
file count, the solved counts, the wrong answers, both total times (a file
that timed out counts with the limit) and the ratio quzo/z3 of the totals.
The exit status is 1 when quzo gave a wrong answer, else 0.
"""

import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import time
from collections import defaultdict

ANSWERS = ("sat", "unsat", "unknown")
STATUS_RE = re.compile(r"\(set-info\s+:status\s+(sat|unsat|unknown)\s*\)")
LOGIC_RE = re.compile(r"\(set-logic\s+([A-Za-z_]+)\s*\)")


def read_file_info(path):
    """The logic and the declared statuses of a benchmark file."""
    with open(path, "r", errors="replace") as f:
        text = f.read()
    m = LOGIC_RE.search(text)
    return (m.group(1) if m else "NONE"), STATUS_RE.findall(text)


def run(cmd, timeout):
    """Runs a solver; returns (seconds, answers, timed_out, error_text)."""
    start = time.monotonic()
    try:
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                           timeout=timeout, text=True, errors="replace")
    except subprocess.TimeoutExpired:
        return timeout, [], True, ""
    seconds = time.monotonic() - start
    lines = [l.strip() for l in p.stdout.splitlines()]
    answers = [l for l in lines if l in ANSWERS]
    errors = [l for l in lines if l.startswith("(error")]
    return seconds, answers, False, (errors[0] if errors else
                                     ("" if p.returncode == 0 else
                                      "exit %d: %s" % (p.returncode,
                                                       p.stderr.strip()[:200])))


def solved(answers, expected_count):
    return (len(answers) > 0 and len(answers) >= expected_count
            and all(a in ("sat", "unsat") for a in answers))


def contradicts(answers, reference):
    """Whether a definite answer contradicts a definite reference answer."""
    for a, r in zip(answers, reference):
        if a in ("sat", "unsat") and r in ("sat", "unsat") and a != r:
            return True
    return False


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("--quzo", default=os.path.join(here, "..", "..", "build",
                                                   "bin", "quzo"))
    ap.add_argument("--z3", default="z3")
    ap.add_argument("--timeout", type=float, default=20.0)
    ap.add_argument("-j", type=int, default=1,
                    help="files run at once (keep 1 for fair times)")
    ap.add_argument("--quzo-args", default="")
    ap.add_argument("-v", "--verbose", action="store_true",
                    help="print one line per file")
    ap.add_argument("dirs", nargs="+")
    args = ap.parse_args()

    files = []
    for d in args.dirs:
        if os.path.isfile(d):
            files.append(d)
            continue
        for root, _, names in os.walk(d):
            files.extend(os.path.join(root, n) for n in names
                         if n.endswith(".smt2"))
    files.sort()
    if not files:
        print("no .smt2 files found", file=sys.stderr)
        return 2

    quzo_cmd = [args.quzo] + args.quzo_args.split()
    z3_cmd = [args.z3, "-smt2"]

    def job(path):
        logic, statuses = read_file_info(path)
        q = run(quzo_cmd + [path], args.timeout)
        z = run(z3_cmd + [path], args.timeout)
        return path, logic, statuses, q, z

    rows = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.j) as pool:
        for r in pool.map(job, files):
            rows.append(r)

    table = defaultdict(lambda: defaultdict(float))
    problems = []
    for path, logic, statuses, q, z in rows:
        t = table[logic]
        t["files"] += 1
        qsec, qans, qto, qerr = q
        zsec, zans, zto, zerr = z
        t["quzo_time"] += qsec
        t["z3_time"] += zsec
        expected = [s for s in statuses]
        q_ok = solved(qans, len(expected))
        z_ok = solved(zans, len(expected))
        t["quzo_solved"] += q_ok
        t["z3_solved"] += z_ok
        declared = any(s != "unknown" for s in expected)
        q_wrong = contradicts(qans, expected)
        z_wrong = contradicts(zans, expected)
        if not declared and contradicts(qans, zans):
            t["disagree"] += 1
            problems.append("DISAGREE %s: quzo %s, z3 %s" % (path, qans, zans))
        if q_wrong:
            t["quzo_wrong"] += 1
            problems.append("WRONG quzo %s: %s, declared %s" %
                            (path, qans, expected))
        if z_wrong:
            t["z3_wrong"] += 1
        if qerr and not qto:
            problems.append("ERROR quzo %s: %s" % (path, qerr))
        if args.verbose:
            print("%-70s quzo %-14s %7.3fs   z3 %-14s %7.3fs" % (
                path[-70:], ("timeout" if qto else ",".join(qans) or "-"),
                qsec, ("timeout" if zto else ",".join(zans) or "-"), zsec))

    header = "%-12s %6s %12s %10s %10s %10s %10s %10s %8s" % (
        "logic", "files", "quzo solved", "z3 solved", "quzo wrong",
        "disagree", "quzo s", "z3 s", "ratio")
    print(header)
    print("-" * len(header))
    total = defaultdict(float)
    for logic in sorted(table):
        t = table[logic]
        for k, v in t.items():
            total[k] += v
        print_row(logic, t)
    if len(table) > 1:
        print("-" * len(header))
        print_row("all", total)
    for p in problems:
        print(p)
    return 1 if total["quzo_wrong"] > 0 else 0


def print_row(name, t):
    ratio = t["quzo_time"] / t["z3_time"] if t["z3_time"] > 0 else float("nan")
    print("%-12s %6d %12d %10d %10d %10d %10.2f %10.2f %8.2f" % (
        name, t["files"], t["quzo_solved"], t["z3_solved"], t["quzo_wrong"],
        t["disagree"], t["quzo_time"], t["z3_time"], ratio))


if __name__ == "__main__":
    sys.exit(main())
