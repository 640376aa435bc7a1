package quzo;

/**
 * Reads SMT-LIB 2.6 or SyGuS 2.1 input from a file, a string or strings fed
 * one after another, and hands out its commands (or terms) one at a time.
 * A parse error raises QUZOParserException and stops the input.
 *
 * <pre>
 * InputParser parser = new InputParser(solver);
 * parser.setStringInput(InputLanguage.SMT_LIB_2_6, text, "input");
 * StringBuilder out = new StringBuilder();
 * for (Command c = parser.nextCommand(); !c.isNull(); c = parser.nextCommand())
 * {
 *   out.append(c.invoke(solver, parser.getSymbolManager()));
 * }
 * </pre>
 */
public final class InputParser extends AbstractPointer
{
  private final Solver solver;
  private final SymbolManager symbolManager;
  /** The view of the parser's own symbol manager, if it has one. */
  private final SymbolManager ownSymbolManager;

  /** An input parser over the symbol manager sm, which must outlive it. */
  public InputParser(Solver solver, SymbolManager sm)
  {
    super(solver.getTermManager(), newInputParser(solver.getPointer(), sm.getPointer()));
    this.solver = solver;
    this.symbolManager = sm;
    this.ownSymbolManager = null;
  }

  /** An input parser with a symbol manager of its own. */
  public InputParser(Solver solver)
  {
    super(solver.getTermManager(), newInputParser(solver.getPointer()));
    this.solver = solver;
    this.ownSymbolManager =
        new SymbolManager(solver.getTermManager(), getSymbolManager(pointer));
    this.symbolManager = ownSymbolManager;
  }

  /**
   * The handle, once the solver and the symbol manager the parser works on
   * are checked to be open: the native parser refers to both.
   */
  @Override
  public long getPointer()
  {
    if (pointer != 0 && (solver.isClosed() || symbolManager.isClosed()))
    {
      throw new IllegalStateException(
          "the solver or the symbol manager of this InputParser has been closed");
    }
    return super.getPointer();
  }

  @Override
  void deleteNative(long pointer)
  {
    if (ownSymbolManager != null)
    {
      ownSymbolManager.close();
    }
    deletePointer(pointer);
  }

  public Solver getSolver()
  {
    return solver;
  }

  /** The symbol manager in use: the given one or the parser's own. */
  public SymbolManager getSymbolManager()
  {
    return symbolManager;
  }

  /** Reads the file of that name. */
  public void setFileInput(InputLanguage lang, String fileName)
  {
    setFileInput(getPointer(), lang.getValue(), fileName);
  }

  /** Reads the text; name names it in error messages. */
  public void setStringInput(InputLanguage lang, String input, String name)
  {
    setStringInput(getPointer(), lang.getValue(), input, name);
  }

  /** Starts input that appendIncrementalStringInput feeds in pieces. */
  public void setIncrementalStringInput(InputLanguage lang, String name)
  {
    setIncrementalStringInput(getPointer(), lang.getValue(), name);
  }

  public void appendIncrementalStringInput(String input)
  {
    appendIncrementalStringInput(getPointer(), input);
  }

  /** The next command; the null command at the end of the input. */
  public Command nextCommand()
  {
    return new Command(owner, nextCommand(getPointer()));
  }

  /** The next term; the null term at the end of the input. */
  public Term nextTerm()
  {
    return new Term(owner, nextTerm(getPointer()));
  }

  /** Whether no input is set or the input is done. */
  public boolean done()
  {
    return done(getPointer());
  }

  static native long newInputParser(long solver, long symbolManager);
  static native long newInputParser(long solver);
  static native void deletePointer(long pointer);
  static native long getSolver(long pointer);
  static native long getSymbolManager(long pointer);
  static native void setFileInput(long pointer, int lang, String fileName);
  static native void setStringInput(long pointer, int lang, String input, String name);
  static native void setIncrementalStringInput(long pointer, int lang, String name);
  static native void appendIncrementalStringInput(long pointer, String input);
  static native long nextCommand(long pointer);
  static native long nextTerm(long pointer);
  static native boolean done(long pointer);
}
