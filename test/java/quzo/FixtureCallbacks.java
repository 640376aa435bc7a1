package quzo;

import java.util.ArrayList;
import java.util.List;

/**
 * A plug-in and an oracle whose answers the native unit tests of the
 * callback bridges set, and which record what they are given.
 */
final class FixtureCallbacks
{
  /** What check() returns. */
  Term[] lemmas = new Term[0];
  /** What getName() returns. */
  String name = "fixture";
  /** What apply() returns; null returns null. */
  Term value;
  /** Thrown by every method when set. */
  RuntimeException failure;

  /** The terms the native tests made to hand to the library. */
  final List<Term> made = new ArrayList<>();
  final List<Term> clauses = new ArrayList<>();
  final List<Term> theoryLemmas = new ArrayList<>();
  final List<Term[]> applications = new ArrayList<>();

  private void maybeFail()
  {
    if (failure != null)
    {
      throw failure;
    }
  }

  Term[] check()
  {
    maybeFail();
    return lemmas;
  }

  /* What a call is handed is recorded before it fails, so that closeAll()
   * frees it as the term manager would. */
  void notifySatClause(Term clause)
  {
    clauses.add(clause);
    maybeFail();
  }

  void notifyTheoryLemma(Term lemma)
  {
    theoryLemmas.add(lemma);
    maybeFail();
  }

  String getName()
  {
    maybeFail();
    return name;
  }

  Term apply(Term[] args)
  {
    applications.add(args);
    maybeFail();
    return value;
  }

  /** The handle of clauses.get(i), theoryLemmas.get(i), ... for the tests. */
  long clause(int i)
  {
    return clauses.get(i).getPointer();
  }

  long theoryLemma(int i)
  {
    return theoryLemmas.get(i).getPointer();
  }

  int numApplications()
  {
    return applications.size();
  }

  long argument(int application, int i)
  {
    return applications.get(application)[i].getPointer();
  }

  int numArguments(int application)
  {
    return applications.get(application).length;
  }

  /** Records t, made by a test, for closeAll(). */
  void own(Term t)
  {
    made.add(t);
  }

  /** Frees what the calls handed over and what the tests made. */
  void closeAll()
  {
    made.forEach(Term::close);
    clauses.forEach(Term::close);
    theoryLemmas.forEach(Term::close);
    for (Term[] args : applications)
    {
      for (Term t : args)
      {
        t.close();
      }
    }
  }
}
