package quzo;

import java.math.BigInteger;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/** Terms, sorts and operators through their natives. */
public final class TermsTest
{
  private TermsTest() {}

  public static void testStructureOfAnApplication()
  {
    try (TermManager tm = new TermManager())
    {
      Sort u = tm.mkUninterpretedSort("U");
      Term f = tm.mkConst(tm.mkFunctionSort(new Sort[] {u, u}, u), "f");
      Term x = tm.mkConst(u, "x");
      Term y = tm.mkConst(u, "y");
      Term fxy = tm.mkTerm(Kind.APPLY_UF, f, x, y);
      Check.equal(Kind.APPLY_UF, fxy.getKind());
      Check.equal(3, fxy.getNumChildren());
      List<Term> children = new ArrayList<>();
      for (Term c : fxy)
      {
        children.add(c);
      }
      Check.equal(List.of(f, x, y), children);
      Check.equal(fxy, tm.mkTerm(Kind.APPLY_UF, new Term[] {f, x, y}));
      Check.equal("(f x y)", fxy.toString());
      Check.equal(u, fxy.getSort());
      Check.isTrue(fxy.hasOp() && fxy.getOp().getKind() == Kind.APPLY_UF, "operator");
      Check.isTrue(x.hasSymbol() && !fxy.hasSymbol(), "symbols");
      Check.raises(QUZOApiException.class, "index out of bound", () -> fxy.getChild(3));
      Check.raises(QUZOApiException.class, "index out of bound", () -> fxy.getChild(-1));

      // Two handles of one term: equal, same hash, compare as 0; the order
      // is a total order consistent with equals.
      Term again = tm.mkTerm(Kind.APPLY_UF, f, x, y);
      Check.isTrue(again != fxy && again.equals(fxy), "equal handles");
      Check.equal(fxy.hashCode(), again.hashCode());
      Check.equal(0, fxy.compareTo(again));
      Check.equal(fxy.getId(), again.getId());
      Check.equal(-Integer.signum(x.compareTo(y)), Integer.signum(y.compareTo(x)));
      Check.isTrue(x.compareTo(y) != 0, "different terms differ");

      // Substitution, one pair and arrays.
      Check.equal(tm.mkTerm(Kind.APPLY_UF, f, y, y), fxy.substitute(x, y));
      Check.equal(tm.mkTerm(Kind.APPLY_UF, f, y, x),
          fxy.substitute(new Term[] {x, y}, new Term[] {y, x}));
      Check.raises(QUZOApiException.class, "expected vectors of the same arity in substitute",
          () -> fxy.substitute(new Term[] {x, y}, new Term[] {y}));
    }
  }

  public static void testConnectivesAndTermForms()
  {
    try (TermManager tm = new TermManager())
    {
      Sort bool = tm.getBooleanSort();
      Term a = tm.mkConst(bool, "a");
      Term b = tm.mkConst(bool, "b");
      Check.equal(tm.mkTerm(Kind.AND, a, b), a.andTerm(b));
      Check.equal(tm.mkTerm(Kind.OR, a, b), a.orTerm(b));
      Check.equal(tm.mkTerm(Kind.XOR, a, b), a.xorTerm(b));
      Check.equal(tm.mkTerm(Kind.EQUAL, a, b), a.eqTerm(b));
      Check.equal(tm.mkTerm(Kind.IMPLIES, a, b), a.impTerm(b));
      Check.equal(tm.mkTerm(Kind.NOT, a), a.notTerm());
      Check.equal(tm.mkTerm(Kind.ITE, a, b, a), a.iteTerm(b, a));
      Check.equal(a, tm.mkTerm(Kind.AND, a, b).getChild(0));
      Check.equal(Kind.PI, tm.mkTerm(Kind.PI).getKind());
      Check.raises(QUZOApiException.class, "invalid kind '...", () -> tm.mkTerm(Kind.AND));
      Check.raises(QUZOApiException.class,
          "invalid kind 'EQUAL', expected Terms with kind EQUAL must have at least 2 children...",
          () -> tm.mkTerm(Kind.EQUAL, a));
      Check.equal(tm.mkTrue(), tm.mkBoolean(true));
      Check.raises(QUZOApiException.class, "...", () -> a.andTerm(tm.mkInteger(1)));
    }
  }

