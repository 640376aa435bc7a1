package quzo;

import java.lang.ref.WeakReference;

/**
 * Plug-ins and oracles: the solver keeps the Java objects it was given
 * until it is closed, and lets them go then.
 */
public final class CallbacksTest
{
  private CallbacksTest() {}

  private static final class Counting extends Plugin
  {
    @Override
    public String getName()
    {
      return "counting";
    }
  }

  /** Whether the object behind ref is collected within a few collections. */
  private static boolean collected(WeakReference<?> ref) throws InterruptedException
  {
    for (int i = 0; i < 50 && ref.get() != null; i++)
    {
      System.gc();
      Thread.sleep(10);
    }
    return ref.get() == null;
  }

  private static WeakReference<Plugin> addPlugin(Solver solver)
  {
    Plugin plugin = new Counting();
    solver.addPlugin(plugin);
    return new WeakReference<>(plugin);
  }

  public static void testTheSolverHoldsItsPluginsUntilItIsClosed() throws InterruptedException
  {
    try (TermManager tm = new TermManager())
    {
      Solver solver = new Solver(tm);
      solver.setLogic("QF_UF");
      WeakReference<Plugin> first = addPlugin(solver);
      WeakReference<Plugin> second = addPlugin(solver);
      Check.isTrue(!collected(first) && !collected(second), "held by the solver");
      // The plug-ins take part in the check.
      Check.isTrue(solver.checkSat().isSat(), "sat with plug-ins");
      solver.close();
      Check.isTrue(collected(first) && collected(second), "released with the solver");
    }
  }

  /** A plug-in refused after the first check is still held, and released. */
  public static void testAPluginRefusedAfterTheFirstCheck() throws InterruptedException
  {
    try (TermManager tm = new TermManager())
    {
      Solver solver = new Solver(tm);
      solver.setLogic("QF_UF");
      Check.isTrue(solver.checkSat().isSat(), "sat");
      WeakReference<Plugin> late = refusedPlugin(solver);
      Check.isTrue(!collected(late), "held by the solver after the refusal");
      solver.close();
      Check.isTrue(collected(late), "released with the solver");
    }
  }

  private static WeakReference<Plugin> refusedPlugin(Solver solver)
  {
    Plugin plugin = new Counting();
    Check.raises(QUZOApiException.class,
        "Cannot add plugin after the solver has been fully initialized.",
        () -> solver.addPlugin(plugin));
    return new WeakReference<>(plugin);
  }

  private static WeakReference<Oracle> declareSquare(TermManager tm, Solver solver, Sort intSort)
  {
    Oracle square = args -> tm.mkInteger(args[0].getIntegerValue().pow(2).toString());
    Check.raises(QUZOApiException.class,
        "cannot call declareOracleFun unless oracles is enabled (use --oracles)",
        () -> solver.declareOracleFun("sq", new Sort[] {intSort}, intSort, square));
    return new WeakReference<>(square);
  }

  public static void testTheSolverHoldsItsOraclesUntilItIsClosed() throws InterruptedException
  {
    try (TermManager tm = new TermManager())
    {
      Solver solver = new Solver(tm);
      Sort intSort = tm.getIntegerSort();
      WeakReference<Oracle> ref = declareSquare(tm, solver, intSort);
      Check.isTrue(!collected(ref), "held by the solver after the refusal");
      solver.close();
      Check.isTrue(collected(ref), "released with the solver");
    }
  }

  public static void testTheTermManagerReleasesItsSolversCallbacks() throws InterruptedException
  {
    TermManager tm = new TermManager();
    Solver solver = new Solver(tm);
    WeakReference<Plugin> ref = addPlugin(solver);
    tm.close();
    Check.isTrue(solver.isClosed() && collected(ref), "released");
  }
}
