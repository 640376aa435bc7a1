#!/usr/bin/env python3
"""Writes the fixed DIMACS instance set of the SAT benchmark.

  generate.py OUTDIR

Random 3-SAT near ratio 4.26 at several sizes, pigeonhole PHP(n+1, n), and
structured instances: multiplier commutativity miters (unsat), 3-colouring
of random flat graphs, and n-queens. Every instance comes from a fixed seed,
so the set is the same on every machine.
"""
import os
import random
import sys


def write(path, nvars, clauses):
    with open(path, "w") as f:
        f.write("p cnf %d %d\n" % (nvars, len(clauses)))
        for c in clauses:
            f.write(" ".join(map(str, c)) + " 0\n")


def random3sat(n, ratio, seed):
    rng = random.Random(seed)
    clauses = []
    for _ in range(int(round(n * ratio))):
        vs = rng.sample(range(1, n + 1), 3)
        clauses.append([v if rng.random() < 0.5 else -v for v in vs])
    return n, clauses


def pigeonhole(holes):
    x = lambda p, h: p * holes + h + 1
    clauses = [[x(p, h) for h in range(holes)] for p in range(holes + 1)]
    for h in range(holes):
        for p in range(holes + 1):
            for q in range(p + 1, holes + 1):
                clauses.append([-x(p, h), -x(q, h)])
    return (holes + 1) * holes, clauses


class Circuit:
    """Tseitin encoding of and/xor/or gates."""

    def __init__(self):
        self.n = 0
        self.clauses = []

    def var(self):
        self.n += 1
        return self.n

    def AND(self, a, b):
        o = self.var()
        self.clauses += [[-o, a], [-o, b], [o, -a, -b]]
        return o

    def OR(self, a, b):
        o = self.var()
        self.clauses += [[o, -a], [o, -b], [-o, a, b]]
        return o

    def XOR(self, a, b):
        o = self.var()
        self.clauses += [[-o, a, b], [-o, -a, -b], [o, -a, b], [o, a, -b]]
        return o

    def full_adder(self, a, b, c):
        t = self.XOR(a, b)
        s = self.XOR(t, c)
        carry = self.OR(self.AND(a, b), self.AND(t, c))
        return s, carry

    def multiply(self, xs, ys):
        """Array multiplier, low bits first; returns len(xs)+len(ys) bits."""
        width = len(xs) + len(ys)
        acc = None
        for j, y in enumerate(ys):
            row = [self.AND(x, y) for x in xs]
            if acc is None:
                acc = row + [None] * (width - len(row))
                continue
            carry = None
            for i in range(j, width):
                a = acc[i]
                b = row[i - j] if i - j < len(row) else None
                bits = [v for v in (a, b, carry) if v is not None]
                if not bits:
                    break
                if len(bits) == 1:
                    acc[i], carry = bits[0], None
                elif len(bits) == 2:
                    acc[i], carry = self.XOR(*bits), self.AND(*bits)
                else:
                    acc[i], carry = self.full_adder(*bits)
        return acc


def multiplier_miter(bits):
    c = Circuit()
    a = [c.var() for _ in range(bits)]
    b = [c.var() for _ in range(bits)]
    p = c.multiply(a, b)
    q = c.multiply(b, a)
    diffs = [c.XOR(x, y) for x, y in zip(p, q) if x is not None]
    c.clauses.append(diffs)
    return c.n, c.clauses


def coloring(nodes, edges, colors, seed):
    rng = random.Random(seed)
    x = lambda v, k: v * colors + k + 1
    clauses = [[x(v, k) for k in range(colors)] for v in range(nodes)]
    for v in range(nodes):
        for k in range(colors):
            for l in range(k + 1, colors):
                clauses.append([-x(v, k), -x(v, l)])
    seen = set()
    while len(seen) < edges:
        u, v = rng.sample(range(nodes), 2)
        e = (min(u, v), max(u, v))
        if e in seen:
            continue
        seen.add(e)
        for k in range(colors):
            clauses.append([-x(u, k), -x(v, k)])
    return nodes * colors, clauses


def queens(n):
    x = lambda r, c: r * n + c + 1
    clauses = [[x(r, c) for c in range(n)] for r in range(n)]
    cells = [(r, c) for r in range(n) for c in range(n)]
    for i, (r1, c1) in enumerate(cells):
        for r2, c2 in cells[i + 1:]:
            if r1 == r2 or c1 == c2 or abs(r1 - r2) == abs(c1 - c2):
                clauses.append([-x(r1, c1), -x(r2, c2)])
    return n * n, clauses


INSTANCES = {
    "rand3-200-a": lambda: random3sat(200, 4.26, 1),
    "rand3-200-b": lambda: random3sat(200, 4.26, 2),
    "rand3-250-a": lambda: random3sat(250, 4.26, 3),
    "rand3-250-b": lambda: random3sat(250, 4.26, 4),
    "rand3-225-a": lambda: random3sat(225, 4.26, 5),
    "rand3-225-b": lambda: random3sat(225, 4.26, 6),
    "rand3-5000-sat": lambda: random3sat(5000, 3.9, 7),
    "php-8": lambda: pigeonhole(8),
    "php-9": lambda: pigeonhole(9),
    "mult-miter-7": lambda: multiplier_miter(7),
    "mult-miter-8": lambda: multiplier_miter(8),
    "color3-300": lambda: coloring(300, 690, 3, 8),
    "color3-350": lambda: coloring(350, 805, 3, 9),
    "queens-60": lambda: queens(60),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "instances"
    os.makedirs(out, exist_ok=True)
    for name, make in INSTANCES.items():
        path = os.path.join(out, name + ".cnf")
        if not os.path.exists(path):
            n, clauses = make()
            write(path, n, clauses)


if __name__ == "__main__":
    main()
