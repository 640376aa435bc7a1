package quzo;

/** One step of a proof: a rule, a conclusion, premises and arguments. */
public final class Proof extends AbstractPointer
{
  Proof(TermManager owner, long pointer)
  {
    super(owner, pointer);
  }

  @Override
  void deleteNative(long pointer)
  {
    deletePointer(pointer);
  }

  static Proof[] proofs(TermManager owner, long[] ps)
  {
    Proof[] result = new Proof[ps.length];
    for (int i = 0; i < ps.length; i++)
    {
      result[i] = new Proof(owner, ps[i]);
    }
    return result;
  }

  public ProofRule getRule()
  {
    return ProofRule.fromInt(getRule(getPointer()));
  }

  /** The rewrite rule of a DSL_REWRITE or THEORY_REWRITE step. */
  public ProofRewriteRule getRewriteRule()
  {
    return ProofRewriteRule.fromInt(getRewriteRule(getPointer()));
  }

  /** The conclusion. */
  public Term getResult()
  {
    return new Term(owner, getResult(getPointer()));
  }

  /** The premises, in order. */
  public Proof[] getChildren()
  {
    return proofs(owner, getChildren(getPointer()));
  }

  public Term[] getArguments()
  {
    long[] ps = getArguments(getPointer());
    Term[] result = new Term[ps.length];
    for (int i = 0; i < ps.length; i++)
    {
      result[i] = new Term(owner, ps[i]);
    }
    return result;
  }

  /** Whether both are one step. */
  @Override
  public boolean equals(Object o)
  {
    return o instanceof Proof && equals(getPointer(), ((Proof) o).getPointer());
  }

  @Override
  public int hashCode()
  {
    return hashCode(getPointer());
  }

  static native long getNullProof();
  static native void deletePointer(long pointer);
  static native int getRule(long pointer);
  static native int getRewriteRule(long pointer);
  static native long getResult(long pointer);
  static native long[] getChildren(long pointer);
  static native long[] getArguments(long pointer);
  static native boolean equals(long pointer, long other);
  static native int hashCode(long pointer);
}
