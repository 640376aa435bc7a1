package quzo;

import java.math.BigInteger;

/**
 * The description of one option of a solver: its name, aliases, whether the
 * user set it, and its kind of value (getBaseInfo) with the default and
 * current value, the bounds of a number, the choices of a mode.
 */
public final class OptionInfo extends AbstractPointer
{
  /** The kind of value of an option. */
  public abstract class BaseInfo
  {
  }

  /** The option takes no value. */
  public class VoidInfo extends BaseInfo
  {
    VoidInfo() {}
  }

  /** A Boolean or text option. */
  public class ValueInfo<T> extends BaseInfo
  {
    private final T defaultValue;
    private final T currentValue;

    ValueInfo(T defaultValue, T currentValue)
    {
      this.defaultValue = defaultValue;
      this.currentValue = currentValue;
    }

    public T getDefaultValue()
    {
      return defaultValue;
    }

    public T getCurrentValue()
    {
      return currentValue;
    }
  }

  /**
   * A number option (BigInteger for integers, Double for reals); a bound the
   * option lacks is null.
   */
  public class NumberInfo<T> extends BaseInfo
  {
    private final T defaultValue;
    private final T currentValue;
    private final T minimum;
    private final T maximum;

    NumberInfo(T defaultValue, T currentValue, T minimum, T maximum)
    {
      this.defaultValue = defaultValue;
      this.currentValue = currentValue;
      this.minimum = minimum;
      this.maximum = maximum;
    }

    public T getDefaultValue()
    {
      return defaultValue;
    }

    public T getCurrentValue()
    {
      return currentValue;
    }

    public T getMinimum()
    {
      return minimum;
    }

    public T getMaximum()
    {
      return maximum;
    }
  }

  /** A mode option: the default and current mode, and all modes. */
  public class ModeInfo extends ValueInfo<String>
  {
    private final String[] modes;

    ModeInfo(String defaultValue, String currentValue, String[] modes)
    {
      super(defaultValue, currentValue);
      this.modes = modes;
    }

    public String[] getModes()
    {
      return modes.clone();
    }
  }

  OptionInfo(TermManager owner, long pointer)
  {
    super(owner, pointer);
  }

  @Override
  void deleteNative(long pointer)
  {
    deletePointer(pointer);
  }

  /** The option's own name (also when it was asked for by an alias). */
  public String getName()
  {
    return getName(getPointer());
  }

  public String[] getAliases()
  {
    return getAliases(getPointer());
  }

  public boolean getSetByUser()
  {
    return getSetByUser(getPointer());
  }

  /** The kind of value, with its values. */
  public BaseInfo getBaseInfo()
  {
    return getBaseInfo(getPointer());
  }

  /** The current value of a Boolean option. */
  public boolean booleanValue()
  {
    return booleanValue(getPointer());
  }

  /** The current value of a text option. */
  public String stringValue()
  {
    return stringValue(getPointer());
  }

  /** The current value of an integer option. */
  public BigInteger intValue()
  {
    return intValue(getPointer());
  }

  /** The current value of a real option. */
  public double doubleValue()
  {
    return doubleValue(getPointer());
  }

  @Override
  public String toString()
  {
    return toString(getPointer());
  }

  native BaseInfo getBaseInfo(long pointer);
  static native void deletePointer(long pointer);
  static native String getName(long pointer);
  static native String[] getAliases(long pointer);
  static native boolean getSetByUser(long pointer);
  static native boolean booleanValue(long pointer);
  static native String stringValue(long pointer);
  static native double doubleValue(long pointer);
  static native BigInteger intValue(long pointer);
  static native String toString(long pointer);
}
