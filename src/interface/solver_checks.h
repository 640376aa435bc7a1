/*
 * The entry frame and the argument checks of the solver's commands
 * (internal to the library). Used inside Solver members only: they read its
 * term manager and engine.
 */
#ifndef QUZO__INTERFACE__SOLVER_CHECKS_H
#define QUZO__INTERFACE__SOLVER_CHECKS_H

#include "interface/check.h"

/**
 * Opens the entry frame of a command: internal exceptions leaving the body
 * become interface exceptions, and a call from a thread other than the one
 * of the solver's term manager is refused first.
 */
#define QUZO_SOLVER_ENTRY   \
  QUZO_API_TRY_CATCH_BEGIN; \
  d_tm.checkThread()
#define QUZO_SOLVER_EXIT QUZO_API_TRY_CATCH_END

/** A single term argument: not null, of this solver's node manager. */
#define QUZO_SOLVER_CHECK_TERM(t, name)                                  \
  do                                                                     \
  {                                                                      \
    QUZO_API_CHECK(!(t).isNullHelper())                                  \
        << "invalid null argument for '" << (name) << "'";               \
    QUZO_API_CHECK(owns((t).d_tm))                                       \
        << "Given term is not associated with the term manager of this " \
           "solver";                                                     \
  } while (0)

/** A single sort argument: not null, of this solver's node manager. */
#define QUZO_SOLVER_CHECK_SORT(s, name)                                  \
  do                                                                     \
  {                                                                      \
    QUZO_API_CHECK(!(s).isNullHelper())                                  \
        << "invalid null argument for '" << (name) << "'";               \
    QUZO_API_CHECK(owns((s).d_tm))                                       \
        << "Given sort is not associated with the term manager of this " \
           "solver";                                                     \
  } while (0)

/** An element of a list of terms: not null, of this solver. */
#define QUZO_SOLVER_CHECK_TERM_ELEM(t, list, i)                       \
  do                                                                  \
  {                                                                   \
    QUZO_API_ELEM_CHECK_NOT_NULL((t), "term", (list), (i));           \
    QUZO_API_ELEM_CHECK_EXPECTED(owns((t).d_tm), "term", (list), (i)) \
        << "a term associated with the term manager of this solver";  \
  } while (0)

#endif
