/* Standard constants of the types of sygus grammars. */
#include "theory/quantifiers/sygus/sygus_grammar_cons.h"

#include "expr/node_manager.h"
#include "expr/sequence.h"
#include "smt/env.h"
#include "support/exception.h"
#include "util/bitvector.h"
#include "util/rational.h"
#include "util/string.h"

namespace quzo::internal::theory::quantifiers
{

void SygusGrammarCons::mkStandardConstants(Env& env, const TypeNode& tn,
                                           std::vector<Node>& consts)
{
  NodeManager* nm = env.getNodeManager();
  if (tn.isInteger())
  {
    consts.push_back(nm->mkConstInt(Rational(0)));
    consts.push_back(nm->mkConstInt(Rational(1)));
  }
  else if (tn.isReal())
  {
    consts.push_back(nm->mkConstReal(Rational(0)));
    consts.push_back(nm->mkConstReal(Rational(1)));
  }
  else if (tn.isBitVector())
  {
    uint32_t w = tn.getBitVectorSize();
    consts.push_back(nm->mkConst(BitVector(w, 0u)));
    consts.push_back(nm->mkConst(BitVector(w, 1u)));
  }
  else if (tn.isBoolean())
  {
    consts.push_back(nm->mkConst(true));
    consts.push_back(nm->mkConst(false));
  }
  else if (tn.isString())
  {
    consts.push_back(nm->mkConst(String("")));
  }
  else if (tn.isSequence())
  {
    consts.push_back(nm->mkConst(Sequence(tn.getSequenceElementType(), {})));
  }
  else if (tn.isFloatingPoint() || tn.isRoundingMode())
  {
    throw Exception(
        "the standard constants of floating-point types are not available "
        "yet");
  }
}

}  // namespace quzo::internal::theory::quantifiers
