package quzo;

import java.util.Arrays;
import java.util.Map;

/**
 * The factory of sorts, terms, operators, values and datatype declarations.
 * A term manager belongs to the thread that makes it: it and everything made
 * through it, solvers included, are used on that thread only.
 *
 * close() frees the term manager and, first, every object made through it
 * that is still open (solvers, parsers, terms, sorts, ...), newest first.
 *
 * <pre>
 * try (TermManager tm = new TermManager(); Solver solver = new Solver(tm)) {
 *   solver.setLogic("QF_UF");
 *   Term p = tm.mkConst(tm.getBooleanSort(), "p");
 *   solver.assertFormula(p);
 *   Result r = solver.checkSat();   // sat
 * }
 * </pre>
 */
public final class TermManager extends AbstractPointer
{
  private final Thread thread = Thread.currentThread();
  /** The open objects of this term manager in order of creation; gaps are
   * null. */
  private AbstractPointer[] owned = new AbstractPointer[16];
  private int size;
  private int live;

  public TermManager()
  {
    super(null, newTermManager());
  }

  @Override
  void deleteNative(long pointer)
  {
    deletePointer(pointer);
  }

  /* ---- The objects of this term manager ---- */

  private void checkThread()
  {
    if (Thread.currentThread() != thread)
    {
      throw new IllegalStateException(
          "a term manager and its objects are used only on the thread that made it");
    }
  }

  /** Makes p one of the objects that close() frees. */
  void adopt(AbstractPointer p)
  {
    checkThread();
    if (size == owned.length)
    {
      owned = Arrays.copyOf(owned, 2 * size);
    }
    p.owner = this;
    p.slot = size;
    owned[size++] = p;
    live++;
  }

  /** Forgets p, which is being closed on its own. */
  void disown(AbstractPointer p)
  {
    checkThread();
    owned[p.slot] = null;
    live--;
    if (size > 64 && 4 * live < size)
    {
      int n = 0;
      for (int i = 0; i < size; i++)
      {
        if (owned[i] != null)
        {
          owned[i].slot = n;
          owned[n++] = owned[i];
        }
      }
      Arrays.fill(owned, n, size, null);
      size = n;
    }
  }

  /** The number of open objects made through this term manager. */
  public int getNumOpenObjects()
  {
    return live;
  }

  /** Frees every open object of this term manager, newest first, then it. */
  @Override
  public void close()
  {
    if (pointer == 0)
    {
      return;
    }
    checkThread();
    for (int i = size - 1; i >= 0; i--)
    {
      AbstractPointer p = owned[i];
      if (p != null)
      {
        owned[i] = null;
        p.free();
      }
    }
    size = 0;
    live = 0;
    free();
  }

  Sort sort(long p)
  {
    return new Sort(this, p);
  }

  Term term(long p)
  {
    return new Term(this, p);
  }

  Sort[] sorts(long[] ps)
  {
    Sort[] result = new Sort[ps.length];
    for (int i = 0; i < ps.length; i++)
    {
      result[i] = new Sort(this, ps[i]);
    }
    return result;
  }

  Term[] terms(long[] ps)
  {
    Term[] result = new Term[ps.length];
    for (int i = 0; i < ps.length; i++)
    {
      result[i] = new Term(this, ps[i]);
    }
    return result;
  }

  /* ---- Statistics ---- */

  /** A snapshot of the term manager's statistics. */
  public Statistics getStatistics()
  {
    return new Statistics(this, getStatistics(getPointer()));
  }

  /* ---- Sorts ---- */

  public Sort getBooleanSort()
  {
    return sort(getBooleanSort(getPointer()));
  }

  public Sort getIntegerSort()
  {
    return sort(getIntegerSort(getPointer()));
  }

  public Sort getRealSort()
  {
    return sort(getRealSort(getPointer()));
  }

  public Sort getRegExpSort()
  {
    return sort(getRegExpSort(getPointer()));
  }

  public Sort getRoundingModeSort()
  {
    return sort(getRoundingModeSort(getPointer()));
  }

  public Sort getStringSort()
  {
    return sort(getStringSort(getPointer()));
  }

