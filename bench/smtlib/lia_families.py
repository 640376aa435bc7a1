#!/usr/bin/env python3
"""Integer and simplex families: quzo's option variants side by side with z3.

    bench/smtlib/lia_families.py [--quzo PATH] [--z3 PATH] [--timeout S]
                                 [--seed N] [--lra DIR]

Generates four integer families with a fixed seed:
  knapsack  bounded knapsacks, sum w_i x_i = T with 0 <= x_i <= b_i (sat and
            unsat targets);
  eqsys     systems of m equalities over n unbounded integers with small
            coefficients (the Diophantine solver's ground);
  wide      rows a.x >= c over n integers split into non-negative parts
            x = p - m, with room around an integer point (sat; the cube
            test's ground, where branch and bound wanders);
  rhombus   two nearly parallel strips a x - (b+1) y in [0, w] and
            (a+1) x - b y in [1, w+1] with large a, b: a thin rhombus that
            branching crosses in millions of steps (mostly without an
            integer point).
Each instance runs under quzo's default options, with propagation off
(--arith-prop=none), without the Diophantine solver (--no-dio-solver),
without the cube test and the equality solutions (--no-arith-cube), with
mixed-integer cuts (--gomory-cuts), and once under z3. Per family and
variant the script prints the solved count, the total time and the sums of
quzo's branch lemmas, Diophantine conflicts and cuts, mixed-integer cuts,
propagations, and the integer points found by the cube test and by solving
the equalities. With --lra it also runs the QF_LRA
files below DIR under the dual (default), focusing (--use-fcsimplex) and
sum-of-infeasibilities (--use-soi) procedures: solved count, time, pivots.
A definite answer that differs from z3's is reported and makes the exit
status 1.
"""

import argparse
import os
import random
import re
import subprocess
import sys
import tempfile
import time

STAT_RE = re.compile(r'\("([^"]+)" ([^()]*?)\)')