  public static void testValuesCrossAsTheirJavaForms()
  {
    try (TermManager tm = new TermManager())
    {
      BigInteger big = BigInteger.ONE.shiftLeft(70).negate();
      Term i = tm.mkInteger(big.toString());
      Check.isTrue(i.isIntegerValue(), "integer value");
      Check.equal(big, i.getIntegerValue());
      Check.equal(-1, i.getRealOrIntegerValueSign());
      Check.equal(BigInteger.valueOf(Long.MIN_VALUE), tm.mkInteger(Long.MIN_VALUE).getIntegerValue());
      Check.equal("3/4", tm.mkReal("0.75").getRealValue());
      Check.equal("-1/2", tm.mkReal(-2, 4).getRealValue());
      Check.equal("5/1", tm.mkReal(5).getRealValue());
      Check.raises(QUZOApiException.class, "invalid denominator '...", () -> tm.mkReal(1, 0));

      // -1 as the value of a bit-vector: every bit set.
      Term ones = tm.mkBitVector(8, -1);
      Check.equal("11111111", ones.getBitVectorValue());
      Check.equal("255", ones.getBitVectorValue(10));
      Check.equal("ff", ones.getBitVectorValue(16));
      Check.equal("00001010", tm.mkBitVector(8, "a", 16).getBitVectorValue());

      Term nan = tm.mkFloatingPointNaN(11, 53);
      Check.isTrue(nan.isFloatingPointNaN() && nan.isFloatingPointValue(), "NaN");
      Triplet<Integer, Integer, Term> fp = nan.getFloatingPointValue();
      Check.equal(11, fp.first);
      Check.equal(53, fp.second);
      Check.equal(64, fp.third.getSort().getBitVectorSize());

      Sort u = tm.mkUninterpretedSort("U");
      Pair<Sort, BigInteger> card = tm.mkCardinalityConstraint(u, 3).getCardinalityConstraint();
      Check.equal(u, card.first);
      Check.equal(BigInteger.valueOf(3), card.second);

      Term rm = tm.mkRoundingMode(RoundingMode.ROUND_TOWARD_ZERO);
      Check.equal(RoundingMode.ROUND_TOWARD_ZERO, rm.getRoundingModeValue());
      Check.equal("RTZ", RoundingMode.ROUND_TOWARD_ZERO.toString());

      Sort intSort = tm.getIntegerSort();
      Term tuple = tm.mkTuple(tm.mkInteger(1), tm.mkTrue());
      Check.isTrue(tuple.isTupleValue(), "tuple value");
      Check.equal(List.of(tm.mkInteger(1), tm.mkTrue()), List.of(tuple.getTupleValue()));
      Check.equal(0, tm.mkEmptySequence(intSort).getSequenceValue().length);
    }
  }

  public static void testOperators()
  {
    try (TermManager tm = new TermManager())
    {
      Op extract = tm.mkOp(Kind.BITVECTOR_EXTRACT, 7, 4);
      Check.isTrue(extract.isIndexed(), "indexed");
      Check.equal(2, extract.getNumIndices());
      Check.equal("7", extract.get(0).toString());
      Check.equal("4", extract.get(1).toString());
      Check.equal(extract, tm.mkOp(Kind.BITVECTOR_EXTRACT, new int[] {7, 4}));
      Check.isTrue(!extract.equals(tm.mkOp(Kind.BITVECTOR_EXTRACT, 4, 7)), "index order");
      Check.equal(tm.mkOp(Kind.BITVECTOR_ZERO_EXTEND, 8),
          tm.mkOp(Kind.BITVECTOR_ZERO_EXTEND, new int[] {8}));
      Check.equal(tm.mkOp(Kind.AND), tm.mkOp(Kind.AND, new int[0]));
      Check.equal(tm.mkOp(Kind.AND).hashCode(), tm.mkOp(Kind.AND).hashCode());
      Check.raises(QUZOApiException.class, "index out of bound", () -> extract.get(-1));
      Check.raises(QUZOApiException.class,
          "expected a non-null internal expression. This Op is not indexed.",
          () -> tm.mkOp(Kind.AND).get(0));
      Check.raises(QUZOApiException.class, "expected a non-null Kind",
          () -> tm.getNullOp().getKind());
      Check.raises(QUZOApiException.class, "invalid number of indices for operator ...",
          () -> tm.mkOp(Kind.BITVECTOR_EXTRACT, 1));

      // A kind whose number is above 255 comes back whole.
      Op loop = tm.mkOp(Kind.REGEXP_LOOP, 1, 3);
      Check.isTrue(Kind.REGEXP_LOOP.getValue() > 255, "a large kind number");
      Check.equal(Kind.REGEXP_LOOP, loop.getKind());

      Term bv = tm.mkBitVector(8, 0xA5);
      Term high = tm.mkTerm(extract, bv);
      Check.equal(extract, high.getOp());
      Check.equal(bv, high.getChild(0));
      Check.equal(Kind.DIVISIBLE, tm.mkOp(Kind.DIVISIBLE, "3").getKind());
    }
  }

