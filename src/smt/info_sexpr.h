/*
 * S-expression text of the values of get-info: a single string (name,
 * version, authors), the statistics registry (all-statistics) and the list
 * of option names and values (all-options). Atoms are written as
 * writeSExprAtom writes them: Booleans and numbers bare, other text quoted.
 */
#ifndef QUZO__SMT__INFO_SEXPR_H
#define QUZO__SMT__INFO_SEXPR_H

#include <string>
#include <vector>

#include "util/statistics_registry.h"

namespace quzo::internal
{

/** The atom text of s. */
std::string infoToSExpr(const std::string& s);
/** "((name value) ...)" over the statistics, in the registry's order. */
std::string infoToSExpr(StatisticsRegistry::const_iterator begin,
                        StatisticsRegistry::const_iterator end);
/** "((atom ...) ...)": a list of lists of atoms. */
std::string infoToSExpr(const std::vector<std::vector<std::string>>& lists);

}  // namespace quzo::internal

#endif
