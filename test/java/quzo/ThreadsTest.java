package quzo;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicInteger;

/** Solvers on several Java threads at once, each thread its own terms. */
public final class ThreadsTest
{
  private ThreadsTest() {}

  /**
   * The pigeonhole problem of n+1 pigeons in n holes: unsat; with n holes
   * for n pigeons: sat.
   */
  private static String pigeons(int pigeons, int holes)
  {
    try (TermManager tm = new TermManager())
    {
      Solver solver = new Solver(tm);
      solver.setLogic("QF_UF");
      Sort bool = tm.getBooleanSort();
      Term[][] in = new Term[pigeons][holes];
      for (int p = 0; p < pigeons; p++)
      {
        for (int h = 0; h < holes; h++)
        {
          in[p][h] = tm.mkConst(bool, "in_" + p + "_" + h);
        }
        solver.assertFormula(holes == 1 ? in[p][0] : tm.mkTerm(Kind.OR, in[p]));
      }
      for (int h = 0; h < holes; h++)
      {
        for (int p = 0; p < pigeons; p++)
        {
          for (int q = p + 1; q < pigeons; q++)
          {
            solver.assertFormula(in[p][h].andTerm(in[q][h]).notTerm());
          }
        }
      }
      Result r = solver.checkSat();
      String text = r.toString();
      Check.isTrue(text.equals("sat") || text.equals("unsat"), text);
      return text;
    }
  }

  public static void testSolversOnSeveralThreadsAtOnce() throws InterruptedException
  {
    int threads = 6;
    AtomicInteger solved = new AtomicInteger();
    List<Throwable> failures = new ArrayList<>();
    List<Thread> workers = new ArrayList<>();
    for (int t = 0; t < threads; t++)
    {
      final int seed = t;
      Thread w = new Thread(() -> {
        try
        {
          for (int round = 0; round < 8; round++)
          {
            int holes = 2 + (seed + round) % 4;
            boolean tight = (seed + round) % 2 == 0;
            try (TermManager tm = new TermManager())
            {
              // Several solvers of one term manager at once.
              Solver a = new Solver(tm);
              Solver b = new Solver(tm);
              a.setLogic("QF_UF");
              b.setLogic("QF_UF");
              Term p = tm.mkConst(tm.getBooleanSort(), "p");
              a.assertFormula(p);
              b.assertFormula(p.notTerm());
              Check.isTrue(a.checkSat().isSat() && b.checkSat().isSat(), "both sat");
            }
            String r = pigeons(tight ? holes : holes + 1, holes);
            Check.isTrue(r.equals(tight ? "sat" : "unsat"),
                (tight ? holes : holes + 1) + " pigeons in " + holes + " holes: " + r);
            solved.incrementAndGet();
          }
        }
        catch (Throwable e)
        {
          synchronized (failures)
          {
            failures.add(e);
          }
        }
      });
      workers.add(w);
      w.start();
    }
    for (Thread w : workers)
    {
      w.join();
    }
    if (!failures.isEmpty())
    {
      throw new AssertionError(failures.size() + " threads failed", failures.get(0));
    }
    Check.equal(threads * 8, solved.get());
  }

  /** A term manager refuses, without harm, work from another thread. */
  public static void testAnotherThreadIsRefused() throws InterruptedException
  {
    try (TermManager tm = new TermManager())
    {
      Solver solver = new Solver(tm);
      solver.setLogic("QF_UF");
      Term p = tm.mkConst(tm.getBooleanSort(), "p");
      Throwable[] seen = new Throwable[3];
      Thread other = new Thread(() -> {
        try
        {
          tm.mkTrue();
        }
        catch (Throwable e)
        {
          seen[0] = e;
        }
        try
        {
          solver.assertFormula(p);
        }
        catch (Throwable e)
        {
          seen[1] = e;
        }
        try
        {
          p.close();
        }
        catch (Throwable e)
        {
          seen[2] = e;
        }
      });
      other.start();
      other.join();
      for (Throwable e : seen)
      {
        Check.isTrue(e instanceof QUZOApiException || e instanceof IllegalStateException,
            "refused: " + e);
      }
      Check.isTrue(!p.isClosed(), "p is still open");
      solver.assertFormula(p);
      Check.isTrue(solver.checkSat().isSat(), "the owner thread goes on");
    }
  }
}
