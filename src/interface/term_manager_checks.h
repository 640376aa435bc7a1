/*
 * The entry frame and the argument checks of the term manager's operations
 * (internal to the library). Used inside TermManager members only: they read
 * its node manager and its private helpers.
 */
#ifndef QUZO__INTERFACE__TERM_MANAGER_CHECKS_H
#define QUZO__INTERFACE__TERM_MANAGER_CHECKS_H

#include "interface/check.h"

/**
 * Opens the entry frame of an operation: internal exceptions leaving the
 * body become interface exceptions, and a call from a thread other than the
 * creating one is refused before anything else.
 */
#define QUZO_TM_ENTRY       \
  QUZO_API_TRY_CATCH_BEGIN; \
  checkThread()
#define QUZO_TM_EXIT QUZO_API_TRY_CATCH_END

/** Whether an interface object of term manager tm belongs to this one. */
#define QUZO_TM_OWNS(tm) (::quzo::internal::nodeManagerOf(tm) == d_nm)

/** A single sort argument: not null, made on this node manager. */
#define QUZO_TM_CHECK_SORT(s, name)                               \
  do                                                              \
  {                                                               \
    QUZO_API_CHECK(!(s).isNullHelper())                           \
        << "invalid null argument for '" << (name) << "'";        \
    QUZO_API_CHECK(QUZO_TM_OWNS((s).d_tm))                        \
        << "Given sort is not associated with this term manager"; \
  } while (0)

/** A single term argument: not null, made on this node manager. */
#define QUZO_TM_CHECK_TERM(t, name)                               \
  do                                                              \
  {                                                               \
    QUZO_API_CHECK(!(t).isNullHelper())                           \
        << "invalid null argument for '" << (name) << "'";        \
    QUZO_API_CHECK(QUZO_TM_OWNS((t).d_tm))                        \
        << "Given term is not associated with this term manager"; \
  } while (0)

#endif
