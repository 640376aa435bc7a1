package quzo;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * What all natives share: freeing handles, arrays, the translation of
 * exceptions, enumeration values from Java, null arguments, text.
 */
public final class ConventionsTest
{
  private ConventionsTest() {}

  public static void testDeletePointerOfZeroDoesNothing()
  {
    TermManager.deletePointer(0);
    Solver.deletePointer(0);
    Term.deletePointer(0);
    Sort.deletePointer(0);
    Op.deletePointer(0);
    Result.deletePointer(0);
    SynthResult.deletePointer(0);
    Proof.deletePointer(0);
    Stat.deletePointer(0);
    Statistics.deletePointer(0);
    Statistics.deleteIteratorPointer(0, 0);
    Datatype.deletePointer(0);
    DatatypeConstructor.deletePointer(0);
    DatatypeSelector.deletePointer(0);
    DatatypeDecl.deletePointer(0);
    DatatypeConstructorDecl.deletePointer(0);
    Grammar.deletePointer(0);
    OptionInfo.deletePointer(0);
    DriverOptions.deletePointer(0);
  }

  public static void testEmptyArraysGiveEmptyArrays()
  {
    try (TermManager tm = new TermManager())
    {
      Solver solver = new Solver(tm);
      solver.setLogic("QF_UF");
      solver.setOption("produce-models", "true");
      solver.checkSat();
      long[] values = Solver.getValue(solver.getPointer(), new long[0]);
      Check.equal(0, values.length);
      Check.equal(0, tm.mkDatatypeSorts().length);
      Check.equal(0, solver.getAssertions().length);
      Check.isTrue(solver.checkSatAssuming(new Term[0]).isSat(), "no assumptions");
      Check.equal(0, solver.getOptionInfo("produce-models").getAliases().length);
      Check.equal(0, tm.mkEmptySet(tm.mkSetSort(tm.getIntegerSort())).getSetValue().length);
    }
  }

  /** A refusal of the interface and the Java exception it must become. */
  private static final class Refusal
  {
    final String what;
    final Class<? extends Throwable> type;
    final String message;
    final Check.Body body;

    Refusal(String what, Class<? extends Throwable> type, String message, Check.Body body)
    {
      this.what = what;
      this.type = type;
      this.message = message;
      this.body = body;
    }
  }

  public static void testInterfaceExceptionsBecomeTheirJavaExceptions()
  {
    try (TermManager tm = new TermManager())
    {
      Solver solver = new Solver(tm);
      solver.setLogic("QF_UF");
      Sort bool = tm.getBooleanSort();
      Term p = tm.mkConst(bool, "p");
      List<Refusal> refusals = new ArrayList<>();
      refusals.add(new Refusal("logic set twice", QUZOApiException.class,
          "invalid call to 'setLogic', logic is already set", () -> solver.setLogic("QF_LIA")));
      refusals.add(new Refusal("unknown option", QUZOApiRecoverableException.class,
          "unrecognized option: foo.", () -> solver.setOption("foo", "bar")));
      refusals.add(new Refusal("bad option value", QUZOApiOptionException.class, null,
          () -> solver.setOption("produce-models", "maybe")));
      refusals.add(new Refusal("value without models", QUZOApiRecoverableException.class,
          "cannot get value unless model generation is enabled (try --produce-models)",
          () -> solver.getValue(p)));
      refusals.add(new Refusal("bit-vector of width 0", QUZOApiException.class,
          "invalid argument '0' for 'size'...", () -> tm.mkBitVectorSort(0)));
      refusals.add(new Refusal("child out of range", QUZOApiException.class,
          "index out of bound", () -> p.getChild(-1)));
      refusals.add(new Refusal("value of a non-value", QUZOApiException.class,
          "invalid argument '...", () -> p.getStringValue()));
      refusals.add(new Refusal("integer statistic read as text", QUZOApiRecoverableException.class,
          "expected Stat of type std::string.", () -> {
            for (var e : solver.getStatistics())
            {
              if (e.getValue().isInt())
              {
                e.getValue().getString();
                return;
              }
            }
          }));
      for (Refusal r : refusals)
      {
        try
        {
          Check.raises(r.type, r.message, r.body);
        }
        catch (AssertionError e)
        {
          throw new AssertionError(r.what + ": " + e.getMessage(), e);
        }
      }
      // The solver is still usable after the refusals.
      solver.assertFormula(p);
      Check.isTrue(solver.checkSat().isSat(), "sat after refusals");
    }
  }