  public Sort mkArraySort(Sort indexSort, Sort elemSort)
  {
    return sort(mkArraySort(getPointer(), indexSort.getPointer(), elemSort.getPointer()));
  }

  public Sort mkBitVectorSort(int size)
  {
    return sort(mkBitVectorSort(getPointer(), size));
  }

  /** The finite field whose size is the prime modulus written in base. */
  public Sort mkFiniteFieldSort(String modulus, int base)
  {
    return sort(mkFiniteFieldSort(getPointer(), modulus, base));
  }

  public Sort mkFiniteFieldSort(String modulus)
  {
    return mkFiniteFieldSort(modulus, 10);
  }

  public Sort mkFloatingPointSort(int exp, int sig)
  {
    return sort(mkFloatingPointSort(getPointer(), exp, sig));
  }

  public Sort mkSetSort(Sort elemSort)
  {
    return sort(mkSetSort(getPointer(), elemSort.getPointer()));
  }

  public Sort mkBagSort(Sort elemSort)
  {
    return sort(mkBagSort(getPointer(), elemSort.getPointer()));
  }

  public Sort mkSequenceSort(Sort elemSort)
  {
    return sort(mkSequenceSort(getPointer(), elemSort.getPointer()));
  }

  public Sort mkNullableSort(Sort sort)
  {
    return sort(mkNullableSort(getPointer(), sort.getPointer()));
  }

  public Sort mkAbstractSort(SortKind kind)
  {
    return sort(mkAbstractSort(getPointer(), kind.getValue()));
  }

  public Sort mkDatatypeSort(DatatypeDecl decl)
  {
    return sort(mkDatatypeSort(getPointer(), decl.getPointer()));
  }

  /** The sorts of mutually recursive datatypes, in the order given. */
  public Sort[] mkDatatypeSorts(DatatypeDecl... decls)
  {
    return sorts(mkDatatypeSorts(getPointer(), pointers(decls)));
  }

  public Sort mkParamSort(String symbol)
  {
    return sort(mkParamSort(getPointer(), symbol));
  }

  public Sort mkParamSort()
  {
    return sort(mkParamSort(getPointer()));
  }

  public Sort mkUninterpretedSort(String symbol)
  {
    return sort(mkUninterpretedSort(getPointer(), symbol));
  }

  public Sort mkUninterpretedSort()
  {
    return sort(mkUninterpretedSort(getPointer()));
  }

  public Sort mkUnresolvedDatatypeSort(String symbol, int arity)
  {
    return sort(mkUnresolvedDatatypeSort(getPointer(), symbol, arity));
  }

  public Sort mkUnresolvedDatatypeSort(String symbol)
  {
    return mkUnresolvedDatatypeSort(symbol, 0);
  }

  public Sort mkUninterpretedSortConstructorSort(int arity, String symbol)
  {
    return sort(mkUninterpretedSortConstructorSort(getPointer(), arity, symbol));
  }

  public Sort mkUninterpretedSortConstructorSort(int arity)
  {
    return sort(mkUninterpretedSortConstructorSort(getPointer(), arity));
  }

  public Sort mkFunctionSort(Sort[] domain, Sort codomain)
  {
    return sort(mkFunctionSort(getPointer(), pointers(domain), codomain.getPointer()));
  }

  public Sort mkFunctionSort(Sort domain, Sort codomain)
  {
    return mkFunctionSort(new Sort[] {domain}, codomain);
  }

  public Sort mkPredicateSort(Sort... domain)
  {
    return sort(mkPredicateSort(getPointer(), pointers(domain)));
  }

  public Sort mkTupleSort(Sort... sorts)
  {
    return sort(mkTupleSort(getPointer(), pointers(sorts)));
  }

  /** The record sort of the fields, in iteration order. */
  public Sort mkRecordSort(Map<String, Sort> fields)
  {
    @SuppressWarnings({"unchecked", "rawtypes"})
    Pair<String, Long>[] pairs = new Pair[fields.size()];
    int i = 0;
    for (Map.Entry<String, Sort> e : fields.entrySet())
    {
      pairs[i++] = new Pair<>(e.getKey(), e.getValue().getPointer());
    }
    return sort(mkRecordSort(getPointer(), pairs));
  }

  /* ---- Datatype declarations ---- */

