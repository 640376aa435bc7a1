package quzo;

/** The answer of a satisfiability check: sat, unsat or unknown (and why). */
public final class Result extends AbstractPointer
{
  Result(TermManager owner, long pointer)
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

  public boolean isSat()
  {
    return isSat(getPointer());
  }

  public boolean isUnsat()
  {
    return isUnsat(getPointer());
  }

  public boolean isUnknown()
  {
    return isUnknown(getPointer());
  }

  /** Why the answer is unknown (UNKNOWN_REASON when no reason is given). */
  public UnknownExplanation getUnknownExplanation()
  {
    return UnknownExplanation.fromInt(getUnknownExplanation(getPointer()));
  }

  /** Equal answers (and, for unknown ones, equal explanations). */
  @Override
  public boolean equals(Object o)
  {
    return o instanceof Result && equals(getPointer(), ((Result) o).getPointer());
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

  static native long getNullResult();
  static native void deletePointer(long pointer);
  static native boolean isNull(long pointer);
  static native boolean isSat(long pointer);
  static native boolean isUnsat(long pointer);
  static native boolean isUnknown(long pointer);
  static native boolean equals(long pointer, long other);
  static native int getUnknownExplanation(long pointer);
  static native String toString(long pointer);
  static native int hashCode(long pointer);
}
