/*
 * Construction of sygus grammars. So far the standard constants of a type,
 * which grammars built from terms of the input offer beside the input's
 * own constants.
 */
#ifndef QUZO__THEORY__QUANTIFIERS__SYGUS__SYGUS_GRAMMAR_CONS_H
#define QUZO__THEORY__QUANTIFIERS__SYGUS__SYGUS_GRAMMAR_CONS_H

#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"

namespace quzo::internal
{
class Env;
}

namespace quzo::internal::theory::quantifiers
{

class SygusGrammarCons
{
 public:
  /**
   * Appends the standard constants of tn: 0 then 1 for integers and reals,
   * zero then one of the width for bit-vectors, true then false for the
   * Boolean type, the empty word for strings and sequences; none for
   * other types.
   * @throws Exception for floating-point and rounding-mode types, whose
   *         standard values are not available yet
   */
  static void mkStandardConstants(Env& env, const TypeNode& tn,
                                  std::vector<Node>& consts);
};

}  // namespace quzo::internal::theory::quantifiers

#endif
