#!/usr/bin/env python3
"""Checks that src/ includes only downwards through the layers.

The layers, lowest first (README "Layers"); folders on one line may include
each other:

    support
    util, context
    expr
    options
    proof, rewriter
    theory
    prop, decision
    preprocessing
    smt
    printer
    interface
    parser
    main, jni

A file may include a header of its own folder or of a lower layer, and the
headers that EXCEPTIONS lists. Anything else is an upward include: the
script names each one and exits with status 1.

    scripts/check_layers.py [source-root]   (default: the src/ beside it)
"""

import fnmatch
import os
import re
import sys

LAYERS = [
    ["support"],
    ["util", "context"],
    ["expr"],
    ["options"],
    ["proof", "rewriter"],
    ["theory"],
    ["prop", "decision"],
    ["preprocessing"],
    ["smt"],
    ["printer"],
    ["interface"],
    ["parser"],
    ["main", "jni"],
]

# (including files, included header, why). Patterns are fnmatch patterns
# relative to src/.
EXCEPTIONS = [
    ("*", "smt/env.h", "the environment: the hub every layer reads"),
    ("*", "smt/env_obj.h", "the base of the objects that read the hub"),
    ("theory/*", "smt/term_formula_removal.h",
     "term-formula removal, run by theory preprocessing"),
    ("prop/*", "smt/term_formula_removal.h",
     "term-formula removal, run on lemmas by the propositional engine"),
    ("*", "printer/printer.h",
     "the printing interface; the printers themselves sit above smt"),
    ("smt/*", "interface/quzo_types.h",
     "the public enumerations, named in answers and statistics"),
    ("printer/*", "interface/quzo_types.h",
     "the public enumerations, printed by name"),
    ("theory/smt_engine_subsolver.*", "smt/solver_engine.h",
     "sub-solvers are solver engines"),
    ("theory/quantifiers/preprocess_elim_witness_converter.h",
     "smt/elim_witness_converter.h",
     "the quantifiers' variant of the solver's witness elimination"),
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def level_of(folder):
    for i, layer in enumerate(LAYERS):
        if folder in layer:
            return i
    return None


def allowed(path, header):
    src = path.split("/", 1)[0]
    dst = header.split("/", 1)[0]
    if src == dst:
        return True
    for files, target, _ in EXCEPTIONS:
        if header == target and fnmatch.fnmatch(path, files):
            return True
    ls, ld = level_of(src), level_of(dst)
    if ls is None or ld is None:
        return False
    return ld <= ls


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src")
    root = os.path.normpath(root)
    problems = []
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp", ".def")):
                continue
            full = os.path.join(folder, name)
            path = os.path.relpath(full, root).replace(os.sep, "/")
            if "/" not in path:
                continue
            with open(full, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m or "/" not in m.group(1):
                        continue
                    header = m.group(1)
                    if not os.path.exists(os.path.join(root, header)):
                        continue  # a header from outside src/
                    if level_of(path.split("/", 1)[0]) is None:
                        problems.append(f"{path}: folder {path.split('/')[0]} "
                                        "has no layer (add it to LAYERS)")
                        break
                    if not allowed(path, header):
                        problems.append(f"{path}:{number}: includes {header}, "
                                        "a higher layer")
    for p in problems:
        print(p)
    if problems:
        print(f"check_layers: {len(problems)} include(s) against the layers "
              "(see README, Layers)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
