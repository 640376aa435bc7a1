package quzo;

/**
 * A syntax-guided synthesis grammar under construction: rules for each of
 * its non-terminal symbols. Copies share one grammar.
 */
public final class Grammar extends AbstractPointer
{
  Grammar(TermManager owner, long pointer)
  {
    super(owner, pointer);
  }

  /** Another Grammar object of the same grammar. */
  public Grammar(Grammar grammar)
  {
    super(grammar.owner, copyGrammar(grammar.getPointer()));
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

  public void addRule(Term ntSymbol, Term rule)
  {
    addRule(getPointer(), ntSymbol.getPointer(), rule.getPointer());
  }

  public void addRules(Term ntSymbol, Term[] rules)
  {
    addRules(getPointer(), ntSymbol.getPointer(), pointers(rules));
  }

  /** Lets ntSymbol stand for any constant of its sort. */
  public void addAnyConstant(Term ntSymbol)
  {
    addAnyConstant(getPointer(), ntSymbol.getPointer());
  }

  /** Adds the bound variables of ntSymbol's sort as its rules. */
  public void addAnyVariable(Term ntSymbol)
  {
    addAnyVariable(getPointer(), ntSymbol.getPointer());
  }

  /** Whether both are one grammar. */
  @Override
  public boolean equals(Object o)
  {
    return o instanceof Grammar && equals(getPointer(), ((Grammar) o).getPointer());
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

  static native long copyGrammar(long pointer);
  static native void deletePointer(long pointer);
  static native boolean isNull(long pointer);
  static native boolean equals(long pointer, long other);
  static native void addRule(long pointer, long ntSymbol, long rule);
  static native void addRules(long pointer, long ntSymbol, long[] rules);
  static native void addAnyConstant(long pointer, long ntSymbol);
  static native void addAnyVariable(long pointer, long ntSymbol);
  static native String toString(long pointer);
  static native int hashCode(long pointer);
}