  public static void testEnumerationValuesOutsideTheirRangeAreRefused()
  {
    try (TermManager tm = new TermManager())
    {
      Solver solver = new Solver(tm);
      long t = tm.getPointer();
      long s = solver.getPointer();
      long p = tm.mkTrue().getPointer();
      Check.raises(QUZOApiException.class,
          "invalid argument '9999' for 'kind', expected a value of Kind",
          () -> TermManager.mkTerm(t, 9999, p));
      Check.raises(QUZOApiException.class,
          "invalid argument '-3' for 'kind', expected a value of Kind",
          () -> TermManager.mkOp(t, -3));
      Check.raises(QUZOApiException.class,
          "invalid argument '5' for 'rm', expected a value of RoundingMode",
          () -> TermManager.mkRoundingMode(t, 5));
      Check.raises(QUZOApiException.class,
          "invalid argument '21' for 'kind', expected a value of SortKind",
          () -> TermManager.mkAbstractSort(t, 21));
      Check.raises(QUZOApiException.class,
          "invalid argument '-1' for 'id', expected a value of SkolemId",
          () -> TermManager.mkSkolem(t, -1, new long[0]));
      Check.raises(QUZOApiException.class,
          "invalid argument '2' for 'mode', expected a value of BlockModelsMode",
          () -> Solver.blockModel(s, 2));
      Check.raises(QUZOApiException.class,
          "invalid argument '7' for 'type', expected a value of LearnedLitType",
          () -> Solver.getLearnedLiterals(s, 7));
      Check.raises(QUZOApiException.class,
          "invalid argument '5' for 'component', expected a value of ProofComponent",
          () -> Solver.getProof(s, 5));
      Check.raises(QUZOApiException.class,
          "invalid argument '5' for 'fst', expected a value of FindSynthTarget",
          () -> Solver.findSynth(s, 5));
      // Values inside the enumerations reach the interface's own checks.
      Check.raises(QUZOApiException.class, "invalid kind '...",
          () -> TermManager.mkTerm(t, Kind.INTERNAL_KIND.getValue(), p));
      Check.raises(QUZOApiException.class, "invalid kind '...",
          () -> TermManager.mkTerm(t, Kind.LAST_KIND.getValue(), p));
    }
  }

  public static void testNullArgumentsRaiseNullPointerException()
  {
    try (TermManager tm = new TermManager())
    {
      Solver solver = new Solver(tm);
      long s = solver.getPointer();
      Check.raises(NullPointerException.class, "a string argument is null",
          () -> Solver.setLogic(s, null));
      Check.raises(NullPointerException.class, "an array argument is null",
          () -> TermManager.mkTerm(tm.getPointer(), Kind.AND.getValue(), (long[]) null));
      Check.raises(NullPointerException.class, "plugin is null",
          () -> Solver.addPlugin(s, 0, null));
      // Nothing happened: the logic can still be set.
      solver.setLogic("QF_UF");
    }
  }

