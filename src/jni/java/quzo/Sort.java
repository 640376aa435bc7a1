package quzo;

/**
 * A sort (a type). Sorts compare, order and hash by the sort they stand
 * for; two Sort objects of one sort are equal.
 */
public final class Sort extends AbstractPointer implements Comparable<Sort>
{
  Sort(TermManager owner, long pointer)
  {
    super(owner, pointer);
  }

  @Override
  void deleteNative(long pointer)
  {
    deletePointer(pointer);
  }

  private Sort sort(long p)
  {
    return new Sort(owner, p);
  }

  private Sort[] sorts(long[] ps)
  {
    Sort[] result = new Sort[ps.length];
    for (int i = 0; i < ps.length; i++)
    {
      result[i] = sort(ps[i]);
    }
    return result;
  }

  @Override
  public boolean equals(Object o)
  {
    return o instanceof Sort && equals(getPointer(), ((Sort) o).getPointer());
  }

  @Override
  public int compareTo(Sort s)
  {
    return compareTo(getPointer(), s.getPointer());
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

  public SortKind getKind()
  {
    return SortKind.fromInt(getKind(getPointer()));
  }

  /** The kind of sort that an abstract sort stands for. */
  public SortKind getAbstractedKind()
  {
    return SortKind.fromInt(getAbstractedKind(getPointer()));
  }

  public Datatype getDatatype()
  {
    return new Datatype(owner, getDatatype(getPointer()));
  }

  /** A parametric datatype or sort constructor applied to params. */
  public Sort instantiate(Sort... params)
  {
    return sort(instantiate(getPointer(), pointers(params)));
  }

  /** Replaces every occurrence of s by replacement. */
  public Sort substitute(Sort s, Sort replacement)
  {
    return sort(substitute(getPointer(), s.getPointer(), replacement.getPointer()));
  }

  /** Replaces sorts[i] by replacements[i], all at once. */
  public Sort substitute(Sort[] sorts, Sort[] replacements)
  {
    return sort(substitute(getPointer(), pointers(sorts), pointers(replacements)));
  }

  public boolean hasSymbol()
  {
    return hasSymbol(getPointer());
  }

  public boolean isNull()
  {
    return isNull(getPointer());
  }

  public boolean isBoolean()
  {
    return isBoolean(getPointer());
  }

  public boolean isInteger()
  {
    return isInteger(getPointer());
  }

  public boolean isReal()
  {
    return isReal(getPointer());
  }

  public boolean isString()
  {
    return isString(getPointer());
  }

  public boolean isRegExp()
  {
    return isRegExp(getPointer());
  }

  public boolean isRoundingMode()
  {
    return isRoundingMode(getPointer());
  }

  public boolean isBitVector()
  {
    return isBitVector(getPointer());
  }

  public boolean isFiniteField()
  {
    return isFiniteField(getPointer());
  }

  public boolean isFloatingPoint()
  {
    return isFloatingPoint(getPointer());
  }

  public boolean isDatatype()
  {
    return isDatatype(getPointer());
  }

  public boolean isDatatypeConstructor()
  {
    return isDatatypeConstructor(getPointer());
  }

  public boolean isDatatypeSelector()
  {
    return isDatatypeSelector(getPointer());
  }

  public boolean isDatatypeTester()
  {
    return isDatatypeTester(getPointer());
  }

  public boolean isDatatypeUpdater()
  {
    return isDatatypeUpdater(getPointer());
  }

  public boolean isFunction()
  {
    return isFunction(getPointer());
  }

  public boolean isPredicate()
  {
    return isPredicate(getPointer());
  }

  public boolean isTuple()
  {
    return isTuple(getPointer());
  }

  public boolean isNullable()
  {
    return isNullable(getPointer());
  }

  public boolean isRecord()
  {
    return isRecord(getPointer());
  }

  public boolean isArray()
  {
    return isArray(getPointer());
  }

  public boolean isSet()
  {
    return isSet(getPointer());
  }

  public boolean isBag()
  {
    return isBag(getPointer());
  }

  public boolean isSequence()
  {
    return isSequence(getPointer());
  }

  public boolean isAbstract()
  {
    return isAbstract(getPointer());
  }

  public boolean isUninterpretedSort()
  {
    return isUninterpretedSort(getPointer());
  }

  public boolean isUninterpretedSortConstructor()
  {
    return isUninterpretedSortConstructor(getPointer());
  }

  public boolean isInstantiated()
  {
    return isInstantiated(getPointer());
  }

  public int getDatatypeConstructorArity()
  {
    return getDatatypeConstructorArity(getPointer());
  }

  public int getFunctionArity()
  {
    return getFunctionArity(getPointer());
  }

  public int getUninterpretedSortConstructorArity()
  {
    return getUninterpretedSortConstructorArity(getPointer());
  }

  public int getDatatypeArity()
  {
    return getDatatypeArity(getPointer());
  }

  public int getTupleLength()
  {
    return getTupleLength(getPointer());
  }

  public int getBitVectorSize()
  {
    return getBitVectorSize(getPointer());
  }

  public int getFloatingPointExponentSize()
  {
    return getFloatingPointExponentSize(getPointer());
  }

  public int getFloatingPointSignificandSize()
  {
    return getFloatingPointSignificandSize(getPointer());
  }

  public Sort getUninterpretedSortConstructor()
  {
    return sort(getUninterpretedSortConstructor(getPointer()));
  }

  public Sort getDatatypeConstructorCodomainSort()
  {
    return sort(getDatatypeConstructorCodomainSort(getPointer()));
  }

  public Sort getDatatypeSelectorDomainSort()
  {
    return sort(getDatatypeSelectorDomainSort(getPointer()));
  }

  public Sort getDatatypeSelectorCodomainSort()
  {
    return sort(getDatatypeSelectorCodomainSort(getPointer()));
  }

  public Sort getDatatypeTesterDomainSort()
  {
    return sort(getDatatypeTesterDomainSort(getPointer()));
  }

  public Sort getDatatypeTesterCodomainSort()
  {
    return sort(getDatatypeTesterCodomainSort(getPointer()));
  }

  public Sort getFunctionCodomainSort()
  {
    return sort(getFunctionCodomainSort(getPointer()));
  }

  public Sort getArrayIndexSort()
  {
    return sort(getArrayIndexSort(getPointer()));
  }

  public Sort getArrayElementSort()
  {
    return sort(getArrayElementSort(getPointer()));
  }

  public Sort getSetElementSort()
  {
    return sort(getSetElementSort(getPointer()));
  }

  public Sort getBagElementSort()
  {
    return sort(getBagElementSort(getPointer()));
  }

  public Sort getSequenceElementSort()
  {
    return sort(getSequenceElementSort(getPointer()));
  }

  public Sort getNullableElementSort()
  {
    return sort(getNullableElementSort(getPointer()));
  }

  public String getSymbol()
  {
    return getSymbol(getPointer());
  }

  public String getFiniteFieldSize()
  {
    return getFiniteFieldSize(getPointer());
  }

  public Sort[] getInstantiatedParameters()
  {
    return sorts(getInstantiatedParameters(getPointer()));
  }

  public Sort[] getDatatypeConstructorDomainSorts()
  {
    return sorts(getDatatypeConstructorDomainSorts(getPointer()));
  }

  public Sort[] getFunctionDomainSorts()
  {
    return sorts(getFunctionDomainSorts(getPointer()));
  }

  public Sort[] getTupleSorts()
  {
    return sorts(getTupleSorts(getPointer()));
  }

  /* ---- Natives ---- */

  static native long getNullSort();
  static native void deletePointer(long pointer);
  static native boolean equals(long pointer, long other);
  static native int compareTo(long pointer, long other);
  static native int hashCode(long pointer);
  static native String toString(long pointer);
  static native int getKind(long pointer);
  static native int getAbstractedKind(long pointer);
  static native long getDatatype(long pointer);
  static native long instantiate(long pointer, long[] params);
  static native long substitute(long pointer, long sort, long replacement);
  static native long substitute(long pointer, long[] sorts, long[] replacements);
  static native boolean hasSymbol(long pointer);
  static native boolean isNull(long pointer);
  static native boolean isBoolean(long pointer);
  static native boolean isInteger(long pointer);
  static native boolean isReal(long pointer);
  static native boolean isString(long pointer);
  static native boolean isRegExp(long pointer);
  static native boolean isRoundingMode(long pointer);
  static native boolean isBitVector(long pointer);
  static native boolean isFiniteField(long pointer);
  static native boolean isFloatingPoint(long pointer);
  static native boolean isDatatype(long pointer);
  static native boolean isDatatypeConstructor(long pointer);
  static native boolean isDatatypeSelector(long pointer);
  static native boolean isDatatypeTester(long pointer);
  static native boolean isDatatypeUpdater(long pointer);
  static native boolean isFunction(long pointer);
  static native boolean isPredicate(long pointer);
  static native boolean isTuple(long pointer);
  static native boolean isNullable(long pointer);
  static native boolean isRecord(long pointer);
  static native boolean isArray(long pointer);
  static native boolean isSet(long pointer);
  static native boolean isBag(long pointer);
  static native boolean isSequence(long pointer);
  static native boolean isAbstract(long pointer);
  static native boolean isUninterpretedSort(long pointer);
  static native boolean isUninterpretedSortConstructor(long pointer);
  static native boolean isInstantiated(long pointer);
  static native int getDatatypeConstructorArity(long pointer);
  static native int getFunctionArity(long pointer);
  static native int getUninterpretedSortConstructorArity(long pointer);
  static native int getDatatypeArity(long pointer);
  static native int getTupleLength(long pointer);
  static native int getBitVectorSize(long pointer);
  static native int getFloatingPointExponentSize(long pointer);
  static native int getFloatingPointSignificandSize(long pointer);
  static native long getUninterpretedSortConstructor(long pointer);
  static native long getDatatypeConstructorCodomainSort(long pointer);
  static native long getDatatypeSelectorDomainSort(long pointer);
  static native long getDatatypeSelectorCodomainSort(long pointer);
  static native long getDatatypeTesterDomainSort(long pointer);
  static native long getDatatypeTesterCodomainSort(long pointer);
  static native long getFunctionCodomainSort(long pointer);
  static native long getArrayIndexSort(long pointer);
  static native long getArrayElementSort(long pointer);
  static native long getSetElementSort(long pointer);
  static native long getBagElementSort(long pointer);
  static native long getSequenceElementSort(long pointer);
  static native long getNullableElementSort(long pointer);
  static native String getSymbol(long pointer);
  static native String getFiniteFieldSize(long pointer);
  static native long[] getInstantiatedParameters(long pointer);
  static native long[] getDatatypeConstructorDomainSorts(long pointer);
  static native long[] getFunctionDomainSorts(long pointer);
  static native long[] getTupleSorts(long pointer);
}
