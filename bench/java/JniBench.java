import quzo.Command;
import quzo.InputLanguage;
import quzo.InputParser;
import quzo.Kind;
import quzo.Result;
import quzo.Solver;
import quzo.Sort;
import quzo.Term;
import quzo.TermManager;

/**
 * Costs of the Java bindings: a native call that makes a term and the close
 * that frees it, a call that only reads, a QF_UF problem built through the
 * term manager and solved, and an SMT-LIB script run through the parser's
 * natives. Each figure is the best of five rounds.
 */
public final class JniBench
{
  private JniBench() {}

  interface Round
  {
    void run(int n);
  }

  private static void time(String what, int n, Round round)
  {
    round.run(Math.max(1, n / 10));  // warm up
    long best = Long.MAX_VALUE;
    for (int r = 0; r < 5; r++)
    {
      long start = System.nanoTime();
      round.run(n);
      best = Math.min(best, System.nanoTime() - start);
    }
    System.out.printf("%-40s %10.1f ns per item (%d items)%n", what, (double) best / n, n);
  }

  public static void main(String[] args)
  {
    int n = args.length > 0 ? Integer.parseInt(args[0]) : 200000;
    try (TermManager tm = new TermManager())
    {
      Sort bool = tm.getBooleanSort();
      Term a = tm.mkConst(bool, "a");
      Term b = tm.mkConst(bool, "b");
      time("mkTerm(AND, a, b) and close", n, k -> {
        for (int i = 0; i < k; i++)
        {
          tm.mkTerm(Kind.AND, a, b).close();
        }
      });
      time("Term.hashCode", n, k -> {
        int h = 0;
        for (int i = 0; i < k; i++)
        {
          h += a.hashCode();
        }
        if (h == 42) System.out.print("");
      });
      time("Term.getKind", n, k -> {
        for (int i = 0; i < k; i++)
        {
          a.getKind();
        }
      });
    }

    // An equality chain x0 = x1 = ... = xm with x0 != xm: unsat.
    int m = 2000;
    time("QF_UF chain built and solved, per link", m, k -> {
      try (TermManager tm = new TermManager())
      {
        Solver solver = new Solver(tm);
        solver.setLogic("QF_UF");
        Sort u = tm.mkUninterpretedSort("U");
        Term[] x = new Term[k + 1];
        for (int i = 0; i <= k; i++)
        {
          x[i] = tm.mkConst(u, "x" + i);
        }
        for (int i = 0; i < k; i++)
        {
          solver.assertFormula(tm.mkTerm(Kind.EQUAL, x[i], x[i + 1]));
        }
        solver.assertFormula(tm.mkTerm(Kind.DISTINCT, x[0], x[k]));
        Result r = solver.checkSat();
        if (!r.isUnsat()) throw new AssertionError(r.toString());
      }
    });

    StringBuilder script = new StringBuilder("(set-logic QF_UF)(declare-sort U 0)\n");
    for (int i = 0; i <= m; i++)
    {
      script.append("(declare-fun x").append(i).append(" () U)\n");
    }
    for (int i = 0; i < m; i++)
    {
      script.append("(assert (= x").append(i).append(" x").append(i + 1).append("))\n");
    }
    script.append("(assert (distinct x0 x").append(m).append("))\n(check-sat)\n");
    String text = script.toString();
    time("the same as SMT-LIB through the parser", m, k -> {
      try (TermManager tm = new TermManager())
      {
        Solver solver = new Solver(tm);
        InputParser parser = new InputParser(solver);
        parser.setStringInput(InputLanguage.SMT_LIB_2_6, text, "chain");
        StringBuilder out = new StringBuilder();
        for (Command c = parser.nextCommand(); !c.isNull(); c = parser.nextCommand())
        {
          out.append(c.invoke(solver, parser.getSymbolManager()));
          c.close();
        }
        if (!out.toString().equals("unsat\n")) throw new AssertionError(out.toString());
      }
    });
  }
}
