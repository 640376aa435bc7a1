package quzo;

import java.util.ArrayList;
import java.util.Iterator;
import java.util.List;

/** A constructor of a resolved datatype. */
public final class DatatypeConstructor extends AbstractPointer implements Iterable<DatatypeSelector>
{
  DatatypeConstructor(TermManager owner, long pointer)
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
    return o instanceof DatatypeConstructor && equals(getPointer(), ((DatatypeConstructor) o).getPointer());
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

  /** The constructor's term, to apply with Kind.APPLY_CONSTRUCTOR. */
  public Term getTerm()
  {
    return new Term(owner, getTerm(getPointer()));
  }

  /** The constructor's term for the instantiated datatype sort retSort. */
  public Term getInstantiatedTerm(Sort retSort)
  {
    return new Term(owner, getInstantiatedTerm(getPointer(), retSort.getPointer()));
  }

  /** The tester's term, to apply with Kind.APPLY_TESTER. */
  public Term getTesterTerm()
  {
    return new Term(owner, getTesterTerm(getPointer()));
  }

  public int getNumSelectors()
  {
    return getNumSelectors(getPointer());
  }

  /** Selector i. */
  public DatatypeSelector getSelector(int i)
  {
    return new DatatypeSelector(owner, getSelector(getPointer(), i));
  }

  /** The selector called name. */
  public DatatypeSelector getSelector(String name)
  {
    return new DatatypeSelector(owner, getSelector(getPointer(), name));
  }

  /** The selectors, in order. */
  @Override
  public Iterator<DatatypeSelector> iterator()
  {
    List<DatatypeSelector> result = new ArrayList<>();
    for (int i = 0, n = getNumSelectors(); i < n; i++)
    {
      result.add(getSelector(i));
    }
    return result.iterator();
  }

  static native void deletePointer(long pointer);
  static native boolean isNull(long pointer);
  static native boolean equals(long pointer, long other);
  static native int hashCode(long pointer);
  static native String toString(long pointer);

  static native String getName(long pointer);
  static native long getTerm(long pointer);
  static native long getInstantiatedTerm(long pointer, long sort);
  static native long getTesterTerm(long pointer);
  static native int getNumSelectors(long pointer);
  static native long getSelector(long pointer, int index);
  static native long getSelector(long pointer, String name);
}
