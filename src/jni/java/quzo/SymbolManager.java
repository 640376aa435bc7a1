package quzo;

import java.util.HashMap;
import java.util.Map;

/**
 * The symbols that parsed input declares. One symbol manager can serve
 * several input parsers in turn, so that what one input declares is known
 * to the next.
 */
public final class SymbolManager extends AbstractPointer
{
  private final TermManager tm;
  /** Whether this object only views a symbol manager that a parser owns. */
  private final boolean borrowed;

  /** A symbol manager for the terms of tm. */
  public SymbolManager(TermManager tm)
  {
    super(tm, newSymbolManager(tm.getPointer()));
    this.tm = tm;
    borrowed = false;
  }

  /**
   * A view of the symbol manager that an input parser owns; the parser
   * closes it when it is closed itself.
   */
  SymbolManager(TermManager tm, long pointer)
  {
    super(null, pointer);
    this.tm = tm;
    borrowed = true;
  }

  @Override
  void deleteNative(long pointer)
  {
    if (!borrowed)
    {
      deletePointer(pointer);
    }
  }

  /** Whether a logic has been set. */
  public boolean isLogicSet()
  {
    return isLogicSet(getPointer());
  }

  /** The logic that is set. */
  public String getLogic()
  {
    return getLogic(getPointer());
  }

  /** The sorts declared for model output, in order of declaration. */
  public Sort[] getDeclaredSorts()
  {
    return tm.sorts(getDeclaredSorts(getPointer()));
  }

  /** The terms declared for model output, in order of declaration. */
  public Term[] getDeclaredTerms()
  {
    return tm.terms(getDeclaredTerms(getPointer()));
  }

  /** Every term named with :named, with its name. */
  public Map<Term, String> getNamedTerms()
  {
    Map<Long, String> named = getNamedTerms(getPointer());
    Map<Term, String> result = new HashMap<>();
    for (Map.Entry<Long, String> e : named.entrySet())
    {
      result.put(tm.term(e.getKey()), e.getValue());
    }
    return result;
  }

  static native long newSymbolManager(long termManager);
  static native void deletePointer(long pointer);
  static native boolean isLogicSet(long pointer);
  static native String getLogic(long pointer);
  static native Map<Long, String> getNamedTerms(long pointer);
  static native long[] getDeclaredSorts(long pointer);
  static native long[] getDeclaredTerms(long pointer);
}
