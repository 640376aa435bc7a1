package quzo;

/** One parsed command, as InputParser.nextCommand returns it. */
public final class Command extends AbstractPointer
{
  Command(TermManager owner, long pointer)
  {
    super(owner, pointer);
  }

  @Override
  void deleteNative(long pointer)
  {
    deletePointer(pointer);
  }

  /** Whether this is the null command (the end of the input). */
  public boolean isNull()
  {
    return isNull(getPointer());
  }

  /**
   * Runs the command on the solver and the symbol manager and returns what
   * it prints: its result, or its error when it failed.
   */
  public String invoke(Solver solver, SymbolManager sm)
  {
    return invoke(getPointer(), solver.getPointer(), sm.getPointer());
  }

  /** The command's SMT-LIB keyword ("check-sat"). */
  public String getCommandName()
  {
    return getCommandName(getPointer());
  }

  @Override
  public String toString()
  {
    return toString(getPointer());
  }

  static native void deletePointer(long pointer);
  static native String toString(long pointer);
  static native String getCommandName(long pointer);
  static native boolean isNull(long pointer);
  static native String invoke(long pointer, long solver, long symbolManager);
}
