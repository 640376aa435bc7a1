/* Type rules of the floating-point constants: values and rounding modes. */
#include "theory/fp/theory_fp_type_rules.h"

#include <ostream>

#include "expr/attribute.h"
#include "expr/node_manager.h"
#include "util/floatingpoint.h"

namespace quzo::internal::theory::fp
{

TypeNode FloatingPointConstantTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  const FloatingPointSize& s = n.getConst<FloatingPoint>().getSize();
  return nm->mkFloatingPointType(s.exponentWidth(), s.significandWidth());
}

TypeNode FloatingPointConstantTypeRule::computeType(NodeManager* nm, TNode n,
                                                    bool check,
                                                    std::ostream* errOut)
{
  const FloatingPointSize& s = n.getConst<FloatingPoint>().getSize();
  if (check && (s.exponentWidth() < 2 || s.significandWidth() < 2))
  {
    if (errOut != nullptr)
    {
      *errOut << "floating-point widths must both be at least 2";
    }
    return TypeNode();
  }
  return nm->mkFloatingPointType(s.exponentWidth(), s.significandWidth());
}

TypeNode RoundingModeConstantTypeRule::preComputeType(NodeManager* nm, TNode)
{
  return nm->roundingModeType();
}

TypeNode RoundingModeConstantTypeRule::computeType(NodeManager* nm, TNode, bool,
                                                   std::ostream*)
{
  return nm->roundingModeType();
}

}  // namespace quzo::internal::theory::fp
