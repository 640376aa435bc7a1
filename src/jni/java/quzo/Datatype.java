package quzo;

import java.util.ArrayList;
import java.util.Iterator;
import java.util.List;

/** A resolved datatype: its constructors, selectors and properties. */
public final class Datatype extends AbstractPointer implements Iterable<DatatypeConstructor>
{
  Datatype(TermManager owner, long pointer)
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
    return o instanceof Datatype && equals(getPointer(), ((Datatype) o).getPointer());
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

  /** Constructor i. */
  public DatatypeConstructor getConstructor(int i)
  {
    return new DatatypeConstructor(owner, getConstructor(getPointer(), i));
  }

  /** The constructor called name. */
  public DatatypeConstructor getConstructor(String name)
  {
    return new DatatypeConstructor(owner, getConstructor(getPointer(), name));
  }

  public String getName()
  {
    return getName(getPointer());
  }

  public int getNumConstructors()
  {
    return getNumConstructors(getPointer());
  }

  /** The parameters of a parametric datatype, in order. */
  public Sort[] getParameters()
  {
    long[] ps = getParameters(getPointer());
    Sort[] result = new Sort[ps.length];
    for (int i = 0; i < ps.length; i++)
    {
      result[i] = new Sort(owner, ps[i]);
    }
    return result;
  }

  public boolean isParametric()
  {
    return isParametric(getPointer());
  }

  public boolean isCodatatype()
  {
    return isCodatatype(getPointer());
  }

  public boolean isTuple()
  {
    return isTuple(getPointer());
  }

  public boolean isRecord()
  {
    return isRecord(getPointer());
  }

  public boolean isFinite()
  {
    return isFinite(getPointer());
  }

  public boolean isWellFounded()
  {
    return isWellFounded(getPointer());
  }

  /** The constructors, in order. */
  @Override
  public Iterator<DatatypeConstructor> iterator()
  {
    List<DatatypeConstructor> result = new ArrayList<>();
    for (int i = 0, n = getNumConstructors(); i < n; i++)
    {
      result.add(getConstructor(i));
    }
    return result.iterator();
  }

  static native void deletePointer(long pointer);
  static native boolean isNull(long pointer);
  static native boolean equals(long pointer, long other);
  static native int hashCode(long pointer);
  static native String toString(long pointer);

  static native long getConstructor(long pointer, int index);
  static native long getConstructor(long pointer, String name);
  static native String getName(long pointer);
  static native int getNumConstructors(long pointer);
  static native long[] getParameters(long pointer);
  static native boolean isParametric(long pointer);
  static native boolean isCodatatype(long pointer);
  static native boolean isTuple(long pointer);
  static native boolean isRecord(long pointer);
  static native boolean isFinite(long pointer);
  static native boolean isWellFounded(long pointer);
}