  public DatatypeConstructorDecl mkDatatypeConstructorDecl(String name)
  {
    return new DatatypeConstructorDecl(this, mkDatatypeConstructorDecl(getPointer(), name));
  }

  public DatatypeDecl mkDatatypeDecl(String name, boolean isCoDatatype)
  {
    return new DatatypeDecl(this, mkDatatypeDecl(getPointer(), name, isCoDatatype));
  }

  public DatatypeDecl mkDatatypeDecl(String name)
  {
    return mkDatatypeDecl(name, false);
  }

  public DatatypeDecl mkDatatypeDecl(String name, Sort[] params, boolean isCoDatatype)
  {
    return new DatatypeDecl(this, mkDatatypeDecl(getPointer(), name, pointers(params), isCoDatatype));
  }

  public DatatypeDecl mkDatatypeDecl(String name, Sort[] params)
  {
    return mkDatatypeDecl(name, params, false);
  }

  /* ---- Terms and operators ---- */

  /** A term of an operator kind over children (none for PI, SEP_EMP, ...). */
  public Term mkTerm(Kind kind)
  {
    return term(mkTerm(getPointer(), kind.getValue()));
  }

  public Term mkTerm(Kind kind, Term child)
  {
    return term(mkTerm(getPointer(), kind.getValue(), child.getPointer()));
  }

  public Term mkTerm(Kind kind, Term child1, Term child2)
  {
    return term(mkTerm(getPointer(), kind.getValue(), child1.getPointer(), child2.getPointer()));
  }

  public Term mkTerm(Kind kind, Term child1, Term child2, Term child3)
  {
    return term(mkTerm(getPointer(), kind.getValue(), child1.getPointer(),
        child2.getPointer(), child3.getPointer()));
  }

  public Term mkTerm(Kind kind, Term[] children)
  {
    return term(mkTerm(getPointer(), kind.getValue(), pointers(children)));
  }

  /** The application of op to children. */
  public Term mkTerm(Op op)
  {
    return term(mkTerm(getPointer(), op.getPointer()));
  }

  public Term mkTerm(Op op, Term child)
  {
    return term(mkTerm(getPointer(), op.getPointer(), child.getPointer()));
  }

  public Term mkTerm(Op op, Term child1, Term child2)
  {
    return term(mkTerm(getPointer(), op.getPointer(), child1.getPointer(), child2.getPointer()));
  }

  public Term mkTerm(Op op, Term child1, Term child2, Term child3)
  {
    return term(mkTerm(getPointer(), op.getPointer(), child1.getPointer(),
        child2.getPointer(), child3.getPointer()));
  }

  public Term mkTerm(Op op, Term[] children)
  {
    return term(mkTerm(getPointer(), op.getPointer(), pointers(children)));
  }

  /** The operator of a kind without indices. */
  public Op mkOp(Kind kind)
  {
    return new Op(this, mkOp(getPointer(), kind.getValue()));
  }

  /** The divisibility operator whose divisor arg is decimal text. */
  public Op mkOp(Kind kind, String arg)
  {
    return new Op(this, mkOp(getPointer(), kind.getValue(), arg));
  }

  public Op mkOp(Kind kind, int index)
  {
    return new Op(this, mkOp(getPointer(), kind.getValue(), index));
  }

  public Op mkOp(Kind kind, int index1, int index2)
  {
    return new Op(this, mkOp(getPointer(), kind.getValue(), index1, index2));
  }

  public Op mkOp(Kind kind, int[] indices)
  {
    return new Op(this, mkOp(getPointer(), kind.getValue(), indices));
  }

  public Term mkTuple(Term... terms)
  {
    return term(mkTuple(getPointer(), pointers(terms)));
  }

  public Term mkNullableSome(Term term)
  {
    return term(mkNullableSome(getPointer(), term.getPointer()));
  }

  public Term mkNullableVal(Term term)
  {
    return term(mkNullableVal(getPointer(), term.getPointer()));
  }

  public Term mkNullableIsNull(Term term)
  {
    return term(mkNullableIsNull(getPointer(), term.getPointer()));
  }

  public Term mkNullableIsSome(Term term)
  {
    return term(mkNullableIsSome(getPointer(), term.getPointer()));
  }

