package quzo;

import java.util.ArrayList;
import java.util.Iterator;
import java.util.List;
import java.util.Map;

/**
 * A snapshot of statistics: values by name. Iteration walks the entries in
 * name order, each as a new Stat.
 */
public final class Statistics extends AbstractPointer
    implements Iterable<Map.Entry<String, Stat>>
{
  Statistics(TermManager owner, long pointer)
  {
    super(owner, pointer);
  }

  @Override
  void deleteNative(long pointer)
  {
    deletePointer(pointer);
  }

  /** The statistic of that name. */
  public Stat get(String name)
  {
    return new Stat(owner, get(getPointer(), name));
  }

  @Override
  public String toString()
  {
    return toString(getPointer());
  }

  /** Every entry, internal ones and those with default values too. */
  @Override
  public Iterator<Map.Entry<String, Stat>> iterator()
  {
    return iterator(true, true);
  }

  /**
   * The entries, without the internal ones unless internal and without
   * those that have their default value unless defaulted.
   */
  public Iterator<Map.Entry<String, Stat>> iterator(boolean internal, boolean defaulted)
  {
    long stats = getPointer();
    long it = internal && defaulted ? getIterator(stats)
                                    : getIteratorOpts(stats, internal, defaulted);
    List<Map.Entry<String, Stat>> entries = new ArrayList<>();
    try
    {
      while (hasNext(stats, it))
      {
        Pair<String, Long> p = getNext(stats, it);
        entries.add(Map.entry(p.first, new Stat(owner, p.second)));
        it = increment(stats, it);
      }
    }
    finally
    {
      deleteIteratorPointer(stats, it);
    }
    return entries.iterator();
  }

  static native void deletePointer(long pointer);
  static native long get(long pointer, String name);
  static native long getIterator(long pointer);
  static native long getIteratorOpts(long pointer, boolean internal, boolean defaulted);
  static native boolean hasNext(long pointer, long iterator);
  static native Pair<String, Long> getNext(long pointer, long iterator);
  static native long increment(long pointer, long iterator);
  static native void deleteIteratorPointer(long pointer, long iterator);
  static native String toString(long pointer);
}
