package quzo;

import java.math.BigInteger;
import java.util.Iterator;
import java.util.NoSuchElementException;

/**
 * A term: a formula, a value, a constant, a variable or an application.
 * Terms compare, order and hash by the term they stand for; two Term objects
 * of one term are equal.
 */
public final class Term extends AbstractPointer implements Comparable<Term>, Iterable<Term>
{
  /** A term of no term manager (the native library makes these for
   * plug-ins and oracles; the bridges adopt them). */
  Term(long pointer)
  {
    super(null, pointer);
  }

  Term(TermManager owner, long pointer)
  {
    super(owner, pointer);
  }

  @Override
  void deleteNative(long pointer)
  {
    deletePointer(pointer);
  }

  private Term term(long p)
  {
    return new Term(owner, p);
  }

  private Term[] terms(long[] ps)
  {
    Term[] result = new Term[ps.length];
    for (int i = 0; i < ps.length; i++)
    {
      result[i] = term(ps[i]);
    }
    return result;
  }

  /* ---- Object protocol ---- */

  @Override
  public boolean equals(Object o)
  {
    return o instanceof Term && equals(getPointer(), ((Term) o).getPointer());
  }

  /** -1, 0 or 1 as this term comes before, is, or comes after t. */
  @Override
  public int compareTo(Term t)
  {
    return compareTo(getPointer(), t.getPointer());
  }

  @Override
  public int hashCode()
  {
    return hashCode(getPointer());
  }

  @Override
  public String toString()
  {
    return toString(getPointer());
  }

  /* ---- Structure ---- */

  public boolean isNull()
  {
    return isNull(getPointer());
  }

  public long getId()
  {
    return getId(getPointer());
  }

  public Kind getKind()
  {
    return Kind.fromInt(getKind(getPointer()));
  }

  public Sort getSort()
  {
    return new Sort(owner, getSort(getPointer()));
  }

  public boolean hasOp()
  {
    return hasOp(getPointer());
  }

  public Op getOp()
  {
    return new Op(owner, getOp(getPointer()));
  }

  public boolean hasSymbol()
  {
    return hasSymbol(getPointer());
  }

  public String getSymbol()
  {
    return getSymbol(getPointer());
  }

  public int getNumChildren()
  {
    return getNumChildren(getPointer());
  }

  /** Child index (for applications of functions the function first). */
  public Term getChild(int index)
  {
    return term(getChild(getPointer(), index));
  }

  /** The children, each as a new Term. */
  @Override
  public Iterator<Term> iterator()
  {
    return new Iterator<Term>()
    {
      private final int n = getNumChildren();
      private int next;

      @Override
      public boolean hasNext()
      {
        return next < n;
      }

      @Override
      public Term next()
      {
        if (next >= n)
        {
          throw new NoSuchElementException();
        }
        return getChild(next++);
      }
    };
  }

  /** Replaces every occurrence of t by replacement. */
  public Term substitute(Term t, Term replacement)
  {
    return term(substitute(getPointer(), t.getPointer(), replacement.getPointer()));
  }

  /** Replaces terms[i] by replacements[i], all at once. */
  public Term substitute(Term[] terms, Term[] replacements)
  {
    return term(substitute(getPointer(), pointers(terms), pointers(replacements)));
  }

  /* ---- Connectives ---- */

  public Term notTerm()
  {
    return term(notTerm(getPointer()));
  }

  public Term andTerm(Term t)
  {
    return term(andTerm(getPointer(), t.getPointer()));
  }

  public Term orTerm(Term t)
  {
    return term(orTerm(getPointer(), t.getPointer()));
  }

  public Term xorTerm(Term t)
  {
    return term(xorTerm(getPointer(), t.getPointer()));
  }

  public Term eqTerm(Term t)
  {
    return term(eqTerm(getPointer(), t.getPointer()));
  }

  public Term impTerm(Term t)
  {
    return term(impTerm(getPointer(), t.getPointer()));
  }

  public Term iteTerm(Term thenTerm, Term elseTerm)
  {
    return term(iteTerm(getPointer(), thenTerm.getPointer(), elseTerm.getPointer()));
  }

  /* ---- Values ---- */

