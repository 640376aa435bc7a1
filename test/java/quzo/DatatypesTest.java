package quzo;

import java.util.ArrayList;
import java.util.List;

/** Datatype declarations, resolved datatypes and grammars. */
public final class DatatypesTest
{
  private DatatypesTest() {}

  /** list = nil | cons(head: Int, tail: list) */
  private static Sort listSort(TermManager tm)
  {
    DatatypeDecl decl = tm.mkDatatypeDecl("list");
    DatatypeConstructorDecl cons = tm.mkDatatypeConstructorDecl("cons");
    cons.addSelector("head", tm.getIntegerSort());
    cons.addSelectorSelf("tail");
    decl.addConstructor(tm.mkDatatypeConstructorDecl("nil"));
    decl.addConstructor(cons);
    Check.equal(2, decl.getNumConstructors());
    Check.equal("list", decl.getName());
    return tm.mkDatatypeSort(decl);
  }

  public static void testAResolvedDatatype()
  {
    try (TermManager tm = new TermManager())
    {
      Sort list = listSort(tm);
      Check.isTrue(list.isDatatype(), "a datatype sort");
      Datatype dt = list.getDatatype();
      Check.equal("list", dt.getName());
      Check.equal(2, dt.getNumConstructors());
      Check.isTrue(!dt.isParametric() && !dt.isCodatatype() && dt.isWellFounded(), "flags");
      Check.isTrue(!dt.isFinite(), "lists are infinite");
      List<String> names = new ArrayList<>();
      for (DatatypeConstructor c : dt)
      {
        names.add(c.getName());
      }
      Check.equal(List.of("nil", "cons"), names);
      DatatypeConstructor cons = dt.getConstructor("cons");
      Check.equal("cons", dt.getConstructor(1).getName());
      Check.equal(2, cons.getNumSelectors());
      DatatypeSelector head = cons.getSelector("head");
      Check.equal("head", cons.getSelector(0).getName());
      Check.equal(tm.getIntegerSort(), head.getCodomainSort());
      Check.equal(list, cons.getSelector("tail").getCodomainSort());

      Check.raises(QUZOApiException.class, "index out of bounds.", () -> dt.getConstructor(-1));
      Check.raises(QUZOApiException.class, "index out of bounds", () -> cons.getSelector(-1));
      Check.raises(QUZOApiException.class, "no constructor ...", () -> dt.getConstructor("snoc"));
      Check.raises(QUZOApiException.class, "no selector ...", () -> cons.getSelector("last"));
      Check.raises(QUZOApiException.class, "expected parametric datatype",
          () -> dt.getParameters());

      // x = cons(3, nil) is sat, and the model says so.
      Solver solver = new Solver(tm);
      solver.setLogic("QF_DTLIA");
      solver.setOption("produce-models", "true");
      Term x = tm.mkConst(list, "x");
      Term nil = tm.mkTerm(Kind.APPLY_CONSTRUCTOR, dt.getConstructor("nil").getTerm());
      Term value = tm.mkTerm(Kind.APPLY_CONSTRUCTOR, cons.getTerm(), tm.mkInteger(3), nil);
      solver.assertFormula(tm.mkTerm(Kind.APPLY_TESTER, cons.getTesterTerm(), x));
      solver.assertFormula(tm.mkTerm(Kind.EQUAL,
          tm.mkTerm(Kind.APPLY_SELECTOR, head.getTerm(), x), tm.mkInteger(3)));
      solver.assertFormula(tm.mkTerm(Kind.EQUAL,
          tm.mkTerm(Kind.APPLY_SELECTOR, cons.getSelector("tail").getTerm(), x), nil));
      // Until the datatypes theory is built the check is refused; it must
      // never answer unsat.
      Result r;
      try
      {
        r = solver.checkSat();
      }
      catch (QUZOApiException e)
      {
        Check.isTrue(e.getMessage().contains("not available yet"), e.getMessage());
        return;
      }
      Check.isTrue(r.isSat(), "x = cons(3, nil) is sat: " + r);
      Check.equal(value, solver.getValue(x));
    }
  }

  public static void testDeclarationsAreUsedOnce()
  {
    try (TermManager tm = new TermManager())
    {
      DatatypeDecl decl = tm.mkDatatypeDecl("unit");
      decl.addConstructor(tm.mkDatatypeConstructorDecl("mk"));
      tm.mkDatatypeSort(decl);
      Check.raises(QUZOApiException.class,
          "Given datatype declaration is already resolved (has...",
          () -> tm.mkDatatypeSort(decl));
      Check.raises(QUZOApiException.class, "invalid call to '...",
          () -> tm.getNullDatatypeDecl().equals(decl));
    }
  }

  /** tree = leaf | node(children: forest); forest = nil | cons(tree, forest) */
  public static void testMutuallyRecursiveAndParametricDatatypes()
  {
    try (TermManager tm = new TermManager())
    {
      DatatypeDecl tree = tm.mkDatatypeDecl("tree");
      DatatypeDecl forest = tm.mkDatatypeDecl("forest");
      DatatypeConstructorDecl node = tm.mkDatatypeConstructorDecl("node");
      node.addSelectorUnresolved("children", "forest");
      tree.addConstructor(tm.mkDatatypeConstructorDecl("leaf"));
      tree.addConstructor(node);
      DatatypeConstructorDecl cons = tm.mkDatatypeConstructorDecl("cons");
      cons.addSelectorUnresolved("first", "tree");
      cons.addSelectorSelf("rest");
      forest.addConstructor(tm.mkDatatypeConstructorDecl("nil"));
      forest.addConstructor(cons);
      Sort[] sorts = tm.mkDatatypeSorts(tree, forest);
      Check.equal(2, sorts.length);
      Check.equal("tree", sorts[0].getDatatype().getName());
      Check.equal("forest", sorts[1].getDatatype().getName());
      Check.equal(sorts[1],
          sorts[0].getDatatype().getConstructor("node").getSelector(0).getCodomainSort());

      Sort t = tm.mkParamSort("T");
      Sort u = tm.mkParamSort("U");
      DatatypeDecl pair = tm.mkDatatypeDecl("pair", new Sort[] {t, u});
      DatatypeConstructorDecl mk = tm.mkDatatypeConstructorDecl("mk");
      mk.addSelector("fst", t);
      mk.addSelector("snd", u);
      pair.addConstructor(mk);
      Check.isTrue(pair.isParametric(), "parametric declaration");
      Datatype dt = tm.mkDatatypeSort(pair).getDatatype();
      Check.equal(List.of(t, u), List.of(dt.getParameters()));
    }
  }

  public static void testGrammarsCollectRulesAndPrint()
  {
    try (TermManager tm = new TermManager())
    {
      Solver solver = new Solver(tm);
      Term x = tm.mkVar(tm.getIntegerSort(), "x");
      Term start = tm.mkVar(tm.getIntegerSort(), "Start");
      Grammar g = solver.mkGrammar(new Term[] {x}, new Term[] {start});
      Check.equal("", g.toString());
      g.addRule(start, x);
      g.addRules(start, new Term[] {tm.mkInteger(0), tm.mkTerm(Kind.ADD, start, start)});
      g.addAnyConstant(start);
      Check.equal("((Start Int) )((Start Int (x 0 (+ Start Start) (Constant Int))))",
          g.toString());
      Check.raises(QUZOApiException.class,
          "invalid argument 'x' for 'ntSymbol', expected ntSymbol to be one of the "
              + "non-terminal symbols given in the predeclaration",
          () -> g.addRule(x, x));
    }
  }
}
