package quzo;

import java.util.ArrayList;
import java.util.List;
import java.util.Random;

/** QF_UF problems built through the term manager and solved from Java. */
public final class SolvingTest
{
  private SolvingTest() {}

  public static void testSatWithAModelThenUnsat()
  {
    try (TermManager tm = new TermManager())
    {
      Solver solver = new Solver(tm);
      solver.setLogic("QF_UF");
      solver.setOption("produce-models", "true");
      solver.setOption("incremental", "true");
      Sort u = tm.mkUninterpretedSort("U");
      Term x = tm.mkConst(u, "x");
      Term y = tm.mkConst(u, "y");
      Term f = tm.mkConst(tm.mkFunctionSort(u, u), "f");
      Term fx = tm.mkTerm(Kind.APPLY_UF, f, x);
      Term fy = tm.mkTerm(Kind.APPLY_UF, f, y);
      Term distinct = tm.mkTerm(Kind.DISTINCT, fx, fy);
      solver.assertFormula(distinct);

      Result sat = solver.checkSat();
      Check.isTrue(sat.isSat(), "f(x) != f(y) is sat");
      Check.equal("sat", sat.toString());
      // The model: x and y differ, and so do f's values at them.
      Check.isTrue(!solver.getValue(x).equals(solver.getValue(y)), "x and y differ");
      Term[] values = solver.getValue(new Term[] {fx, fy});
      Check.equal(2, values.length);
      Check.isTrue(!values[0].equals(values[1]), "f(x) and f(y) differ");
      Check.isTrue(solver.getValue(distinct).getBooleanValue(), "the assertion holds");
      Check.isTrue(values[0].isUninterpretedSortValue(), "an abstract value");
      String model = solver.getModel(new Sort[] {u}, new Term[] {x, y});
      Check.isTrue(model.contains("(define-fun x () U"), "model text: " + model);

      solver.push();
      solver.assertFormula(tm.mkTerm(Kind.EQUAL, x, y));
      Result unsat = solver.checkSat();
      Check.isTrue(unsat.isUnsat(), "x = y makes it unsat");
      Check.isTrue(!unsat.equals(sat), "different answers");
      solver.pop();
      Check.equal(sat, solver.checkSat());
    }
  }

  public static void testAssumptions()
  {
    try (TermManager tm = new TermManager())
    {
      Solver solver = new Solver(tm);
      solver.setLogic("QF_UF");
      solver.setOption("incremental", "true");
      Sort bool = tm.getBooleanSort();
      Term p = tm.mkConst(bool, "p");
      Term q = tm.mkConst(bool, "q");
      Term r = tm.mkConst(bool, "r");
      solver.assertFormula(p.impTerm(q));
      Result result = solver.checkSatAssuming(p, q.notTerm(), r);
      Check.isTrue(result.isUnsat(), "p, not q are contradictory");
      Check.raises(QUZOApiException.class,
          "cannot get unsat assumptions unless explicitly enabled (try --produce-unsat-assumptions)",
          () -> solver.getUnsatAssumptions());
      Check.isTrue(solver.checkSatAssuming(r).isSat(), "r alone is sat");
    }
  }

  /** A random clause over the atoms. */
  private static Term clause(TermManager tm, Random random, Term[] atoms)
  {
    Term[] lits = new Term[1 + random.nextInt(3)];
    for (int i = 0; i < lits.length; i++)
    {
      Term a = atoms[random.nextInt(atoms.length)];
      lits[i] = random.nextBoolean() ? a : a.notTerm();
    }
    return lits.length == 1 ? lits[0] : tm.mkTerm(Kind.OR, lits);
  }

  /**
   * Equalities and applications over a few constants, asserted one level at
   * a time: the incremental answers equal those of a fresh solver on the
   * same assertions, and every model satisfies every assertion.
   */
  public static void testIncrementalAnswersMatchAFreshSolver()
  {
    Random random = new Random(7);
    int sat = 0;
    int unsat = 0;
    for (int round = 0; round < 12; round++)
    {
      try (TermManager tm = new TermManager())
      {
        Sort u = tm.mkUninterpretedSort("U");
        Term[] c = new Term[4];
        for (int i = 0; i < c.length; i++)
        {
          c[i] = tm.mkConst(u, "c" + i);
        }
        Term f = tm.mkConst(tm.mkFunctionSort(u, u), "f");
        List<Term> atoms = new ArrayList<>();
        for (int i = 0; i < c.length; i++)
        {
          for (int j = i + 1; j < c.length; j++)
          {
            atoms.add(tm.mkTerm(Kind.EQUAL, c[i], c[j]));
            atoms.add(tm.mkTerm(Kind.EQUAL, tm.mkTerm(Kind.APPLY_UF, f, c[i]), c[j]));
          }
        }
        Term[] atomArray = atoms.toArray(new Term[0]);
        Solver incremental = new Solver(tm);
        incremental.setLogic("QF_UF");
        incremental.setOption("incremental", "true");
        incremental.setOption("produce-models", "true");
        List<Term> asserted = new ArrayList<>();
        for (int level = 0; level < 6; level++)
        {
          incremental.push();
          for (int k = 0; k < 4; k++)
          {
            Term cl = clause(tm, random, atomArray);
            incremental.assertFormula(cl);
            asserted.add(cl);
          }
          Result r = incremental.checkSat();
          try (Solver fresh = new Solver(tm))
          {
            fresh.setLogic("QF_UF");
            for (Term a : asserted)
            {
              fresh.assertFormula(a);
            }
            Check.equal(fresh.checkSat().toString(), r.toString());
          }
          if (r.isSat())
          {
            sat++;
            for (Term a : asserted)
            {
              Check.isTrue(incremental.getValue(a).getBooleanValue(), "model violates " + a);
            }
          }
          else
          {
            unsat++;
            break;
          }
        }
      }
    }
    Check.isTrue(sat > 0 && unsat > 0, "both answers seen: " + sat + " sat, " + unsat + " unsat");
  }
}