  public boolean isBooleanValue()
  {
    return isBooleanValue(getPointer());
  }

  public boolean getBooleanValue()
  {
    return getBooleanValue(getPointer());
  }

  public boolean isIntegerValue()
  {
    return isIntegerValue(getPointer());
  }

  public BigInteger getIntegerValue()
  {
    return new BigInteger(getIntegerValue(getPointer()));
  }

  public boolean isRealValue()
  {
    return isRealValue(getPointer());
  }

  /** "numerator/denominator" in lowest terms. */
  public String getRealValue()
  {
    return getRealValue(getPointer());
  }

  /** -1, 0 or 1. */
  public int getRealOrIntegerValueSign()
  {
    return getRealOrIntegerValueSign(getPointer());
  }

  public boolean isStringValue()
  {
    return isStringValue(getPointer());
  }

  public String getStringValue()
  {
    return getStringValue(getPointer());
  }

  public boolean isBitVectorValue()
  {
    return isBitVectorValue(getPointer());
  }

  /** The digits in base 2, 10 or 16; base 2 is padded to the width. */
  public String getBitVectorValue(int base)
  {
    return getBitVectorValue(getPointer(), base);
  }

  public String getBitVectorValue()
  {
    return getBitVectorValue(2);
  }

  public boolean isFiniteFieldValue()
  {
    return isFiniteFieldValue(getPointer());
  }

  public String getFiniteFieldValue()
  {
    return getFiniteFieldValue(getPointer());
  }

  public boolean isUninterpretedSortValue()
  {
    return isUninterpretedSortValue(getPointer());
  }

  public String getUninterpretedSortValue()
  {
    return getUninterpretedSortValue(getPointer());
  }

  public boolean isRoundingModeValue()
  {
    return isRoundingModeValue(getPointer());
  }

  public RoundingMode getRoundingModeValue()
  {
    return RoundingMode.fromInt(getRoundingModeValue(getPointer()));
  }

  public boolean isTupleValue()
  {
    return isTupleValue(getPointer());
  }

  public Term[] getTupleValue()
  {
    return terms(getTupleValue(getPointer()));
  }

  public boolean isSetValue()
  {
    return isSetValue(getPointer());
  }

  /** The elements in ascending term order. */
  public Term[] getSetValue()
  {
    return terms(getSetValue(getPointer()));
  }

  public boolean isSequenceValue()
  {
    return isSequenceValue(getPointer());
  }

  public Term[] getSequenceValue()
  {
    return terms(getSequenceValue(getPointer()));
  }

  public boolean isConstArray()
  {
    return isConstArray(getPointer());
  }

  public Term getConstArrayBase()
  {
    return term(getConstArrayBase(getPointer()));
  }

  public boolean isFloatingPointValue()
  {
    return isFloatingPointValue(getPointer());
  }

  public boolean isFloatingPointPosZero()
  {
    return isFloatingPointPosZero(getPointer());
  }

  public boolean isFloatingPointNegZero()
  {
    return isFloatingPointNegZero(getPointer());
  }

  public boolean isFloatingPointPosInf()
  {
    return isFloatingPointPosInf(getPointer());
  }

  public boolean isFloatingPointNegInf()
  {
    return isFloatingPointNegInf(getPointer());
  }

  public boolean isFloatingPointNaN()
  {
    return isFloatingPointNaN(getPointer());
  }

  /** The exponent width, the significand width and the IEEE bit pattern. */
  public Triplet<Integer, Integer, Term> getFloatingPointValue()
  {
    Triplet<String, String, Long> v = getFloatingPointValue(getPointer());
    return new Triplet<>(Integer.valueOf(v.first), Integer.valueOf(v.second), term(v.third));
  }

  public boolean isCardinalityConstraint()
  {
    return isCardinalityConstraint(getPointer());
  }

  /** The constrained sort and its upper bound. */
  public Pair<Sort, BigInteger> getCardinalityConstraint()
  {
    Pair<Long, BigInteger> c = getCardinalityConstraint(getPointer());
    return new Pair<>(new Sort(owner, c.first), c.second);
  }

  public boolean isRealAlgebraicNumber()
  {
    return isRealAlgebraicNumber(getPointer());
  }

