#!/usr/bin/env python3
"""Writes generated QF_UF scripts of growing size, for compare.py.

    bench/smtlib/generate_uf.py OUTDIR [--sizes 1000,4000] [--seed S]

Families (one file per family and size, named FAMILY-SIZE.smt2):
  planted      SIZE constants of a sort with SIZE/4 values and a random
               f : U -> U planted as a model; 2*SIZE clauses of two or three
               equalities and disequalities, each true in the planted model
               (sat).
  chain        SIZE incremental steps: a new constant defined as f of the
               previous one, each followed by check-sat (all sat).
  incremental  SIZE/10 rounds that each assert ten planted clauses and
               check, with every fourth round inside a push and pop (sat).
  congruence   two chains x_{i+1} = f(x_i) and y_{i+1} = f(y_i) of SIZE
               steps from x_0 = y_0, with x_SIZE distinct from y_SIZE
               (unsat).
  diamonds     SIZE/10 diamonds: x_i = y_i = x_{i+1} or x_i = z_i = x_{i+1},
               with x_0 distinct from the last x (unsat).
"""

import argparse
import os
import random


def header():
    return ["(set-logic QF_UF)", "(declare-sort U 0)",
            "(declare-fun f (U) U)"]


def declare(names, sort="U"):
    return ["(declare-fun %s () %s)" % (n, sort) for n in names]


class Planted:
    """Clauses over constants x0..x(n-1) that a planted model satisfies."""

    def __init__(self, n, rng):
        self.rng = rng
        self.n = n
        m = max(2, n // 4)
        self.fvalue = [rng.randrange(m) for _ in range(m)]
        self.value = [rng.randrange(m) for _ in range(n)]

    def literal(self, want_true):
        rng = self.rng
        i, j = rng.randrange(self.n), rng.randrange(self.n)
        app = rng.random() < 0.5
        left = "(f x%d)" % i if app else "x%d" % i
        lv = self.fvalue[self.value[i]] if app else self.value[i]
        eq = "(= %s x%d)" % (left, j)
        holds = lv == self.value[j]
        positive = holds if want_true else rng.random() < 0.5
        return eq if positive else "(not %s)" % eq

    def clause(self):
        lits = [self.literal(True)]
        lits += [self.literal(False) for _ in range(1 + self.rng.randrange(2))]
        self.rng.shuffle(lits)
        return "(assert (or %s))" % " ".join(lits)


def planted(n, rng):
    p = Planted(n, rng)
    lines = header() + declare("x%d" % i for i in range(n))
    lines += [p.clause() for _ in range(2 * n)]
    return lines + ["(set-info :status sat)", "(check-sat)"]


def chain(n, rng):
    lines = header() + declare(["a0"])
    for i in range(n):
        lines += declare(["a%d" % (i + 1)])
        lines += ["(assert (= a%d (f a%d)))" % (i + 1, i),
                  "(set-info :status sat)", "(check-sat)"]
    return lines


def incremental(n, rng):
    p = Planted(n, rng)
    lines = header() + declare("x%d" % i for i in range(n))
    for r in range(max(1, n // 10)):
        scoped = r % 4 == 3
        if scoped:
            lines.append("(push 1)")
        lines += [p.clause() for _ in range(10)]
        lines += ["(set-info :status sat)", "(check-sat)"]
        if scoped:
            lines.append("(pop 1)")
    return lines


def congruence(n, rng):
    lines = header() + declare("x%d" % i for i in range(n + 1))
    lines += declare("y%d" % i for i in range(n + 1))
    lines.append("(assert (= x0 y0))")
    for i in range(n):
        lines.append("(assert (= x%d (f x%d)))" % (i + 1, i))
        lines.append("(assert (= y%d (f y%d)))" % (i + 1, i))
    lines.append("(assert (not (= x%d y%d)))" % (n, n))
    return lines + ["(set-info :status unsat)", "(check-sat)"]


def diamonds(n, rng):
    k = max(1, n // 10)
    lines = header()
    lines += declare("x%d" % i for i in range(k + 1))
    lines += declare("y%d" % i for i in range(k))
    lines += declare("z%d" % i for i in range(k))
    for i in range(k):
        lines.append(
            "(assert (or (and (= x%d y%d) (= y%d x%d)) "
            "(and (= x%d z%d) (= z%d x%d))))"
            % (i, i, i, i + 1, i, i, i, i + 1))
    lines.append("(assert (not (= x0 x%d)))" % k)
    return lines + ["(set-info :status unsat)", "(check-sat)"]


FAMILIES = {"planted": planted, "chain": chain, "incremental": incremental,
            "congruence": congruence, "diamonds": diamonds}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("outdir")
    ap.add_argument("--sizes", default="1000,4000")
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    os.makedirs(args.outdir, exist_ok=True)
    for size in (int(s) for s in args.sizes.split(",")):
        for name, gen in FAMILIES.items():
            rng = random.Random("%d-%s-%d" % (args.seed, name, size))
            path = os.path.join(args.outdir, "%s-%d.smt2" % (name, size))
            with open(path, "w") as out:
                out.write("\n".join(gen(size, rng)) + "\n")


if __name__ == "__main__":
    main()
