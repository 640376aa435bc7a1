package quzo;

/** A selector of a constructor of a resolved datatype. */
public final class DatatypeSelector extends AbstractPointer
{
  DatatypeSelector(TermManager owner, long pointer)
  {
    super(owner, pointer);
  }

  @Override
  void deleteNative(long pointer)
  {
    deletePointer(pointer);
  }

  public boolean isNull()
  {
    return isNull(getPointer());
  }

  @Override
  public boolean equals(Object o)
  {
    return o instanceof DatatypeSelector && equals(getPointer(), ((DatatypeSelector) o).getPointer());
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

  public String getName()
  {
    return getName(getPointer());
  }

  /** The selector's term, to apply with Kind.APPLY_SELECTOR. */
  public Term getTerm()
  {
    return new Term(owner, getTerm(getPointer()));
  }

  /** The updater's term, to apply with Kind.APPLY_UPDATER. */
  public Term getUpdaterTerm()
  {
    return new Term(owner, getUpdaterTerm(getPointer()));
  }

  public Sort getCodomainSort()
  {
    return new Sort(owner, getCodomainSort(getPointer()));
  }

  static native void deletePointer(long pointer);
  static native boolean isNull(long pointer);
  static native boolean equals(long pointer, long other);
  static native int hashCode(long pointer);
  static native String toString(long pointer);

  static native String getName(long pointer);
  static native long getTerm(long pointer);
  static native long getUpdaterTerm(long pointer);
  static native long getCodomainSort(long pointer);
}
