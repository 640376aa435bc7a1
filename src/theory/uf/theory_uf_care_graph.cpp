/*
 * The care graph of the UF theory: two applications of one function whose
 * arguments may be equal need their unsettled argument pairs decided by
 * theory combination. Applications are indexed in term tries by the
 * representatives of their arguments; the pair search walks pairs of
 * applications whose argument keys may be equal.
 */
#include <map>
#include <vector>

#include "expr/node_trie.h"
#include "expr/node_trie_algorithm.h"
#include "expr/type_node.h"
#include "theory/uf/equality_engine.h"
#include "theory/uf/theory_uf.h"

namespace quzo::internal::theory::uf
{

void TheoryUF::computeCareGraph()
{
  if (d_state.getSharedTerms().size() == 0) return;
  eq::EqualityEngine* ee = d_equalityEngine;
  std::map<Node, TNodeTrie> byOperator;
  std::map<Node, size_t> arity;
  std::map<TypeNode, TNodeTrie> byType;
  for (const Node& app : d_functionTerms)
  {
    std::vector<TNode> reps;
    bool counts = false;
    for (const Node& c : app)
    {
      reps.push_back(ee->getRepresentative(c));
      if (ee->isTriggerTerm(c, THEORY_UF)) counts = true;
    }
    if (!counts) continue;
    Kind k = app.getKind();
    if (k == kind::HO_APPLY || k == kind::BITVECTOR_TO_NAT)
    {
      byType[app[0].getType()].addOrGetTerm(app, reps);
      continue;
    }
    Node op = app.getOperator();
    byOperator[op].addOrGetTerm(app, reps);
    arity[op] = reps.size();
  }
  for (const auto& [op, trie] : byOperator)
  {
    expr::nodeTriePathPairProcess(&trie, arity[op], d_cpacb);
  }
  for (const auto& [type, trie] : byType)
  {
    expr::nodeTriePathPairProcess(&trie, type.isFunction() ? 2 : 1, d_cpacb);
  }
}

}  // namespace quzo::internal::theory::uf