  public Term getRealAlgebraicNumberDefiningPolynomial(Term v)
  {
    return term(getRealAlgebraicNumberDefiningPolynomial(getPointer(), v.getPointer()));
  }

  public Term getRealAlgebraicNumberLowerBound()
  {
    return term(getRealAlgebraicNumberLowerBound(getPointer()));
  }

  public Term getRealAlgebraicNumberUpperBound()
  {
    return term(getRealAlgebraicNumberUpperBound(getPointer()));
  }

  public boolean isSkolem()
  {
    return isSkolem(getPointer());
  }

  public SkolemId getSkolemId()
  {
    return SkolemId.fromInt(getSkolemId(getPointer()));
  }

  public Term[] getSkolemIndices()
  {
    return terms(getSkolemIndices(getPointer()));
  }

  /* ---- Natives ---- */

  static native long getNullTerm();
  static native void deletePointer(long pointer);
  static native boolean equals(long pointer, long other);
  static native int compareTo(long pointer, long other);
  static native int hashCode(long pointer);
  static native String toString(long pointer);
  static native boolean hasOp(long pointer);
  static native boolean hasSymbol(long pointer);
  static native boolean isNull(long pointer);
  static native boolean isConstArray(long pointer);
  static native boolean isIntegerValue(long pointer);
  static native boolean isStringValue(long pointer);
  static native boolean isRealValue(long pointer);
  static native boolean isBooleanValue(long pointer);
  static native boolean getBooleanValue(long pointer);
  static native boolean isBitVectorValue(long pointer);
  static native boolean isFiniteFieldValue(long pointer);
  static native boolean isUninterpretedSortValue(long pointer);
  static native boolean isRoundingModeValue(long pointer);
  static native boolean isTupleValue(long pointer);
  static native boolean isFloatingPointPosZero(long pointer);
  static native boolean isFloatingPointNegZero(long pointer);
  static native boolean isFloatingPointPosInf(long pointer);
  static native boolean isFloatingPointNegInf(long pointer);
  static native boolean isFloatingPointNaN(long pointer);
  static native boolean isFloatingPointValue(long pointer);
  static native boolean isSetValue(long pointer);
  static native boolean isSequenceValue(long pointer);
  static native boolean isCardinalityConstraint(long pointer);
  static native boolean isRealAlgebraicNumber(long pointer);
  static native boolean isSkolem(long pointer);
  static native int getNumChildren(long pointer);
  static native long getId(long pointer);
  static native int getKind(long pointer);
  static native int getRealOrIntegerValueSign(long pointer);
  static native int getRoundingModeValue(long pointer);
  static native int getSkolemId(long pointer);
  static native long getChild(long pointer, int index);
  static native long substitute(long pointer, long term, long replacement);
  static native long substitute(long pointer, long[] terms, long[] replacements);
  static native long getConstArrayBase(long pointer);
  static native long notTerm(long pointer);
  static native long andTerm(long pointer, long t);
  static native long orTerm(long pointer, long t);
  static native long xorTerm(long pointer, long t);
  static native long eqTerm(long pointer, long t);
  static native long impTerm(long pointer, long t);
  static native long iteTerm(long pointer, long thenTerm, long elseTerm);
  static native long getRealAlgebraicNumberDefiningPolynomial(long pointer, long v);
  static native long getRealAlgebraicNumberLowerBound(long pointer);
  static native long getRealAlgebraicNumberUpperBound(long pointer);
  static native long getSort(long pointer);
  static native long getOp(long pointer);
  static native String getSymbol(long pointer);
  static native String getIntegerValue(long pointer);
  static native String getRealValue(long pointer);
  static native String getBitVectorValue(long pointer, int base);
  static native String getFiniteFieldValue(long pointer);
  static native String getUninterpretedSortValue(long pointer);
  static native String getStringValue(long pointer);
  static native long[] getSetValue(long pointer);
  static native long[] getTupleValue(long pointer);
  static native long[] getSequenceValue(long pointer);
  static native long[] getSkolemIndices(long pointer);
  static native Triplet<String, String, Long> getFloatingPointValue(long pointer);
  static native Pair<Long, BigInteger> getCardinalityConstraint(long pointer);
}
