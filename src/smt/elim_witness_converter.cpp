/* Elimination of witness terms by skolems of their existentials. */
#include "smt/elim_witness_converter.h"

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "smt/env.h"
#include "theory/quantifiers/quantifiers_attributes.h"
#include "util/rational.h"

namespace quzo::internal
{

ElimWitnessNodeConverter::ElimWitnessNodeConverter(Env& env)
    : EnvObj(env), NodeConverter(env.getNodeManager())
{
}

ElimWitnessNodeConverter::~ElimWitnessNodeConverter() {}

const std::vector<Node>& ElimWitnessNodeConverter::getExistentialAxioms() const
{
  return d_existentialAxioms;
}

Node ElimWitnessNodeConverter::normalizeQuantifier(const Node& q)
{
  return q;
}

Node ElimWitnessNodeConverter::postConvert(Node n)
{
  if (n.getKind() != kind::WITNESS) return n;
  NodeManager* nm = nodeManager();
  // A witness that carries its own pattern list keeps its entries beside
  // the marker: a quantified formula takes one pattern list only.
  std::vector<Node> patterns{
      theory::quantifiers::QuantAttributes::mkNonStandardAttribute(nm)};
  if (n.getNumChildren() == 3)
  {
    patterns.insert(patterns.end(), n[2].begin(), n[2].end());
  }
  Node q = nm->mkNode(kind::FORALL, n[0], n[1].notNode(),
                      nm->mkNode(kind::INST_PATTERN_LIST, patterns));
  Node qn = normalizeQuantifier(q);
  Node k = nm->getSkolemManager()->mkSkolem(SkolemId::QUANTIFIERS_SKOLEMIZE,
                                            {qn, nm->mkConstInt(Rational(0))});
  d_existentialAxioms.push_back(q.notNode());
  return k;
}

}  // namespace quzo::internal
