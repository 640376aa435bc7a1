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

  void notifySatClause(Term clause)
  {
    maybeFail();
    clauses.add(clause);
  }

  void notifyTheoryLemma(Term lemma)
  {
    maybeFail();
    theoryLemmas.add(lemma);
  }

  String getName()
  {
    maybeFail();
    return name;
  }

  Term apply(Term[] args)
  {
    maybeFail();
    applications.add(args);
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

  /** Frees what the calls handed over. */
  void closeAll()
  {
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
