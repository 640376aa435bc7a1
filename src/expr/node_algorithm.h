/*
 * Read-only questions about the subterms of a term: searches for a subterm or
 * a kind, collections of symbols, variables, operators and types, and the
 * bound and free variable analyses.
 *
 * Every walk uses an explicit work list, so the depth of a term is bounded
 * only by memory. A walk that takes a visited set from its caller bears the
 * suffix WithVisited and skips every term already in that set; the form
 * without it makes a fresh one. Visited sets hold weak handles (TNode),
 * output sets strong ones (Node). Three properties (has a bound variable,
 * has a binder, has a subterm of abstract type) are cached on the nodes as
 * attributes and never invalidated: terms are immutable.
 */
#ifndef QUZO__EXPR__NODE_ALGORITHM_H
#define QUZO__EXPR__NODE_ALGORITHM_H

#include <map>
#include <unordered_set>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/type_node.h"

namespace quzo::internal::expr
{

/* ---- Subterm searches ---- */

/**
 * True when t occurs in n, the operators of applications included. In strict
 * mode n itself is not compared with t. Breadth-first.
 */
bool hasSubterm(TNode n, TNode t, bool strict = false);
/**
 * As hasSubterm (not strict), for callers that search many terms sharing
 * subterms: each term met keeps a summary of its leaves (their largest id
 * and a bit set over their ids), and the search does not enter a term whose
 * summary rules t out. Computing a summary visits each term once in its
 * life, so a search in a term built on searched terms costs what is new.
 */
bool hasSubtermSummarized(TNode n, TNode t);
/** True when some member of ts occurs in n (false for an empty ts). */
bool hasAnySubterm(TNode n, const std::vector<Node>& ts, bool strict = false);
/**
 * True when t occurs in n at two or more child positions (positions are
 * counted, not distinct children; operators are not looked at, nor is the
 * inside of an occurrence of t). n equal to t answers false.
 */
bool hasSubtermMulti(TNode n, TNode t);
/** True when n or a subterm (operators included) has kind k. */
bool hasSubtermOfKind(Kind k, TNode n);
/**
 * The kind of the first subterm met whose kind is in ks, else
 * UNDEFINED_KIND. Terms already in visited are skipped; a hit is not
 * entered into visited.
 */
Kind findSubtermOfKinds(const std::unordered_set<Kind>& ks, TNode n,
                        std::unordered_set<TNode>& visited);
/** True when n has a subterm whose kind is in ks. */
bool hasSubtermOfKinds(const std::unordered_set<Kind>& ks, TNode n);
/**
 * Adds the subterms of kind k to out; with topLevel, not those below another
 * collected subterm on the path walked.
 */
void collectSubtermsOfKind(TNode n, Kind k, bool topLevel,
                           std::unordered_set<Node>& out);

/* ---- Collections ---- */

/** Adds the symbols of n (variable metakind, bound variables excluded). */
void collectFreeSymbolsWithVisited(TNode n, std::unordered_set<Node>& syms,
                                   std::unordered_set<TNode>& visited);
void collectFreeSymbols(TNode n, std::unordered_set<Node>& syms);
/**
 * Adds the terms of variable metakind (bound variables included); true when
 * vars is non-empty afterwards.
 */
bool collectVariablesWithVisited(TNode n, std::unordered_set<Node>& vars,
                                 std::unordered_set<TNode>& visited);
bool collectVariables(TNode n, std::unordered_set<Node>& vars);
/** Records each operator under the type of the term that applies it. */
void collectOperatorsByTypeWithVisited(
    TNode n, std::map<TypeNode, std::unordered_set<Node>>& ops,
    std::unordered_set<TNode>& visited);
void collectOperatorsByType(TNode n,
                            std::map<TypeNode, std::unordered_set<Node>>& ops);
/**
 * Adds the type of every subterm (operators are not visited, so the type of
 * a function symbol applied in n is not added unless it occurs as a term).
 */
void collectTypesWithVisited(TNode n, std::unordered_set<TypeNode>& types,
                             std::unordered_set<TNode>& visited);
void collectTypes(TNode n, std::unordered_set<TypeNode>& types);
/**
 * Adds t and every type it is built from. types doubles as the visited set:
 * a type already in it is not expanded. Datatype types are leaves.
 */
void collectComponentTypes(const TypeNode& t,
                           std::unordered_set<TypeNode>& types);

/** An application of NOT, AND, IMPLIES, OR, XOR, a Boolean ITE or EQUAL. */
bool isBooleanConnective(TNode n);
/** False for Boolean connectives (callers strip a negation first). */
bool isTheoryAtom(TNode n);

/* ---- Bound and free variables ---- */

/** n or a subterm (operators included) is a BOUND_VARIABLE; cached. */
bool hasBoundVar(TNode n);
/** n or a subterm (operators included) is a binder; cached. */
bool hasClosure(TNode n);
/** n or a subterm (operators included) has an abstract type; cached. */
bool hasAbstractSubterm(TNode n);

/**
 * The free-variable scan. Bound variables of n that are free and not in
 * scope are added to fvs (with computeFv) or answer true at once (without).
 * With checkShadow, a binder that binds a variable already in scope sets
 * shadow and answers true. Subterms without bound variables are skipped;
 * only the variable list and the body (child 1) of a binder are looked at.
 * scope holds on return exactly what it held on entry; shadow is only ever
 * set. Without early answer: whether fvs is non-empty.
 */
bool scanFreeVariables(TNode n, std::unordered_set<Node>& fvs,
                       std::unordered_set<TNode>& scope, bool& shadow,
                       bool computeFv, bool checkShadow);
bool collectFreeVariablesScope(TNode n, std::unordered_set<Node>& fvs,
                               std::unordered_set<TNode>& scope,
                               bool computeFv = true);
/** True when fvs is non-empty afterwards. */
bool collectFreeVariables(TNode n, std::unordered_set<Node>& fvs);
/** Accepts the null term (false). */
bool hasFreeVar(TNode n);
bool hasFreeVariablesScope(TNode n, std::unordered_set<TNode>& scope);
/**
 * True when n has a free bound variable or a binder that rebinds a bound
 * variable; shadow (set false by the caller) is set in the second case.
 * Accepts the null term (false).
 */
bool hasFreeOrShadowedVar(TNode n, bool& shadow);

}  // namespace quzo::internal::expr

#endif
