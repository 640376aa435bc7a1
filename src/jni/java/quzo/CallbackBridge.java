package quzo;

/**
 * What the native library calls for a plug-in or an oracle: it hands the
 * terms it passes to their term manager (which frees them with it at the
 * latest), then calls the client's object.
 */
final class CallbackBridge
{
  private final TermManager tm;
  private final Plugin plugin;
  private final Oracle oracle;

  CallbackBridge(TermManager tm, Plugin plugin, Oracle oracle)
  {
    this.tm = tm;
    this.plugin = plugin;
    this.oracle = oracle;
  }

  private Term adopt(Term t)
  {
    tm.adopt(t);
    return t;
  }

  Term[] check()
  {
    Term[] lemmas = plugin.check();
    return lemmas == null ? new Term[0] : lemmas;
  }

  void notifySatClause(Term clause)
  {
    plugin.notifySatClause(adopt(clause));
  }

  void notifyTheoryLemma(Term lemma)
  {
    plugin.notifyTheoryLemma(adopt(lemma));
  }

  String getName()
  {
    return plugin.getName();
  }

  Term apply(Term[] args)
  {
    for (Term t : args)
    {
      adopt(t);
    }
    return oracle.apply(args);
  }
}
