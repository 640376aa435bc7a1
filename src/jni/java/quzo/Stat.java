package quzo;

import java.util.Map;

/** One statistic's value: an integer, a double, a text or a histogram. */
public final class Stat extends AbstractPointer
{
  Stat(TermManager owner, long pointer)
  {
    super(owner, pointer);
  }

  @Override
  void deleteNative(long pointer)
  {
    deletePointer(pointer);
  }

  public boolean isInternal()
  {
    return isInternal(getPointer());
  }

  /** Whether the statistic still has its default value. */
  public boolean isDefault()
  {
    return isDefault(getPointer());
  }

  public boolean isInt()
  {
    return isInt(getPointer());
  }

  public long getInt()
  {
    return getInt(getPointer());
  }

  public boolean isDouble()
  {
    return isDouble(getPointer());
  }

  public double getDouble()
  {
    return getDouble(getPointer());
  }

  public boolean isString()
  {
    return isString(getPointer());
  }

  public String getString()
  {
    return getString(getPointer());
  }

  public boolean isHistogram()
  {
    return isHistogram(getPointer());
  }

  /** The counts by name. */
  public Map<String, Long> getHistogram()
  {
    return getHistogram(getPointer());
  }

  @Override
  public String toString()
  {
    return toString(getPointer());
  }

  static native void deletePointer(long pointer);
  static native boolean isInternal(long pointer);
  static native boolean isDefault(long pointer);
  static native boolean isInt(long pointer);
  static native long getInt(long pointer);
  static native boolean isDouble(long pointer);
  static native double getDouble(long pointer);
  static native boolean isString(long pointer);
  static native String getString(long pointer);
  static native boolean isHistogram(long pointer);
  static native Map<String, Long> getHistogram(long pointer);
  static native String toString(long pointer);
}
