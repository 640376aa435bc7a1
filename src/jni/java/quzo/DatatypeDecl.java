package quzo;

/** The declaration of a datatype, before it is made a sort. */
public final class DatatypeDecl extends AbstractPointer
{
  DatatypeDecl(TermManager owner, long pointer)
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
    return o instanceof DatatypeDecl && equals(getPointer(), ((DatatypeDecl) o).getPointer());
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

  public void addConstructor(DatatypeConstructorDecl ctor)
  {
    addConstructor(getPointer(), ctor.getPointer());
  }

  public int getNumConstructors()
  {
    return getNumConstructors(getPointer());
  }

  public boolean isParametric()
  {
    return isParametric(getPointer());
  }

  public String getName()
  {
    return getName(getPointer());
  }

  static native void deletePointer(long pointer);
  static native boolean isNull(long pointer);
  static native boolean equals(long pointer, long other);
  static native int hashCode(long pointer);
  static native String toString(long pointer);

  static native long getNullDatatypeDecl();
  static native void addConstructor(long pointer, long ctor);
  static native int getNumConstructors(long pointer);
  static native boolean isParametric(long pointer);
  static native String getName(long pointer);
}