  public Term mkNullableNull(Sort sort)
  {
    return term(mkNullableNull(getPointer(), sort.getPointer()));
  }

  public Term mkNullableLift(Kind kind, Term... args)
  {
    return term(mkNullableLift(getPointer(), kind.getValue(), pointers(args)));
  }

  /* ---- Symbols ---- */

  /** A new free constant. */
  public Term mkConst(Sort sort, String symbol)
  {
    return term(mkConst(getPointer(), sort.getPointer(), symbol));
  }

  public Term mkConst(Sort sort)
  {
    return term(mkConst(getPointer(), sort.getPointer()));
  }

  /** A new bound variable, for binders. */
  public Term mkVar(Sort sort, String symbol)
  {
    return term(mkVar(getPointer(), sort.getPointer(), symbol));
  }

  public Term mkVar(Sort sort)
  {
    return mkVar(sort, "");
  }

  public int getNumIndicesForSkolemId(SkolemId id)
  {
    return getNumIndicesForSkolemId(getPointer(), id.getValue());
  }

  public Term mkSkolem(SkolemId id, Term... indices)
  {
    return term(mkSkolem(getPointer(), id.getValue(), pointers(indices)));
  }

  /* ---- Values ---- */

  public Term mkTrue()
  {
    return term(mkTrue(getPointer()));
  }

  public Term mkFalse()
  {
    return term(mkFalse(getPointer()));
  }

  public Term mkBoolean(boolean value)
  {
    return term(mkBoolean(getPointer(), value));
  }

  public Term mkPi()
  {
    return term(mkPi(getPointer()));
  }

  /** An integer from a decimal literal ("-12"). */
  public Term mkInteger(String text)
  {
    return term(mkInteger(getPointer(), text));
  }

  public Term mkInteger(long value)
  {
    return term(mkInteger(getPointer(), value));
  }

  /** A real from "3", "-1.25" or "2/4". */
  public Term mkReal(String text)
  {
    return term(mkReal(getPointer(), text));
  }

  public Term mkReal(long value)
  {
    return term(mkRealValue(getPointer(), value));
  }

  public Term mkReal(long numerator, long denominator)
  {
    return term(mkReal(getPointer(), numerator, denominator));
  }

  public Term mkRegexpNone()
  {
    return term(mkRegexpNone(getPointer()));
  }

  public Term mkRegexpAll()
  {
    return term(mkRegexpAll(getPointer()));
  }

  public Term mkRegexpAllchar()
  {
    return term(mkRegexpAllchar(getPointer()));
  }

  public Term mkEmptySet(Sort sort)
  {
    return term(mkEmptySet(getPointer(), sort.getPointer()));
  }

  public Term mkEmptyBag(Sort sort)
  {
    return term(mkEmptyBag(getPointer(), sort.getPointer()));
  }

  public Term mkSepEmp()
  {
    return term(mkSepEmp(getPointer()));
  }

  public Term mkSepNil(Sort sort)
  {
    return term(mkSepNil(getPointer(), sort.getPointer()));
  }

  /**
   * A string of printable ASCII characters; with useEscSequences, \\u
   * escapes give the other characters.
   */
  public Term mkString(String s, boolean useEscSequences)
  {
    return term(mkString(getPointer(), s, useEscSequences));
  }

  public Term mkString(String s)
  {
    return mkString(s, false);
  }

  public Term mkEmptySequence(Sort sort)
  {
    return term(mkEmptySequence(getPointer(), sort.getPointer()));
  }

  public Term mkUniverseSet(Sort sort)
  {
    return term(mkUniverseSet(getPointer(), sort.getPointer()));
  }

  /** The bit-vector of width size whose value is val modulo 2^size. */
  public Term mkBitVector(int size, long val)
  {
    return term(mkBitVector(getPointer(), size, val));
  }

  public Term mkBitVector(int size)
  {
    return mkBitVector(size, 0);
  }

  /** A bit-vector from digits in base 2, 10 or 16. */
  public Term mkBitVector(int size, String digits, int base)
  {
    return term(mkBitVector(getPointer(), size, digits, base));
  }

  public Term mkFiniteFieldElem(String value, Sort sort, int base)
  {
    return term(mkFiniteFieldElem(getPointer(), value, sort.getPointer(), base));
  }

