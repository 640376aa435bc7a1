package quzo;

/** The answer of a synthesis check. */
public final class SynthResult extends AbstractPointer
{
  SynthResult(TermManager owner, long pointer)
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

  public boolean hasSolution()
  {
    return hasSolution(getPointer());
  }

  public boolean hasNoSolution()
  {
    return hasNoSolution(getPointer());
  }

  public boolean isUnknown()
  {
    return isUnknown(getPointer());
  }

  @Override
  public boolean equals(Object o)
  {
    return o instanceof SynthResult
        && equals(getPointer(), ((SynthResult) o).getPointer());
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

  static native long getNullSynthResult();
  static native void deletePointer(long pointer);
  static native boolean isNull(long pointer);
  static native boolean hasSolution(long pointer);
  static native boolean hasNoSolution(long pointer);
  static native boolean isUnknown(long pointer);
  static native boolean equals(long pointer, long other);
  static native String toString(long pointer);
  static native int hashCode(long pointer);
}
