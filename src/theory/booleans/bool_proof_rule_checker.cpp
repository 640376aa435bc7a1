/* Registration, dispatch and the clause rules of the Boolean rule checker. */
#include "theory/booleans/bool_proof_rule_checker.h"

#include <algorithm>
#include <unordered_set>

#include "expr/node_manager.h"

namespace quzo::internal::theory::booleans
{

namespace
{

/** The first and last of the rules of the single connectives and of the
 * clausal form, which are registered as one contiguous run. */
constexpr ProofRule kFirstConnectiveRule = ProofRule::EQ_RESOLVE;
constexpr ProofRule kLastConnectiveRule = ProofRule::CNF_ITE_NEG3;
static_assert(static_cast<int32_t>(kLastConnectiveRule) -
                      static_cast<int32_t>(kFirstConnectiveRule) + 1 ==
                  44,
              "the connective and clausal-form rules are a run of 44");

/**
 * The literals of d read as a resolution clause whose literal to remove is
 * lit: the children of an OR, unless d is lit itself, in which case d is one
 * literal (so that a disjunction can be resolved on as a whole).
 */
std::vector<Node> clauseOf(const Node& d, const Node& lit)
{
  if (d.getKind() == kind::OR && d != lit)
  {
    return std::vector<Node>(d.begin(), d.end());
  }
  return {d};
}

/** The set of literals of a clause: an OR's children, else the node. */
std::unordered_set<Node> literalSet(const Node& d)
{
  if (d.getKind() == kind::OR)
  {
    return std::unordered_set<Node>(d.begin(), d.end());
  }
  return {d};
}

}  // namespace

BoolProofRuleChecker::BoolProofRuleChecker(NodeManager* nm)
    : ProofRuleChecker(nm),
      d_true(nm->mkConst(true)),
      d_false(nm->mkConst(false))
{
}

void BoolProofRuleChecker::registerTo(ProofChecker* pc)
{
  pc->registerChecker(ProofRule::SPLIT, this);
  pc->registerChecker(ProofRule::RESOLUTION, this);
  pc->registerChecker(ProofRule::CHAIN_RESOLUTION, this);
  pc->registerTrustedChecker(ProofRule::MACRO_RESOLUTION_TRUST, this, 3);
  pc->registerChecker(ProofRule::MACRO_RESOLUTION, this);
  pc->registerChecker(ProofRule::FACTORING, this);
  pc->registerChecker(ProofRule::REORDERING, this);
  for (int32_t r = static_cast<int32_t>(kFirstConnectiveRule);
       r <= static_cast<int32_t>(kLastConnectiveRule); ++r)
  {
    pc->registerChecker(static_cast<ProofRule>(r), this);
  }
  pc->registerTrustedChecker(ProofRule::SAT_REFUTATION, this, 1);
  pc->registerTrustedChecker(ProofRule::DRAT_REFUTATION, this, 1);
  pc->registerTrustedChecker(ProofRule::SAT_EXTERNAL_PROVE, this, 1);
}

Node BoolProofRuleChecker::mkClause(const std::vector<Node>& lits) const
{
  return nodeManager()->mkOr(lits);
}

Node BoolProofRuleChecker::checkInternal(ProofRule id,
                                         const std::vector<Node>& children,
                                         const std::vector<Node>& args)
{
  switch (id)
  {
    case ProofRule::RESOLUTION:
      return checkResolution(children, args);
    case ProofRule::CHAIN_RESOLUTION:
      return checkChainResolution(children, args);
    case ProofRule::MACRO_RESOLUTION:
      return checkMacroResolution(children, args);
    case ProofRule::MACRO_RESOLUTION_TRUST:
      // Trusted: its level of trust is set by the registration.
      return args.empty() ? Node::null() : args[0];
    case ProofRule::FACTORING:
      return checkFactoring(children);
    case ProofRule::REORDERING:
      return checkReordering(children, args);
    case ProofRule::SAT_REFUTATION:
    case ProofRule::DRAT_REFUTATION:
    case ProofRule::SAT_EXTERNAL_PROVE:
      return d_false;
    case ProofRule::SPLIT:
      return checkConnective(id, children, args);
    default:
      break;
  }
  int32_t r = static_cast<int32_t>(id);
  if (r >= static_cast<int32_t>(ProofRule::CNF_AND_POS) &&
      r <= static_cast<int32_t>(kLastConnectiveRule))
  {
    return checkCnf(id, children, args);
  }
  if (r >= static_cast<int32_t>(kFirstConnectiveRule) &&
      r < static_cast<int32_t>(ProofRule::CNF_AND_POS))
  {
    return checkConnective(id, children, args);
  }
  return Node::null();
}

Node BoolProofRuleChecker::checkResolution(const std::vector<Node>& children,
                                           const std::vector<Node>& args)
{
  if (children.size() != 2 || args.size() != 2)
  {
    return Node::null();
  }
  // A polarity of true removes the pivot from the first premise and its
  // negation from the second; anything else the other way round.
  bool pol = args[0] == d_true;
  Node pivot = args[1];
  Node negPivot = pivot.notNode();
  Node remove[2] = {pol ? pivot : negPivot, pol ? negPivot : pivot};
  std::vector<Node> result;
  for (size_t i = 0; i < 2; ++i)
  {
    bool removed = false;
    for (const Node& lit : clauseOf(children[i], remove[i]))
    {
      if (!removed && lit == remove[i])
      {
        removed = true;
        continue;
      }
      result.push_back(lit);
    }
  }
  return mkClause(result);
}

Node BoolProofRuleChecker::checkChainResolution(
    const std::vector<Node>& children, const std::vector<Node>& args)
{
  if (args.size() != 2 || children.empty())
  {
    return Node::null();
  }
  const Node& pols = args[0];
  const Node& pivots = args[1];
  size_t n = pols.getNumChildren();
  if (pivots.getNumChildren() != n || children.size() != n + 1)
  {
    return Node::null();
  }
  // The literal removed from the working clause (left) and from the next
  // premise (right) at step i.
  auto lhsLit = [&](size_t i)
  { return pols[i] == d_true ? pivots[i] : pivots[i].notNode(); };
  auto rhsLit = [&](size_t i)
  { return pols[i] == d_true ? pivots[i].notNode() : pivots[i]; };
  std::vector<Node> work =
      clauseOf(children[0], n == 0 ? Node::null() : lhsLit(0));
  for (size_t i = 0; i < n; ++i)
  {
    Node lhs = lhsLit(i);
    Node rhs = rhsLit(i);
    std::vector<Node> rhsClause = clauseOf(children[i + 1], rhs);
    // Both pivot literals must occur; a step without them is refused as a
    // malformed step rather than treated as a broken invariant.
    auto itl = std::find(work.begin(), work.end(), lhs);
    auto itr = std::find(rhsClause.begin(), rhsClause.end(), rhs);
    if (itl == work.end() || itr == rhsClause.end())
    {
      return Node::null();
    }
    work.erase(itl);
    work.insert(work.end(), rhsClause.begin(), itr);
    work.insert(work.end(), itr + 1, rhsClause.end());
  }
  return mkClause(work);
}

Node BoolProofRuleChecker::checkMacroResolution(
    const std::vector<Node>& children, const std::vector<Node>& args)
{
  if (args.empty() || args.size() % 2 != 1)
  {
    return Node::null();
  }
  size_t n = (args.size() - 1) / 2;
  if (children.size() != n + 1)
  {
    return Node::null();
  }
  const Node& expected = args[0];
  auto pol = [&](size_t i) { return args[2 * i + 1] == d_true; };
  auto pivot = [&](size_t i) { return args[2 * i + 2]; };
  auto lhsLit = [&](size_t i)
  { return pol(i) ? pivot(i) : pivot(i).notNode(); };
  auto rhsLit = [&](size_t i)
  { return pol(i) ? pivot(i).notNode() : pivot(i); };
  std::vector<Node> work =
      clauseOf(children[0], n == 0 ? Node::null() : lhsLit(0));
  for (size_t i = 0; i < n; ++i)
  {
    Node lhs = lhsLit(i);
    Node rhs = rhsLit(i);
    // Every occurrence of the left literal goes (none at all is accepted).
    work.erase(std::remove(work.begin(), work.end(), lhs), work.end());
    for (const Node& lit : clauseOf(children[i + 1], rhs))
    {
      if (lit != rhs) work.push_back(lit);
    }
  }
  // Compare with the expected conclusion as sets of literals.
  std::unordered_set<Node> lits(work.begin(), work.end());
  if (lits.empty())
  {
    return expected == d_false ? expected : Node::null();
  }
  if (lits.size() == 1)
  {
    return expected == *lits.begin() ? expected : Node::null();
  }
  if (expected.getKind() != kind::OR)
  {
    return Node::null();
  }
  std::unordered_set<Node> expLits(expected.begin(), expected.end());
  if (expLits.size() != lits.size())
  {
    return Node::null();
  }
  for (const Node& l : lits)
  {
    if (expLits.find(l) == expLits.end()) return Node::null();
  }
  return expected;
}

Node BoolProofRuleChecker::checkFactoring(const std::vector<Node>& children)
{
  if (children.size() != 1 || children[0].getKind() != kind::OR)
  {
    return Node::null();
  }
  std::unordered_set<Node> seen;
  std::vector<Node> kept;
  for (const Node& lit : children[0])
  {
    if (seen.insert(lit).second) kept.push_back(lit);
  }
  if (kept.size() == children[0].getNumChildren())
  {
    return Node::null();
  }
  return mkClause(kept);
}

Node BoolProofRuleChecker::checkReordering(const std::vector<Node>& children,
                                           const std::vector<Node>& args)
{
  if (children.size() != 1 || args.size() != 1)
  {
    return Node::null();
  }
  std::unordered_set<Node> from = literalSet(children[0]);
  std::unordered_set<Node> to = literalSet(args[0]);
  if (from.size() != to.size())
  {
    return Node::null();
  }
  for (const Node& l : from)
  {
    if (to.find(l) == to.end()) return Node::null();
  }
  return args[0];
}

}  // namespace quzo::internal::theory::booleans
