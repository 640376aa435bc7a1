package quzo;

/**
 * The function behind an oracle symbol (Solver.declareOracleFun): the
 * solver asks it for the value of an application to values.
 */
@FunctionalInterface
public interface Oracle
{
  /** The value of the function at the argument values. */
  Term apply(Term[] args);
}