  public static void testClosedObjectsAreRefusedAndTheTermManagerFreesItsObjects()
  {
    TermManager tm = new TermManager();
    Solver solver = new Solver(tm);
    Term a = tm.mkConst(tm.getBooleanSort(), "a");
    Term b = tm.mkConst(tm.getBooleanSort(), "b");
    int open = tm.getNumOpenObjects();
    a.close();
    a.close();
    Check.equal(open - 1, tm.getNumOpenObjects());
    Check.raises(IllegalStateException.class, "Term has been closed", () -> a.toString());
    Check.raises(IllegalStateException.class, "Term has been closed", () -> solver.assertFormula(a));
    tm.close();
    Check.isTrue(b.isClosed() && solver.isClosed() && tm.isClosed(), "all closed");
    Check.raises(IllegalStateException.class, "TermManager has been closed",
        () -> tm.getBooleanSort());
    tm.close();
  }

  public static void testManyObjectsClosedOneByOne()
  {
    try (TermManager tm = new TermManager())
    {
      Sort bool = tm.getBooleanSort();
      Term keep = tm.mkConst(bool, "keep");
      for (int i = 0; i < 10000; i++)
      {
        Term t = tm.mkConst(bool);
        Term n = t.notTerm();
        n.close();
        t.close();
      }
      Check.equal(2, tm.getNumOpenObjects());
      Check.equal("keep", keep.toString());
    }
  }

  public static void testTextCrossesUnchanged()
  {
    try (TermManager tm = new TermManager())
    {
      String[] names = {"plain", "caf\u00e9", "clef \uD834\uDD1E", "tab\there", "nul\u0000inside"};
      Sort bool = tm.getBooleanSort();
      for (String name : names)
      {
        Term c = tm.mkConst(bool, name);
        Check.equal(name, c.getSymbol());
        Check.equal(name, tm.mkUninterpretedSort(name).getSymbol());
      }
      // A string value with a character beyond the basic plane, by escape.
      Term s = tm.mkString("x\\u{1d11e}y", true);
      Check.equal("x\uD834\uDD1Ey", s.getStringValue());
      Check.equal("", tm.mkString("").getStringValue());
      Check.raises(QUZOApiException.class, "Illegal string character...",
          () -> tm.mkString("caf\u00e9"));
    }
  }

  /**
   * A Java map from terms to names is read before the proof is printed: a
   * closed key stops the call with its own exception; a good map reaches
   * the interface, which refuses the null proof.
   */
  public static void testMapsFromJavaAreRead()
  {
    try (TermManager tm = new TermManager())
    {
      Solver solver = new Solver(tm);
      Sort bool = tm.getBooleanSort();
      Map<Term, String> names = new LinkedHashMap<>();
      for (int i = 0; i < 100; i++)
      {
        names.put(tm.mkConst(bool, "a" + i), "name" + i);
      }
      Proof nullProof = tm.getNullProof();
      Check.raises(QUZOApiException.class, "...",
          () -> solver.proofToString(nullProof, ProofFormat.DEFAULT, names));
      Term closed = tm.mkConst(bool, "gone");
      names.put(closed, "gone");
      closed.close();
      Check.raises(IllegalStateException.class, "Term has been closed",
          () -> solver.proofToString(nullProof, ProofFormat.DEFAULT, names));
      Check.raises(NullPointerException.class, "the map is null",
          () -> solver.proofToString(nullProof, ProofFormat.DEFAULT, null));
    }
  }

  public static void testNullObjects()
  {
    try (TermManager tm = new TermManager())
    {
      Check.isTrue(tm.getNullTerm().isNull(), "null term");
      Check.isTrue(tm.getNullSort().isNull(), "null sort");
      Check.isTrue(tm.getNullOp().isNull(), "null op");
      Check.isTrue(tm.getNullDatatypeDecl().isNull(), "null declaration");
      Result r = tm.getNullResult();
      Check.isTrue(r.isNull() && !r.isSat() && !r.isUnsat() && !r.isUnknown(), "null result");
      Check.isTrue(tm.getNullSynthResult().isNull(), "null synthesis result");
      Check.equal(tm.getNullOp(), tm.getNullOp());
      Check.equal(ProofRule.UNKNOWN, tm.getNullProof().getRule());
    }
  }
}
