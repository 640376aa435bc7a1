/* Compiling a function value into decisions and evaluating it. */
#include "theory/function_value_index.h"

#include "expr/node_algorithm.h"
#include "expr/type_node.h"
#include "support/check.h"
#include "theory/rewriter.h"

namespace quzo::internal::theory
{

FunctionValueIndex::FunctionValueIndex(TNode lambda)
{
  Assert(lambda.getKind() == kind::LAMBDA) << "a function value is a lambda";
  for (const Node& v : lambda[0])
  {
    d_varIndex.emplace(v, static_cast<uint32_t>(d_vars.size()));
    d_vars.push_back(v);
  }
  /* Parts of the body shared in the term share their entry. */
  std::unordered_map<Node, uint32_t> entryOf;
  std::vector<std::pair<Node, uint32_t>> work;
  auto entryFor = [&](const Node& t)
  {
    auto [it, inserted] =
        entryOf.emplace(t, static_cast<uint32_t>(d_entries.size()));
    if (inserted)
    {
      d_entries.emplace_back();
      work.emplace_back(t, it->second);
    }
    return it->second;
  };
  entryFor(lambda[1]);
  while (!work.empty())
  {
    auto [t, idx] = work.back();
    work.pop_back();
    uint32_t var;
    Node key;
    if (t.getKind() != kind::ITE || !isTest(t[0], var, key))
    {
      d_entries[idx].d_leaf = t;
      d_entries[idx].d_leafOpen = expr::hasBoundVar(t);
      continue;
    }
    /* Follows the chain of tests of the same variable. References into
     * d_entries do not survive entryFor, so cases are gathered apart. */
    std::unordered_map<Node, uint32_t> cases;
    Node cur = t;
    uint32_t curVar;
    while (cur.getKind() == kind::ITE && isTest(cur[0], curVar, key) &&
           curVar == var)
    {
      if (cases.find(key) == cases.end())
      {
        cases.emplace(key, entryFor(cur[1]));
      }
      cur = cur[2];
    }
    uint32_t def = entryFor(cur);
    Entry& e = d_entries[idx];
    e.d_isDecision = true;
    e.d_var = var;
    e.d_cases = std::move(cases);
    e.d_default = def;
  }
}

bool FunctionValueIndex::isTest(TNode cond, uint32_t& var, Node& key) const
{
  if (cond.getKind() != kind::EQUAL) return false;
  for (size_t i = 0; i < 2; ++i)
  {
    auto it = d_varIndex.find(cond[i]);
    TNode other = cond[1 - i];
    if (it == d_varIndex.end() || !other.isConst()) continue;
    TypeNode t = cond[i].getType();
    /* Values of codatatypes are the one kind of constant whose equality
     * is not identity of nodes. */
    if (other.getType() != t || t.isCodatatype()) return false;
    var = it->second;
    key = other;
    return true;
  }
  return false;
}

Node FunctionValueIndex::evaluate(const std::vector<Node>& args,
                                  Rewriter& rr) const
{
  if (args.size() != d_vars.size()) return Node::null();
  for (size_t i = 0, n = args.size(); i < n; ++i)
  {
    if (!args[i].isConst() || args[i].getType() != d_vars[i].getType())
    {
      return Node::null();
    }
  }
  uint32_t idx = 0;
  while (d_entries[idx].d_isDecision)
  {
    const Entry& e = d_entries[idx];
    auto it = e.d_cases.find(args[e.d_var]);
    idx = it == e.d_cases.end() ? e.d_default : it->second;
  }
  const Entry& leaf = d_entries[idx];
  Node v;
  if (leaf.d_leafOpen)
  {
    v = rr.rewrite(
        leaf.d_leaf.substitute(d_vars.begin(), d_vars.end(), args.begin()));
  }
  else
  {
    if (leaf.d_leafValue.isNull()) leaf.d_leafValue = rr.rewrite(leaf.d_leaf);
    v = leaf.d_leafValue;
  }
  return v.isConst() ? v : Node::null();
}

}  // namespace quzo::internal::theory