  public static void testSorts()
  {
    try (TermManager tm = new TermManager())
    {
      Sort bool = tm.getBooleanSort();
      Sort intSort = tm.getIntegerSort();
      Sort bv = tm.mkBitVectorSort(16);
      Sort fun = tm.mkFunctionSort(new Sort[] {intSort, bv}, bool);
      Check.isTrue(fun.isFunction() && fun.isPredicate() && !bool.isFunction(), "function");
      Check.equal(List.of(intSort, bv), List.of(fun.getFunctionDomainSorts()));
      Check.equal(bool, fun.getFunctionCodomainSort());
      Check.equal(2, fun.getFunctionArity());
      Check.equal(16, bv.getBitVectorSize());
      Check.equal(SortKind.BITVECTOR_SORT, bv.getKind());
      Check.raises(QUZOApiException.class, "not a bit-vector sort.", () -> intSort.getBitVectorSize());
      Check.equal(intSort, tm.mkArraySort(intSort, bool).getArrayIndexSort());
      Check.equal(bool, tm.mkSetSort(bool).getSetElementSort());
      Check.equal(bool, tm.mkSequenceSort(bool).getSequenceElementSort());
      Check.equal(11, tm.mkFloatingPointSort(11, 53).getFloatingPointExponentSize());
      Check.raises(QUZOApiException.class, "invalid argument '0' for 'size'...",
          () -> tm.mkBitVectorSort(0));

      // Symbols: absent, present and empty.
      Check.isTrue(!tm.mkUninterpretedSort().hasSymbol(), "absent symbol");
      Check.isTrue(tm.mkUninterpretedSort("").hasSymbol(), "empty symbol");
      Check.isTrue(!tm.mkParamSort().hasSymbol(), "absent parameter symbol");
      Check.equal("T", tm.mkParamSort("T").getSymbol());
      Check.isTrue(!tm.mkConst(bool).hasSymbol(), "absent constant symbol");
      Check.equal("", tm.mkConst(bool, "").getSymbol());

      // Sort constructors.
      Sort ctor = tm.mkUninterpretedSortConstructorSort(2, "Pair");
      Check.equal(2, ctor.getUninterpretedSortConstructorArity());
      Sort applied = ctor.instantiate(intSort, bool);
      Check.isTrue(applied.isInstantiated(), "instantiated");
      Check.equal(List.of(intSort, bool), List.of(applied.getInstantiatedParameters()));
      Check.equal(ctor, applied.getUninterpretedSortConstructor());
      Check.raises(QUZOApiException.class, "arity mismatch for instantiated sort constructor",
          () -> ctor.instantiate(intSort));
      Check.raises(QUZOApiException.class, "invalid argument '0' for 'arity', expected an arity > 0",
          () -> tm.mkUninterpretedSortConstructorSort(0));
      Check.isTrue(tm.mkUninterpretedSortConstructorSort(1).isUninterpretedSortConstructor(),
          "a sort constructor");
      Check.equal(tm.mkArraySort(bool, bool),
          tm.mkArraySort(intSort, bool).substitute(intSort, bool));
      Check.equal(tm.mkArraySort(bool, intSort),
          tm.mkArraySort(intSort, bool).substitute(new Sort[] {intSort, bool},
              new Sort[] {bool, intSort}));
      Check.raises(QUZOApiException.class, "expected vectors of the same arity in substitute",
          () -> bool.substitute(new Sort[] {bool}, new Sort[0]));

      // Records keep their fields in order; tuples their element sorts.
      Map<String, Sort> fields = new LinkedHashMap<>();
      fields.put("z", intSort);
      fields.put("a", bool);
      Sort record = tm.mkRecordSort(fields);
      Check.isTrue(record.isRecord(), "record");
      Datatype dt = record.getDatatype();
      Check.equal("z", dt.getConstructor(0).getSelector(0).getName());
      Check.equal("a", dt.getConstructor(0).getSelector(1).getName());
      Check.equal(List.of(intSort, bool), List.of(tm.mkTupleSort(intSort, bool).getTupleSorts()));
      Check.equal(bool.hashCode(), tm.getBooleanSort().hashCode());
      Check.equal(0, bool.compareTo(tm.getBooleanSort()));
    }
  }
}