def knapsack(rng, n, sat):
    w = [rng.randint(10, 99) for _ in range(n)]
    b = [rng.randint(1, 4) for _ in range(n)]
    if sat:
        t = sum(wi * rng.randint(0, bi) for wi, bi in zip(w, b))
    else:
        # An odd target with even weights has no solution.
        w = [2 * (wi // 2) for wi in w]
        t = 2 * (sum(wi * bi for wi, bi in zip(w, b)) // 4) + 1
    lines = ["(set-logic QF_LIA)"]
    lines += ["(declare-const x%d Int)" % i for i in range(n)]
    lines += ["(assert (<= 0 x%d %d))" % (i, b[i]) for i in range(n)]
    s = " ".join("(* %d x%d)" % (w[i], i) for i in range(n))
    lines.append("(assert (= (+ %s) %d))" % (s, t))
    return lines


def eqsys(rng, n, m):
    lines = ["(set-logic QF_LIA)"]
    lines += ["(declare-const y%d Int)" % i for i in range(n)]
    for _ in range(m):
        vs = rng.sample(range(n), min(n, 4))
        s = " ".join("(* %d y%d)" % (rng.choice([-6, -4, -3, -2, 2, 3, 4, 6]),
                                     v) for v in vs)
        lines.append("(assert (= (+ %s) %d))" % (s, rng.randint(-20, 20)))
    return lines


def wide(rng, n, m):
    point = [rng.randint(-20, 20) for _ in range(n)]
    lines = ["(set-logic QF_LIA)"]
    for i in range(n):
        lines += ["(declare-const p%d Int)" % i, "(declare-const m%d Int)" % i,
                  "(assert (>= p%d 0))" % i, "(assert (>= m%d 0))" % i]
    for _ in range(m):
        vs = rng.sample(range(n), min(n, 12))
        cs = [rng.choice([-2, -1, 1, 2]) for _ in vs]
        at = sum(c * point[v] for c, v in zip(cs, vs))
        width = 2 * sum(abs(c) for c in cs)
        s = " ".join("(* %d (- p%d m%d))" % (c, v, v) for c, v in zip(cs, vs))
        lines.append("(assert (>= (+ %s) %d))"
                     % (s, at - width // 2 - rng.randint(0, 3)))
    return lines


def rhombus(rng, digits):
    a = rng.randint(10 ** (digits - 1), 10 ** digits)
    b = rng.randint(a // 2, a - 1)
    w = 10 ** (digits - 3) - 1
    lines = ["(set-logic QF_LIA)", "(declare-const x Int)",
             "(declare-const y Int)"]
    lines.append("(assert (<= 0 (- (* %d x) (* %d y)) %d))" % (a, b + 1, w))
    lines.append("(assert (<= 1 (- (* %d x) (* %d y)) %d))" % (a + 1, b,
                                                              w + 1))
    return lines


def run(cmd, path, timeout):
    start = time.monotonic()
    try:
        p = subprocess.run(cmd + [path], stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        return timeout, "timeout", {}
    secs = time.monotonic() - start
    out = p.stdout.strip().splitlines()
    answer = out[0] if out else "error"
    stats = {k: v.strip() for k, v in STAT_RE.findall(p.stdout)}
    return secs, answer, stats


def stat_int(stats, name):
    v = stats.get(name, "0")
    return int(v) if v.isdigit() else 0


def write(lines, stats):
    f = tempfile.NamedTemporaryFile("w", suffix=".smt2", delete=False)
    f.write("\n".join(lines + ["(check-sat)"]
                      + (["(get-info :all-statistics)"] if stats else []))
            + "\n")
    f.close()
    return f.name


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--quzo", default=os.path.join(here, "..", "..", "build",
                                                   "bin", "quzo"))
    ap.add_argument("--z3", default="z3")
    ap.add_argument("--timeout", type=float, default=10.0)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--lra", default=None)
    a = ap.parse_args()
    rng = random.Random(a.seed)
    families = {
        "knapsack": [knapsack(rng, n, sat) for n in (6, 10, 14, 18)
                     for sat in (True, False) for _ in range(3)],
        "eqsys": [eqsys(rng, n, m) for n, m in ((4, 2), (6, 3), (8, 5),
                                                (10, 7)) for _ in range(6)],
        "wide": [wide(rng, n, m) for n, m in ((15, 8), (30, 18), (45, 30))
                 for _ in range(4)],
        "rhombus": [rhombus(rng, d) for d in (8, 10, 12, 14)
                    for _ in range(4)],
    }
    variants = [("default", []), ("prop-none", ["--arith-prop=none"]),
                ("no-dio", ["--no-dio-solver"]),
                ("no-cube", ["--no-arith-cube"]),
                ("gomory", ["--gomory-cuts"])]
    quzo = [a.quzo, "--stats-internal"]
    wrong = 0
    print("%-9s %-10s %6s %8s %8s %8s %8s %8s %10s %6s %6s" %
          ("family", "variant", "solved", "time", "branch", "dioConf",
           "dioCut", "gmiCut", "props", "cube", "eqsol"))
    for fam, insts in families.items():
        paths = [write(l, True) for l in insts]
        plain = [write(l, False) for l in insts]
        z3 = [run([a.z3], p, a.timeout) for p in plain]
        for name, opts in variants:
            tot = {"solved": 0, "time": 0.0, "branch": 0, "dc": 0, "cut": 0,
                   "gmi": 0, "prop": 0, "cube": 0, "eqsol": 0}
            for p, (_, zans, _) in zip(paths, z3):
                secs, ans, st = run(quzo + opts, p, a.timeout)
                tot["time"] += secs
                if ans in ("sat", "unsat"):
                    tot["solved"] += 1
                    if zans in ("sat", "unsat") and zans != ans:
                        wrong += 1
                        print("WRONG %s %s: quzo %s z3 %s" % (fam, p, ans,
                                                              zans))
                tot["branch"] += stat_int(
                    st, "theory::arith::externalBranchAndBounds")
                tot["dc"] += stat_int(st, "theory::arith::dio::conflicts")
                tot["cut"] += stat_int(st, "theory::arith::dio::cuts")
                tot["gmi"] += stat_int(st, "theory::arith::gomoryCuts")
                tot["prop"] += stat_int(st, "theory::arith::propagations")
                tot["cube"] += stat_int(st, "theory::arith::cube::successes")
                tot["eqsol"] += stat_int(
                    st, "theory::arith::cube::equalitySolutions")
            print("%-9s %-10s %3d/%-2d %8.2f %8d %8d %8d %8d %10d %6d %6d" %
                  (fam, name, tot["solved"], len(paths), tot["time"],
                   tot["branch"], tot["dc"], tot["cut"], tot["gmi"],
                   tot["prop"], tot["cube"], tot["eqsol"]))
        zs = sum(1 for _, ans, _ in z3 if ans in ("sat", "unsat"))
        print("%-9s %-10s %3d/%-2d %8.2f" % (fam, "z3", zs, len(paths),
                                            sum(s for s, _, _ in z3)))
        for p in paths + plain:
            os.unlink(p)
    if a.lra:
        files = sorted(os.path.join(d, f) for d, _, fs in os.walk(a.lra)
                       for f in fs if f.endswith(".smt2"))
        for name, opts in (("dual", []), ("focusing", ["--use-fcsimplex"]),
                           ("soi", ["--use-soi"])):
            solved, secs, pivots = 0, 0.0, 0
            for f in files:
                with open(f) as h:
                    text = h.read().replace("(exit)", "")
                p = write([text], True)
                s, ans, st = run(quzo + opts, p, a.timeout)
                os.unlink(p)
                secs += s
                solved += ans in ("sat", "unsat")
                pivots += stat_int(st, "theory::arith::pivots")
            print("QF_LRA    %-10s %3d/%-3d %8.2f s %10d pivots" %
                  (name, solved, len(files), secs, pivots))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