  public Term mkFiniteFieldElem(String value, Sort sort)
  {
    return mkFiniteFieldElem(value, sort, 10);
  }

  public Term mkConstArray(Sort sort, Term val)
  {
    return term(mkConstArray(getPointer(), sort.getPointer(), val.getPointer()));
  }

  public Term mkFloatingPointPosInf(int exp, int sig)
  {
    return term(mkFloatingPointPosInf(getPointer(), exp, sig));
  }

  public Term mkFloatingPointNegInf(int exp, int sig)
  {
    return term(mkFloatingPointNegInf(getPointer(), exp, sig));
  }

  public Term mkFloatingPointNaN(int exp, int sig)
  {
    return term(mkFloatingPointNaN(getPointer(), exp, sig));
  }

  public Term mkFloatingPointPosZero(int exp, int sig)
  {
    return term(mkFloatingPointPosZero(getPointer(), exp, sig));
  }

  public Term mkFloatingPointNegZero(int exp, int sig)
  {
    return term(mkFloatingPointNegZero(getPointer(), exp, sig));
  }

  public Term mkRoundingMode(RoundingMode rm)
  {
    return term(mkRoundingMode(getPointer(), rm.getValue()));
  }

  /** The floating-point value whose IEEE bit pattern is val. */
  public Term mkFloatingPoint(int exp, int sig, Term val)
  {
    return term(mkFloatingPoint(getPointer(), exp, sig, val.getPointer()));
  }

  /** The value of a sign bit, an exponent and a trailing significand. */
  public Term mkFloatingPoint(Term sign, Term exp, Term sig)
  {
    return term(mkFloatingPointX(getPointer(), sign.getPointer(), exp.getPointer(), sig.getPointer()));
  }

  public Term mkCardinalityConstraint(Sort sort, int upperBound)
  {
    return term(mkCardinalityConstraint(getPointer(), sort.getPointer(), upperBound));
  }

  /* ---- Null objects ---- */

  public Term getNullTerm()
  {
    return term(Term.getNullTerm());
  }

  public Sort getNullSort()
  {
    return sort(Sort.getNullSort());
  }

  public Op getNullOp()
  {
    return new Op(this, Op.getNullOp());
  }

  public Result getNullResult()
  {
    return new Result(this, Result.getNullResult());
  }

  public SynthResult getNullSynthResult()
  {
    return new SynthResult(this, SynthResult.getNullSynthResult());
  }

  public Proof getNullProof()
  {
    return new Proof(this, Proof.getNullProof());
  }

  public DatatypeDecl getNullDatatypeDecl()
  {
    return new DatatypeDecl(this, DatatypeDecl.getNullDatatypeDecl());
  }

  /* ---- Natives ---- */

  static native long newTermManager();
  static native void deletePointer(long pointer);
  static native long getStatistics(long pointer);
  static native long getBooleanSort(long pointer);
  static native long getIntegerSort(long pointer);
  static native long getRealSort(long pointer);
  static native long getRegExpSort(long pointer);
  static native long getRoundingModeSort(long pointer);
  static native long getStringSort(long pointer);
  static native long mkArraySort(long pointer, long indexSort, long elemSort);
  static native long mkBitVectorSort(long pointer, int size);
  static native long mkFiniteFieldSort(long pointer, String modulus, int base);
  static native long mkFloatingPointSort(long pointer, int exp, int sig);
  static native long mkSetSort(long pointer, long elemSort);
  static native long mkBagSort(long pointer, long elemSort);
  static native long mkSequenceSort(long pointer, long elemSort);
  static native long mkNullableSort(long pointer, long sort);
  static native long mkAbstractSort(long pointer, int kind);
  static native long mkDatatypeSort(long pointer, long decl);
  static native long[] mkDatatypeSorts(long pointer, long[] decls);
  static native long mkParamSort(long pointer, String symbol);
  static native long mkParamSort(long pointer);
  static native long mkUninterpretedSort(long pointer, String symbol);
  static native long mkUninterpretedSort(long pointer);
  static native long mkUnresolvedDatatypeSort(long pointer, String symbol, int arity);
  static native long mkUninterpretedSortConstructorSort(long pointer, int arity, String symbol);
  static native long mkUninterpretedSortConstructorSort(long pointer, int arity);
  static native long mkFunctionSort(long pointer, long[] domain, long codomain);
  static native long mkPredicateSort(long pointer, long[] domain);
  static native long mkTupleSort(long pointer, long[] sorts);
  static native long mkRecordSort(long pointer, Pair<String, Long>[] fields);

