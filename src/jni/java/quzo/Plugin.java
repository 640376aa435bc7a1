package quzo;

/**
 * A participant in a solver's search: it hears of the clauses the SAT solver
 * learns and of the lemmas the theories send, and at each check may return
 * lemmas of its own. Register it with Solver.addPlugin before the solver's
 * first check. The solver calls it on the thread that runs the check; an
 * exception it throws ends that check with a QUZOApiException.
 */
public abstract class Plugin
{
  /** The lemmas to add now; none by default. */
  public Term[] check()
  {
    return new Term[0];
  }

  /** A clause learned by the SAT solver; ignored by default. */
  public void notifySatClause(Term clause) {}

  /** A lemma sent by a theory; ignored by default. */
  public void notifyTheoryLemma(Term lemma) {}

  /** The plug-in's name. */
  public abstract String getName();
}
