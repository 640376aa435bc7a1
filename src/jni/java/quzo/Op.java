package quzo;

/**
 * An operator: a kind, with indices for the indexed kinds (bit-vector
 * extraction, ...). Operators without indices are equal when their kinds
 * are; indexed ones when their kinds and indices are.
 */
public final class Op extends AbstractPointer
{
  Op(TermManager owner, long pointer)
  {
    super(owner, pointer);
  }

  @Override
  void deleteNative(long pointer)
  {
    deletePointer(pointer);
  }

  @Override
  public boolean equals(Object o)
  {
    return o instanceof Op && equals(getPointer(), ((Op) o).getPointer());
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

  public Kind getKind()
  {
    return Kind.fromInt(getKind(getPointer()));
  }

  public boolean isNull()
  {
    return isNull(getPointer());
  }

  public boolean isIndexed()
  {
    return isIndexed(getPointer());
  }

  public int getNumIndices()
  {
    return getNumIndices(getPointer());
  }

  /** Index i as an integer constant term. */
  public Term get(int i)
  {
    return new Term(owner, get(getPointer(), i));
  }

  static native long getNullOp();
  static native void deletePointer(long pointer);
  static native boolean equals(long pointer, long other);
  static native int getKind(long pointer);
  static native boolean isNull(long pointer);
  static native boolean isIndexed(long pointer);
  static native int getNumIndices(long pointer);
  static native long get(long pointer, int index);
  static native String toString(long pointer);
  static native int hashCode(long pointer);
}