  static native long mkTrue(long pointer);
  static native long mkFalse(long pointer);
  static native long mkPi(long pointer);
  static native long mkRegexpNone(long pointer);
  static native long mkRegexpAll(long pointer);
  static native long mkRegexpAllchar(long pointer);
  static native long mkSepEmp(long pointer);
  static native long mkEmptySet(long pointer, long sort);
  static native long mkEmptyBag(long pointer, long sort);
  static native long mkSepNil(long pointer, long sort);
  static native long mkEmptySequence(long pointer, long sort);
  static native long mkUniverseSet(long pointer, long sort);
  static native long mkNullableNull(long pointer, long sort);
  static native long mkNullableSome(long pointer, long term);
  static native long mkNullableVal(long pointer, long term);
  static native long mkNullableIsNull(long pointer, long term);
  static native long mkNullableIsSome(long pointer, long term);
  static native long mkFloatingPointPosInf(long pointer, int exp, int sig);
  static native long mkFloatingPointNegInf(long pointer, int exp, int sig);
  static native long mkFloatingPointNaN(long pointer, int exp, int sig);
  static native long mkFloatingPointPosZero(long pointer, int exp, int sig);
  static native long mkFloatingPointNegZero(long pointer, int exp, int sig);
  static native long mkBoolean(long pointer, boolean value);
  static native long mkInteger(long pointer, String text);
  static native long mkInteger(long pointer, long value);
  static native long mkReal(long pointer, String text);
  static native long mkRealValue(long pointer, long value);
  static native long mkReal(long pointer, long numerator, long denominator);
  static native long mkString(long pointer, String s, boolean useEscSequences);
  static native long mkBitVector(long pointer, int size, long val);
  static native long mkBitVector(long pointer, int size, String digits, int base);
  static native long mkFiniteFieldElem(long pointer, String value, long sort, int base);
  static native long mkConstArray(long pointer, long sort, long val);
  static native long mkRoundingMode(long pointer, int rm);
  static native long mkFloatingPoint(long pointer, int exp, int sig, long val);
  static native long mkFloatingPointX(long pointer, long sign, long exp, long sig);
  static native long mkCardinalityConstraint(long pointer, long sort, int upperBound);
  static native long mkConst(long pointer, long sort, String symbol);
  static native long mkConst(long pointer, long sort);
  static native long mkVar(long pointer, long sort, String symbol);
  static native long mkDatatypeConstructorDecl(long pointer, String name);
  static native long mkDatatypeDecl(long pointer, String name, boolean isCoDatatype);
  static native long mkDatatypeDecl(long pointer, String name, long[] params, boolean isCoDatatype);
  static native int getNumIndicesForSkolemId(long pointer, int id);
  static native long mkSkolem(long pointer, int id, long[] indices);
  static native long mkTuple(long pointer, long[] terms);
  static native long mkNullableLift(long pointer, int kind, long[] args);
  static native long mkOp(long pointer, int kind);
  static native long mkOp(long pointer, int kind, String arg);
  static native long mkOp(long pointer, int kind, int index);
  static native long mkOp(long pointer, int kind, int index1, int index2);
  static native long mkOp(long pointer, int kind, int[] indices);
  static native long mkTerm(long pointer, int kind);
  static native long mkTerm(long pointer, int kind, long child);
  static native long mkTerm(long pointer, int kind, long child1, long child2);
  static native long mkTerm(long pointer, int kind, long child1, long child2, long child3);
  static native long mkTerm(long pointer, int kind, long[] children);
  static native long mkTerm(long pointer, long op);
  static native long mkTerm(long pointer, long op, long child);
  static native long mkTerm(long pointer, long op, long child1, long child2);
  static native long mkTerm(long pointer, long op, long child1, long child2, long child3);
  static native long mkTerm(long pointer, long op, long[] children);
}
