package quzo;

/** The declaration of a constructor of a datatype declaration. */
public final class DatatypeConstructorDecl extends AbstractPointer
{
  DatatypeConstructorDecl(TermManager owner, long pointer)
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
    return o instanceof DatatypeConstructorDecl && equals(getPointer(), ((DatatypeConstructorDecl) o).getPointer());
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

  /** Adds a selector of the given sort. */
  public void addSelector(String name, Sort sort)
  {
    addSelector(getPointer(), name, sort.getPointer());
  }

  /** Adds a selector whose sort is the datatype being declared. */
  public void addSelectorSelf(String name)
  {
    addSelectorSelf(getPointer(), name);
  }

  /** Adds a selector whose sort is the datatype called datatypeName, which
   * is declared together with this one. */
  public void addSelectorUnresolved(String name, String datatypeName)
  {
    addSelectorUnresolved(getPointer(), name, datatypeName);
  }

  static native void deletePointer(long pointer);
  static native boolean isNull(long pointer);
  static native boolean equals(long pointer, long other);
  static native int hashCode(long pointer);
  static native String toString(long pointer);

  static native void addSelector(long pointer, String name, long sort);
  static native void addSelectorSelf(long pointer, String name);
  static native void addSelectorUnresolved(long pointer, String name, String datatypeName);
}
