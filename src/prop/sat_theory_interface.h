/*
 * The operations that the CDCL(T) search calls on the theory side.
 *
 * The theory proxy of the propositional engine implements this interface;
 * the SAT core sees nothing else of the theories, so that it can be driven
 * by a plain stub (a pure SAT front end) or by a fake in tests.
 */
#ifndef QUZO__PROP__SAT_THEORY_INTERFACE_H
#define QUZO__PROP__SAT_THEORY_INTERFACE_H

#include <cstdint>
#include <vector>

#include "prop/sat_solver_types.h"
#include "util/resource_manager.h"

namespace quzo::internal::prop
{

/** The effort of a theory check, numbered as the theories number them. */
enum TheoryCheckEffort : uint32_t
{
  EFFORT_STANDARD = 50,
  EFFORT_FULL = 100,
};

class SatTheoryInterface
{
 public:
  virtual ~SatTheoryInterface() = default;

  /**
   * A theory literal became assigned (true) at the SAT context's current
   * level; it is queued for the next theoryCheck.
   */
  virtual void queueAssertedLiteral(SatLiteral l) = 0;
  /**
   * Asserts the queued literals to the theories and checks at the effort.
   * Conflicts and lemmas come back as clause additions to the SAT solver,
   * which queues them while it is busy.
   */
  virtual void theoryCheck(TheoryCheckEffort effort) = 0;
  /** Whether the theories still need a (full) check. */
  virtual bool needsTheoryCheck() = 0;
  /** Appends, in order, the theory propagations not handed over yet. */
  virtual void theoryPropagate(std::vector<SatLiteral>& out) = 0;
  /**
   * Fills the explanation clause of a propagated literal l: l followed by the
   * negation of each of its antecedents.
   */
  virtual void explainPropagatedLiteral(SatLiteral l,
                                        SatClause& explanation) = 0;
  /**
   * The next decision literal that the theories or the decision engine ask
   * for, or undefSatLiteral. requirePhase says that the literal's polarity
   * must be kept; stopSearch asks the search to stop deciding. Both are set
   * false first.
   */
  virtual SatLiteral getNextDecisionRequest(bool& requirePhase,
                                            bool& stopSearch) = 0;
  /** Whether the decision engine says that the assignment is complete. */
  virtual bool isDecisionSearchDone() = 0;
  /** The theories' preferred value of a theory atom's variable about to be
   * decided: 1 true, 0 false, -1 none. */
  virtual int preferredPhase(SatVariable) { return -1; }
  /** The search restarted (spends one RestartStep). */
  virtual void notifyRestart() = 0;
  /** The SAT context was popped by a backtrack. */
  virtual void notifyBacktrack() = 0;
  /** Counts a resource step with the resource manager. */
  virtual void spendResource(Resource r) = 0;
  /** A learned or unit clause of the SAT solver, for plug-ins. */
  virtual void notifySatClause(const SatClause& clause) = 0;
};

}  // namespace quzo::internal::prop

#endif
