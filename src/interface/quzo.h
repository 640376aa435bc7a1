/*
 * The public C++ interface of quzo: include this header to use the solver.
 *
 *   quzo::TermManager tm;
 *   quzo::Solver solver(tm);
 *   solver.setLogic("QF_UF");
 *   quzo::Sort u = tm.mkUninterpretedSort("U");
 *   quzo::Term a = tm.mkConst(u, "a"), b = tm.mkConst(u, "b");
 *   solver.assertFormula(tm.mkTerm(quzo::Kind::DISTINCT, {a, b}));
 *   quzo::Result r = solver.checkSat();   // sat
 *
 * Term managers create sorts, terms, operators and values; solvers take
 * assertions and answer checks, values, models and the other queries.
 * Failures are reported with the exceptions of quzo_exception.h.
 */
#ifndef QUZO__INTERFACE__QUZO_H
#define QUZO__INTERFACE__QUZO_H

#include "interface/quzo_datatype.h"
#include "interface/quzo_exception.h"
#include "interface/quzo_grammar.h"
#include "interface/quzo_kind.h"
#include "interface/quzo_option_info.h"
#include "interface/quzo_plugin.h"
#include "interface/quzo_proof.h"
#include "interface/quzo_result.h"
#include "interface/quzo_solver.h"
#include "interface/quzo_statistics.h"
#include "interface/quzo_term.h"
#include "interface/quzo_term_manager.h"
#include "interface/quzo_types.h"

#endif
