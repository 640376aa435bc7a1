package quzo;

/**
 * The input, error and output streams that a solver's options select. They
 * are streams of the native library; Java reads nothing through this
 * object, which only keeps the view alive while the solver lives.
 */
public final class DriverOptions extends AbstractPointer
{
  DriverOptions(TermManager owner, long pointer)
  {
    super(owner, pointer);
  }

  @Override
  void deleteNative(long pointer)
  {
    deletePointer(pointer);
  }

  static native void deletePointer(long pointer);
}
